// Perimeter comparison validator. The canonical layout, as the quadrilateral
// generator prints it:
//
//   n                      1 <= n <= 1000000
//   n lines "x y"          |x|, |y| <= 10^9
//   m                      1 <= m <= 1000000
//   m lines "x y"          |x|, |y| <= 10^9
//
// A count below 1 is not a polygon (the solutions read it differently). The
// counts have no fixed bound in the solutions; the package bounds them at
// 10^6 vertices per polygon, the largest it benchmarks.
// Coordinates up to 10^9 in absolute value keep every coordinate difference
// within 32 bits and every square sum within 64 bits.
#include "validator.h"

const int MAX_COUNT = 1000000;
const long long MAX_COORDINATE = 1000000000;

validator::Input in;

void polygon(const std::string& count) {
  int n = static_cast<int>(in.integer(count, 1, MAX_COUNT));
  in.eoln();
  for (int i = 0; i < n; i++) {
    in.integer("x", -MAX_COORDINATE, MAX_COORDINATE);
    in.space();
    in.integer("y", -MAX_COORDINATE, MAX_COORDINATE);
    in.eoln();
  }
}

int main() {
  polygon("n");
  polygon("m");
  in.eof();
  return validator::valid();
}
