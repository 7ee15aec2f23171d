// Convex position witness validator. The canonical layout:
//
//   n                      MIN_N <= n <= MAX_N
//   n lines "x y"          |x|, |y| <= MAX_COORDINATE
//
// The lower bound on n guarantees a third hull corner for the "2" answer; the
// upper one is the size of the reference's fixed tables. With coordinates up
// to 10^9 in absolute value every coordinate difference is below 2^31, so each
// cross product and squared distance the solutions form fits in 64 bits and
// their orientation tests are exact. Repeated points are allowed: a point
// that repeats another is a valid answer.
#include "validator.h"

const validator::Bound MIN_N{"MIN_N", 3};
const validator::Bound MAX_N{"MAX_N", 100010};
const validator::Bound MAX_COORDINATE{"MAX_COORDINATE", 1000000000};

int main() {
  validator::Input in;
  int n = static_cast<int>(in.integer("n", MIN_N, MAX_N));
  in.eoln();
  for (int i = 0; i < n; i++) {
    in.integer("x", -MAX_COORDINATE, MAX_COORDINATE);
    in.space();
    in.integer("y", -MAX_COORDINATE, MAX_COORDINATE);
    in.eoln();
  }
  in.eof();
  return validator::valid();
}
