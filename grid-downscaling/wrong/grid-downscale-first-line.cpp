// Mistake: the block width is read off the first row alone and the block height off the first column alone, as if the rest of the grid had to follow them.
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

// The block size of one line of cells: the greatest common divisor of the
// lengths of its runs of equal neighbouring cells (the last run included).
int period(const std::string& line) {
  int k = int(line.size());
  int g = 0, run = 1;
  for (int t = 1; t < k; t++) {
    if (line[t] == line[t - 1]) {
      run++;
    } else {
      g = std::gcd(g, run);
      run = 1;
    }
  }
  return std::gcd(g, run);
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  int n, m;
  std::cin >> n >> m;
  std::vector<std::string> rows(n);
  for (int i = 0; i < n; i++) std::cin >> rows[i];

  // A blow-up repeats every cell over its whole block, so the first row
  // shows the block width and the first column the block height.
  std::string firstColumn(n, ' ');
  for (int i = 0; i < n; i++) firstColumn[i] = rows[i][0];
  int rowPeriod = period(firstColumn);
  int colPeriod = period(rows[0]);

  std::cout << n / rowPeriod << " " << m / colPeriod << "\n";
  // Each block is written as its top-left cell.
  for (int i = 0; i < n; i += rowPeriod) {
    for (int j = 0; j < m; j += colPeriod) std::cout << rows[i][j];
    std::cout << "\n";
  }
  return 0;
}
