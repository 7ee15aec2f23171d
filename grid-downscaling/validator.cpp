// Validator of the grid downscaling tests. The canonical layout:
//
//   n m                    1 <= n, 1 <= m, both signed 32-bit
//   row 1                  n lines of exactly m cells each, a cell being any
//   ...                    printable character other than the blank
//   row n
#include "validator.h"

#include <climits>
#include <string>

int main() {
  validator::Input in;
  int n = static_cast<int>(in.integer("n", 1, INT_MAX));
  in.space();
  int m = static_cast<int>(in.integer("m", 1, INT_MAX));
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
  return 0;
}
