// Row orientation validator. The canonical layout:
//
//   n m                    1 <= n <= 1003, m >= 1, n * m <= 200000
//   n lines of m values    each value in the signed 32-bit range
//
// The row count is bounded by the fixed per-row arrays of the hash container
// solution, and a row of length 0 would be indexed outside itself there. The
// row length has no bound of its own in the solutions; 200000 values in all
// keep the reference, which makes one ordered-map entry per value, within a
// fifth of the time limit (a table of 1003 x 1000 values takes it 2 s).
#include "validator.h"

#include <climits>

const int MAX_ROWS = 1003;
const long long MAX_VALUES = 200000;

int main() {
  validator::Input in;
  int n = static_cast<int>(in.integer("n", 1, MAX_ROWS));
  in.space();
  int m = static_cast<int>(in.integer("m", 1, MAX_VALUES / n));  // n * m <= MAX_VALUES
  in.eoln();
  // One row per line, all of length m: a short or long line is a wrong count.
  for (int r = 0; r < n; r++) {
    for (int c = 0; c < m; c++) {
      if (c > 0) in.space();
      in.integer("a table value", INT_MIN, INT_MAX);
    }
    in.eoln();
  }
  in.eof();
}
