// Row orientation validator. The canonical layout:
//
//   n m                    1 <= n <= MAX_ROWS, m >= 1, n * m <= MAX_VALUES
//   n lines of m values    each value in [INT_MIN, INT_MAX]
//
// The row count is bounded by the fixed per-row arrays of the hash container
// solution, and a row of length 0 would be indexed outside itself there. The
// row length has no bound of its own in the solutions. The bound on all
// values is set by the hash container solution: its hash of an int is the
// int itself, so a table whose values are all multiples of the containers'
// last bucket count puts every value of a pair of columns into one bucket,
// and its time grows as n * (n * m). At 100000 values such a table takes it
// about 0.6 s, under a third of the 2 s limit (0.8 s on a busy machine);
// twice as many values would take it past half the limit. The reference
// takes about 0.2 s at 100000 values.
#include "validator.h"

const validator::Bound MAX_ROWS{"MAX_ROWS", 1003};
const validator::Bound MAX_VALUES{"MAX_VALUES", 100000};

int main() {
  validator::Input in;
  int n = static_cast<int>(in.integer("n", 1, MAX_ROWS));
  in.space();
  // m alone is bounded by n * m <= MAX_VALUES with n >= 1.
  int m = static_cast<int>(in.integer("m", 1, MAX_VALUES));
  in.atMost("n * m", static_cast<long long>(n) * m, MAX_VALUES);
  in.eoln();
  // One row per line, all of length m: a short or long line is a wrong count.
  for (int r = 0; r < n; r++) {
    for (int c = 0; c < m; c++) {
      if (c > 0) in.space();
      in.integer("a table value", validator::intMin, validator::intMax);
    }
    in.eoln();
  }
  in.eof();
  return validator::valid();
}
