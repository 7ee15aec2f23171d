// Detour polyline checker: the output must be a polyline of k integer points
// (k, then x and y of each point) whose total length is to the distance
// between its first and last point as b is to a.
#include "checker.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// A polyline has at least one segment; the count bound only keeps the
// rounding error below (see TOLERANCE) and the reading finite.
constexpr long long MAXK = 100000;

// Points are written as exact integers, so nothing is lost in the output
// itself: the only error is this checker's arithmetic. With signed 32-bit
// coordinates a difference is below 2^32 in size, so its square is an integer
// below 2^64 and exact in long double; the sum of two squares and the square
// root round once each, so every segment length is within 1.5 * 2^-64 of its
// true value relatively, and a sum of at most MAXK - 1 positive lengths, then
// multiplied by a or b, within (MAXK + 2) * 2^-64 < 6e-15. When the true
// values L * a and D * b are equal, the computed ones therefore differ by less
// than 1.2e-14 of the larger; 1e-12 leaves a wide margin above that, and a
// polyline whose ratio is off by more than this relative amount is rejected.
constexpr long double TOLERANCE = 1e-12L;

std::string show(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6Lf", value);
  return text;
}

// Reads one polyline from `s` to its end. Returns an empty string when it
// fits a and b, otherwise the reason it does not.
std::string judge(checker::Stream& s, long long a, long long b) {
  static_assert(std::numeric_limits<long double>::digits == 64,
                "the tolerance assumes the x86 80-bit extended long double");
  long long k = s.integer("point count", 2, MAXK);
  long long firstX = 0, firstY = 0, x = 0, y = 0;
  long double length = 0;
  bool moves = false;
  for (long long i = 0; i < k; i++) {
    long long nx = s.integer("x coordinate", INT_MIN, INT_MAX);
    long long ny = s.integer("y coordinate", INT_MIN, INT_MAX);
    if (i == 0) {
      firstX = nx;
      firstY = ny;
    } else {
      long double dx = (long double)(nx - x), dy = (long double)(ny - y);
      length += sqrtl(dx * dx + dy * dy);
      if (nx != x || ny != y) moves = true;
    }
    x = nx;
    y = ny;
  }
  s.end();

  // All points equal: length and distance are both 0, no ratio at all.
  if (!moves) return "the polyline has length 0";
  long double dx = (long double)(x - firstX), dy = (long double)(y - firstY);
  long double distance = sqrtl(dx * dx + dy * dy);
  long double la = length * (long double)a, db = distance * (long double)b;
  if (fabsl(la - db) > TOLERANCE * std::max(la, db)) {
    return "length " + show(length) + " and end distance " + show(distance) + " are not as " +
           std::to_string(b) + " : " + std::to_string(a);
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  return checker::run(argc, argv, [](auto& input, auto& output, auto& answer) {
    // Tests: 0 <= a <= b, b >= 1, and 2a within the signed 32-bit range.
    long long a = input.integer("a", 0, INT_MAX / 2);
    long long b = input.integer("b", 1, INT_MAX);
    if (a > b) checker::fail("test has a = " + std::to_string(a) + " > b = " + std::to_string(b));

    std::string reason = judge(answer, a, b);
    if (!reason.empty()) checker::fail("reference answer: " + reason);
    reason = judge(output, a, b);
    if (!reason.empty()) checker::wrong(reason);
  });
}
