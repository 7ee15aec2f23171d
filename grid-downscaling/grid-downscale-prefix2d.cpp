// Grid downscaling by trying every (block height, block width) pair against
// two-dimensional prefix counts of the 'X' cells. A cell is only 'X' or not:
// every other character counts as one and the same unmarked value.
#include <iostream>
#include <string>
#include <vector>

int n, m;
// P[i][j]: the number of 'X' cells in rows 0 .. i - 1 and columns 0 .. j - 1.
std::vector<std::vector<int>> P;

std::vector<int> divisors(int k) {
  std::vector<int> result;
  for (int d = 1; d <= k; d++)
    if (k % d == 0) result.push_back(d);
  return result;
}

// Every e x f block holds only 'X' or no 'X' at all.
bool uniform(int e, int f) {
  bool ok = true;
  for (int g = e; g <= n; g += e)
    for (int h = f; h <= m; h += f) {
      int x = P[g][h] - P[g][h - f] - P[g - e][h] + P[g - e][h - f];
      if (x != 0 && x != e * f) ok = false;
    }
  return ok;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  std::cin >> n >> m;
  std::vector<std::string> rows(n);
  for (int i = 0; i < n; i++) std::cin >> rows[i];

  P.assign(n + 1, std::vector<int>(m + 1, 0));
  for (int i = 1; i <= n; i++)
    for (int j = 1; j <= m; j++)
      P[i][j] = P[i][j - 1] + P[i - 1][j] - P[i - 1][j - 1] + (rows[i - 1][j - 1] == 'X' ? 1 : 0);

  std::vector<int> heights = divisors(n), widths = divisors(m);
  int bestArea = n * m, bestRows = n, bestCols = m;
  for (int e : heights)
    for (int f : widths) {
      if (!uniform(e, f)) continue;
      // Only a strictly smaller grid replaces the best: the first pair of an
      // area stays.
      int area = (n / e) * (m / f);
      if (area < bestArea) {
        bestArea = area;
        bestRows = n / e;
        bestCols = m / f;
      }
    }

  std::cout << bestRows << " " << bestCols << std::endl;
  int H = n / bestRows, W = m / bestCols;
  for (int r = 0; r < n; r += H) {
    for (int c = 0; c < m; c += W) std::cout << rows[r][c];
    std::cout << "\n";
  }
  return 0;
}
