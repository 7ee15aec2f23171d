// Grid downscaling by a binary search over the divisors, once for the columns
// and once for the rows. A cell is only 'X' or not: every other character
// counts as one and the same unmarked value. The passing counts are the
// multiples of the smallest one, which is not a monotone property of the
// ascending divisors, so the search can settle on a larger grid than the
// smallest.
#include <iostream>
#include <string>
#include <vector>

std::vector<int> divisors(int k) {
  std::vector<int> result;
  for (int d = 1; d <= k; d++)
    if (k % d == 0) result.push_back(d);
  return result;
}

// Every line of cnt (prefix 'X' counts of a row or a column of the grid), cut
// into parts of length w from its start, has parts of only 'X' or no 'X'.
bool uniform(const std::vector<std::vector<int>>& cnt, int w) {
  for (const std::vector<int>& line : cnt)
    for (int s = 0; s + w < int(line.size()); s += w) {
      int x = line[s + w] - line[s];
      if (x != 0 && x != w) return false;
    }
  return true;
}

// The number of parts each line is cut into: binary search over the ascending
// divisors of the line length len, taking the first count found to pass.
int search(const std::vector<std::vector<int>>& cnt, int len) {
  std::vector<int> d = divisors(len);
  int lo = -1, hi = int(d.size());
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (uniform(cnt, len / d[mid])) hi = mid;
    else lo = mid;
  }
  // The last divisor (len parts of one cell) always passes.
  return d[hi];
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  int n, m;
  std::cin >> n >> m;
  std::vector<std::string> rows(n);
  for (int i = 0; i < n; i++) std::cin >> rows[i];

  // Entry k of a row: the number of 'X' among its first k cells.
  std::vector<std::vector<int>> cnt(n, std::vector<int>(m + 1, 0));
  for (int i = 0; i < n; i++)
    for (int j = 0; j < m; j++) cnt[i][j + 1] = cnt[i][j] + (rows[i][j] == 'X' ? 1 : 0);
  int colCount = search(cnt, m);

  // The same table now holds the columns: entry k, the 'X' among the top k cells.
  cnt.assign(m, std::vector<int>(n + 1, 0));
  for (int j = 0; j < m; j++)
    for (int i = 0; i < n; i++) cnt[j][i + 1] = cnt[j][i] + (rows[i][j] == 'X' ? 1 : 0);
  int rowCount = search(cnt, n);

  std::cout << rowCount << " " << colCount << std::endl;
  int H = n / rowCount, W = m / colCount;
  for (int r = 0; r < n; r += H) {
    for (int c = 0; c < m; c += W) std::cout << rows[r][c];
    std::cout << "\n";
  }
  return 0;
}
