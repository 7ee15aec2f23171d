// Grid downscaling by trying (block height, block width) pairs from the
// largest down and comparing every cell with the top-left cell of its block.
// A pair is only checked when it would give a smaller grid than the best
// found so far.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

// The divisors of k, largest first.
std::vector<int> divisors(int k) {
  std::vector<int> result;
  for (int d = 1; d <= k; d++)
    if (k % d == 0) result.push_back(d);
  std::reverse(result.begin(), result.end());
  return result;
}

// Every cell equals the top-left cell of its d x f block.
bool uniform(const std::vector<std::string>& rows, int d, int f) {
  for (int r = 0; r < int(rows.size()); r++)
    for (int c = 0; c < int(rows[r].size()); c++)
      if (rows[r][c] != rows[r / d * d][c / f * f]) return false;
  return true;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  int n, m;
  std::cin >> n >> m;
  std::vector<std::string> rows(n);
  for (int i = 0; i < n; i++) std::cin >> rows[i];

  std::vector<int> heights = divisors(n), widths = divisors(m);
  int bestArea = n * m, bestD = 1, bestF = 1;
  for (int d : heights)
    for (int f : widths) {
      int area = (n / d) * (m / f);
      if (area >= bestArea || !uniform(rows, d, f)) continue;
      bestArea = area;
      bestD = d;
      bestF = f;
    }

  std::cout << n / bestD << " " << m / bestF << std::endl;
  for (int r = 0; r < n; r += bestD) {
    std::string line;
    for (int c = 0; c < m; c += bestF) line += rows[r][c];
    std::cout << line << "\n";
  }
  return 0;
}
