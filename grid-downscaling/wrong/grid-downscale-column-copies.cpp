// Quadratic column building: each column is copied anew for every cell added to it.
#include <cassert>
#include <iostream>
#include <string>
#include <vector>

// The largest d dividing the list's length such that every run of d
// consecutive strings, cut from the start, holds equal strings.
int get(const std::vector<std::string>& v) {
  int k = int(v.size());
  // c[e]: the number of equal neighbouring pairs among the first e strings.
  std::vector<int> c(k + 1, 0);
  for (int t = 1; t < k; t++) c[t + 1] = c[t] + (v[t] == v[t - 1] ? 1 : 0);

  for (int d = k; d >= 1; d--) {
    if (k % d != 0) continue;
    // A block ending at e is uniform when all its d - 1 neighbouring pairs are.
    bool uniform = true;
    for (int e = d; e <= k && uniform; e += d) uniform = c[e] - c[e - d + 1] == d - 1;
    if (uniform) return d;
  }
  // d = 1 always passes, so only an empty list gets here.
  assert(!"get: the list of strings is empty");
  return 0;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  int n, m;
  std::cin >> n >> m;
  std::vector<std::string> rows(n);
  for (int i = 0; i < n; i++) std::cin >> rows[i];

  std::vector<std::string> columns(m);
  for (int j = 0; j < m; j++)
    for (int i = 0; i < n; i++) columns[j] = columns[j] + rows[i][j];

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
