// Validator of the grid downscaling tests. The canonical layout:
//
//   n m                    1 <= n, m <= MAX_SIDE and n * m <= MAX_CELLS
//   row 1                  n lines of exactly m cells each, a cell being a
//   ...                    printable character other than the blank (codes
//   row n                  MIN_CELL_CODE to MAX_CELL_CODE)
#include "validator.h"

#include <algorithm>
#include <string>

// The reference keeps every row and every column as a string of its own: a
// grid of 4,000,000 one-cell rows costs it 0.7 s of CPU and 140 MiB in 32-byte
// string headers alone, so a side stays at most 1,000,000 (0.25 s at most).
const validator::Bound MAX_SIDE{"MAX_SIDE", 1000000};
// The grid is held twice (rows and columns); 4,000,000 cells keep every
// solution's tables well inside the memory limit.
const validator::Bound MAX_CELLS{"MAX_CELLS", 4000000};
// The printable ASCII characters without the blank, '!' to '~'.
const validator::Bound MIN_CELL_CODE{"MIN_CELL_CODE", 33};
const validator::Bound MAX_CELL_CODE{"MAX_CELL_CODE", 126};

int main() {
  validator::Input in;
  int n = static_cast<int>(in.integer("n", 1, MAX_SIDE));
  in.space();
  int m = static_cast<int>(in.integer("m", 1, MAX_SIDE));
  in.atMost("n * m", static_cast<long long>(n) * m, MAX_CELLS);
  in.eoln();
  long long lowest = MAX_CELL_CODE, highest = MIN_CELL_CODE;  // over all cells
  for (int i = 0; i < n; i++) {
    // A row is one word: its cells hold no blank, and it is exactly m long.
    std::string row = in.token("row " + std::to_string(i + 1));
    for (size_t j = 0; j < row.size(); j++) {
      long long code = static_cast<unsigned char>(row[j]);
      if (code < MIN_CELL_CODE || code > MAX_CELL_CODE) {
        in.fail("cell " + std::to_string(j + 1) + " of row " + std::to_string(i + 1) + " is not a printable character");
      }
      lowest = std::min(lowest, code);
      highest = std::max(highest, code);
    }
    if (row.size() != static_cast<size_t>(m)) {
      in.fail("row " + std::to_string(i + 1) + " has " + std::to_string(row.size()) + " cells, not m = " +
              std::to_string(m));
    }
    in.eoln();
  }
  in.eof();
  validator::noteLower(MIN_CELL_CODE, lowest);
  validator::noteUpper(MAX_CELL_CODE, highest);
  return validator::valid();
}
