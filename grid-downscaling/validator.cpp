// Validator of the grid downscaling tests. The canonical layout:
//
//   n m                    1 <= n, m <= 1,000,000 and n * m <= 4,000,000
//   row 1                  n lines of exactly m cells each, a cell being any
//   ...                    printable character other than the blank
//   row n
#include "validator.h"

#include <string>

// The reference keeps every row and every column as a string of its own: a
// grid of 4,000,000 one-cell rows costs it 0.7 s of CPU and 140 MiB in 32-byte
// string headers alone, so a side stays at most 1,000,000 (0.25 s at most).
const long long MAX_SIDE = 1000000;
// The grid is held twice (rows and columns); 4,000,000 cells keep every
// solution's tables well inside the memory limit.
const long long MAX_CELLS = 4000000;

int main() {
  validator::Input in;
  int n = static_cast<int>(in.integer("n", 1, MAX_SIDE));
  in.space();
  int m = static_cast<int>(in.integer("m", 1, MAX_SIDE));
  if (static_cast<long long>(n) * m > MAX_CELLS) {
    in.fail("n * m = " + std::to_string(static_cast<long long>(n) * m) + " cells is more than " +
            std::to_string(MAX_CELLS));
  }
  in.eoln();
  for (int i = 0; i < n; i++) {
    // A row is one word: its cells hold no blank, and it is exactly m long.
    std::string row = in.token("row " + std::to_string(i + 1));
    for (size_t j = 0; j < row.size(); j++) {
      if (row[j] < 33 || row[j] > 126) {
        in.fail("cell " + std::to_string(j + 1) + " of row " + std::to_string(i + 1) + " is not a printable character");
      }
    }
    if (row.size() != static_cast<size_t>(m)) {
      in.fail("row " + std::to_string(i + 1) + " has " + std::to_string(row.size()) + " cells, not m = " +
              std::to_string(m));
    }
    in.eoln();
  }
  in.eof();
  return validator::valid();
}
