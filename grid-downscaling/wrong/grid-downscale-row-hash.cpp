// Mistake: rows and columns are compared by a polynomial hash that wraps modulo 2^64, and a row and its complement in the Thue-Morse order get the same hash.
#include <cassert>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

// Any odd base spreads the hashes of random rows well; the wrap at 2^64 is
// the modulus, for free.
const uint64_t BASE = 131;

// The largest d dividing the list's length such that every run of d
// consecutive hashes, cut from the start, holds equal hashes.
int get(const std::vector<uint64_t>& v) {
  int k = int(v.size());
  // c[e]: the number of equal neighbouring pairs among the first e hashes.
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
  assert(!"get: the list of hashes is empty");
  return 0;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  int n, m;
  std::cin >> n >> m;
  std::vector<std::string> rows(n);
  for (int i = 0; i < n; i++) std::cin >> rows[i];

  // One pass over the grid hashes every row left to right and every column
  // top to bottom: no column is ever built as a string, and two lines are
  // compared in one step instead of one per cell.
  std::vector<uint64_t> rowHash(n, 0), colHash(m, 0);
  for (int i = 0; i < n; i++)
    for (int j = 0; j < m; j++) {
      uint64_t cell = (unsigned char)rows[i][j];
      rowHash[i] = rowHash[i] * BASE + cell;
      colHash[j] = colHash[j] * BASE + cell;
    }

  int rowPeriod = get(rowHash);
  int colPeriod = get(colHash);

  std::cout << n / rowPeriod << " " << m / colPeriod << "\n";
  // Each block is written as its top-left cell.
  for (int i = 0; i < n; i += rowPeriod) {
    for (int j = 0; j < m; j += colPeriod) std::cout << rows[i][j];
    std::cout << "\n";
  }
  return 0;
}
