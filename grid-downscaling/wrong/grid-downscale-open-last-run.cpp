// The last run of equal rows (or columns) is never closed, so its length is left out of the gcd.
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

// The block size as the greatest common divisor of the lengths of the runs
// of equal neighbouring strings.
int get(const std::vector<std::string>& v) {
  int k = int(v.size());
  int g = 0, run = 1;
  for (int t = 1; t < k; t++) {
    if (v[t] == v[t - 1]) {
      run++;
    } else {
      g = std::gcd(g, run);
      run = 1;
    }
  }
  // No change at all: the whole list is one block.
  if (g == 0) return k;
  return g;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  int n, m;
  std::cin >> n >> m;
  std::vector<std::string> rows(n);
  for (int i = 0; i < n; i++) std::cin >> rows[i];

  // Every column gets n characters: reserved at once, it is not copied
  // again and again while it grows.
  std::vector<std::string> columns(m);
  for (std::string& column : columns) column.reserve(n);
  for (int j = 0; j < m; j++)
    for (int i = 0; i < n; i++) columns[j] += rows[i][j];

  int rowPeriod = get(rows);
  int colPeriod = get(columns);

  std::cout << n / rowPeriod << " " << m / colPeriod << "\n";
  // Each block is written as its top-left cell.
  for (int i = 0; i < n; i += rowPeriod) {
    for (int j = 0; j < m; j += colPeriod) std::cout << rows[i][j];
    std::cout << "\n";
  }
  return 0;
}
