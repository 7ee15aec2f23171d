// Grid downscaling by trying every divisor as the block width, then every
// divisor as the block height, against prefix counts of the 'X' cells of each
// row and each column. A cell is only 'X' or not: every other character counts
// as one and the same unmarked value.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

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

// The fewest parts a line of length len can be cut into: len divided by the
// largest passing part length. Every divisor is tried.
int solve(const std::vector<std::vector<int>>& cnt, int len) {
  int parts = len;
  for (int j = 1; j <= len; j++)
    if (len % j == 0 && uniform(cnt, j)) parts = std::min(parts, len / j);
  return parts;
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
  int colCount = solve(cnt, m);

  // The same table now holds the columns: entry k, the 'X' among the top k cells.
  cnt.assign(m, std::vector<int>(n + 1, 0));
  for (int j = 0; j < m; j++)
    for (int i = 0; i < n; i++) cnt[j][i + 1] = cnt[j][i] + (rows[i][j] == 'X' ? 1 : 0);
  int rowCount = solve(cnt, n);

  std::cout << rowCount << " " << colCount << std::endl;
  int H = n / rowCount, W = m / colCount;
  for (int r = 0; r < n; r += H) {
    for (int c = 0; c < m; c += W) std::cout << rows[r][c];
    std::cout << "\n";
  }
  return 0;
}
