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
//
// The answer compares |P1 - P2| with 10^-9, and the statement promises that
// no test leaves it to rounding. On the perimeters summed with a 113-bit
// significand (__float128, square roots by a Newton step: no library beyond
// the compiler's own), a test must
//   - keep |P1 - P2| out of the band from NEAR_DIFFERENCE to FAR_DIFFERENCE
//     (times 10^-10) around 10^-9, the validator's own error included;
//   - where |P1 - P2| < 1, keep both perimeters within MAX_CLOSE_PERIMETER;
//   - be judged right by a 64-bit significand (the x86 extended long double)
//     that adds the edge lengths in the given order, rounding each root and
//     each sum to nearest: the most those roundings can add up to (bounded
//     in Perimeter::add) must leave |P1 - P2| on its side of 10^-9. The
//     reference computes exactly so, and so answers as the exact values say.
#include "validator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ios>
#include <string>

const validator::Bound MAX_COUNT{"MAX_COUNT", 1000000};
const validator::Bound MAX_COORDINATE{"MAX_COORDINATE", 1000000000};
// The perimeter of the largest square; an upper bound where |P1 - P2| < 1.
const validator::Bound MAX_CLOSE_PERIMETER{"MAX_CLOSE_PERIMETER", 8 * MAX_COORDINATE};

// The band of differences that no test takes, in units of 10^-10: a test has
// |P1 - P2| <= NEAR_DIFFERENCE or |P1 - P2| >= FAR_DIFFERENCE.
const long long NEAR_DIFFERENCE = 5;
const long long FAR_DIFFERENCE = 15;

__extension__ typedef __float128 quad;

// The reference's tolerance: the double nearest to 10^-9, widened exactly.
const quad TOLERANCE = static_cast<quad>(1e-9);

// 2^e for 0 <= e <= 63, exactly.
long double power(int e) {
  return static_cast<long double>(1ULL << e);
}

// 128-bit integers as two 64-bit words, modulo 2^128 (32-bit x86 has no
// __int128).
struct Wide {
  unsigned long long high = 0, low = 0;

  Wide& operator+=(Wide w) {
    low += w.low;
    high += w.high + (low < w.low);
    return *this;
  }

  Wide operator-(Wide w) const { return {high - w.high - (low < w.low), low - w.low}; }

  // The value read as a two's complement signed number, to 64 bits.
  long double signedValue() const {
    bool negative = high >> 63;
    Wide magnitude = negative ? Wide{} - *this : *this;
    long double value = static_cast<long double>(magnitude.high) * power(32) * power(32) +
                        static_cast<long double>(magnitude.low);
    return negative ? -value : value;
  }

  quad value() const { return static_cast<quad>(high) * 18446744073709551616.0 + static_cast<quad>(low); }
};

// v 2^by, 0 <= by < 128.
Wide shifted(unsigned long long v, int by) {
  if (by >= 64) return {v << (by - 64), 0};
  return {by == 0 ? 0 : v >> (64 - by), v << by};
}

// The full product of two 64-bit integers, from 32-bit halves.
Wide product(unsigned long long a, unsigned long long b) {
  const unsigned long long half = 0xffffffffULL;
  unsigned long long low = (a & half) * (b & half), cross1 = (a & half) * (b >> 32), cross2 = (a >> 32) * (b & half);
  unsigned long long middle = (low >> 32) + (cross1 & half) + (cross2 & half);
  return {(a >> 32) * (b >> 32) + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32), (middle << 32) | (low & half)};
}

// The binade of v, 1 <= v < 2^63: 2^binade(v) <= v < 2^(binade(v) + 1).
int binade(long double v) {
  return 63 - __builtin_clzll(static_cast<unsigned long long>(v));
}

// Half a unit in the last place of a 64-bit significand at v (1 <= v < 2^63):
// the most that rounding to nearest moves a value of v's binade.
long double halfUlp(long double v) {
  return power(binade(v)) / power(63) / 2;
}

// A square root sqrt(s) of a non-square s, 2 <= s < 2^63, as the long double
// root x = m 2^-k (m a 64-bit integer, 32 <= k <= 63) and a correction: one
// Newton step, x + (s - x^2) / (2x), with the residual s - x^2 exact in
// 128-bit integers, (s 4^k - m^2) 4^-k. That numerator is small (below 2^80
// for a root of 53 bits or more), so it comes out right modulo 2^128. From a
// 64-bit root the result is within about 2^-127 of sqrt(s), relative.
struct Root {
  long double x;
  unsigned long long m;
  int k;
  long double correction;
};

Root root(long long s) {
  long double x = std::sqrt(static_cast<long double>(s));
  int k = 63 - binade(x);
  auto m = static_cast<unsigned long long>(x * power(k));
  Wide residual = shifted(static_cast<unsigned long long>(s), 2 * k) - product(m, m);
  return {x, m, k, residual.signedValue() / (static_cast<long double>(m) * power(k) * 2)};
}

// One polygon's perimeter, edge by edge in the given order: exactly, and the
// most that a 64-bit significand adding the same edges in the same order,
// every root and every sum rounded to nearest, can be off.
struct Perimeter {
  long long edges = 0;
  long long integers = 0;       // the edges of integer length, summed exactly
  Wide roots;                   // the long double roots of the others in units of 2^-63, exactly
  long double corrections = 0;  // what Newton's step adds to those roots
  long double approximate = 0;  // the sum so far, for the binades of the sums
  long double rounding = 0;
  bool integral = true;  // every edge so far has integer length: the sum is exact
  bool empty = true;     // every edge so far has length 0: the sum is still 0

  void add(long long dx, long long dy) {
    long long s = dx * dx + dy * dy;
    auto r = static_cast<long long>(std::sqrt(static_cast<long double>(s)));
    while (r * r > s) r--;
    while ((r + 1) * (r + 1) <= s) r++;
    bool square = r * r == s;
    edges++;
    if (square) {
      integers += r;
      approximate += static_cast<long double>(r);
    } else {
      Root length = root(s);
      roots += shifted(length.m, 63 - length.k);
      corrections += length.correction;
      approximate += length.x;
      rounding += halfUlp(length.x);
    }
    // The sum's binade, from a value within a relative 2^-30 of the 64-bit sum.
    if (!empty && !(integral && square)) rounding += halfUlp(approximate + approximate / 1073741824);
    integral = integral && square;
    empty = empty && s == 0;
  }

  quad exact() const {
    return static_cast<quad>(integers) + roots.value() / static_cast<quad>(power(63)) + static_cast<quad>(corrections);
  }

  // The validator's own error: each root within about 2^-127 of its value,
  // the corrections summed in long double, and the three parts' sum rounded
  // to 113 bits.
  quad ownError() const { return static_cast<quad>(edges + 1) * exact() / 1e33; }
};

// The coordinates are checked against the bound's plain value and noted once
// a polygon: noting each of 4 * 10^6 values would take longer than all the
// rest of the validator.
Perimeter polygon(validator::Input& in, const std::string& count) {
  int n = static_cast<int>(in.integer(count, 1, MAX_COUNT));
  in.eoln();
  Perimeter p;
  long long firstX = 0, firstY = 0, lastX = 0, lastY = 0, low = MAX_COORDINATE, high = -MAX_COORDINATE;
  for (int i = 0; i < n; i++) {
    long long x = in.integer("x", -MAX_COORDINATE.value, MAX_COORDINATE.value);
    in.space();
    long long y = in.integer("y", -MAX_COORDINATE.value, MAX_COORDINATE.value);
    in.eoln();
    if (i == 0) firstX = x, firstY = y;
    else p.add(x - lastX, y - lastY);
    lastX = x, lastY = y;
    low = std::min({low, x, y}), high = std::max({high, x, y});
  }
  p.add(firstX - lastX, firstY - lastY);
  validator::noteLower(-MAX_COORDINATE, low);
  validator::noteUpper(MAX_COORDINATE, high);
  return p;
}

// Enough digits to tell a difference from the band's edges.
std::string scientific(quad value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.11Le", static_cast<long double>(value));
  return text;
}

int main() {
  std::ios_base::sync_with_stdio(false);  // the test is read through std::cin in one go
  validator::Input in;
  Perimeter first = polygon(in, "n");
  validator::Input::Place countM = in.place();
  Perimeter second = polygon(in, "m");
  in.eof();

  auto fail = [&](const std::string& message) {
    validator::Input::failAt(countM.line, countM.token, "the perimeters differ by " + message);
  };
  quad p1 = first.exact(), p2 = second.exact();
  quad difference = p1 > p2 ? p1 - p2 : p2 - p1;
  quad own = first.ownError() + second.ownError();
  const quad near = static_cast<quad>(NEAR_DIFFERENCE) / 10000000000LL;
  const quad far = static_cast<quad>(FAR_DIFFERENCE) / 10000000000LL;
  if (difference + own > near && difference - own < far) {
    char band[64];
    std::snprintf(band, sizeof band, "[%g, %g]", NEAR_DIFFERENCE * 1e-10, FAR_DIFFERENCE * 1e-10);
    fail(scientific(difference) + ", inside the excluded band " + band);
  }

  if (difference < 1) {
    quad longer = p1 > p2 ? p1 : p2;
    auto bound = static_cast<long long>(longer);
    if (bound < longer) bound++;
    if (bound > MAX_CLOSE_PERIMETER) {
      fail(scientific(difference) + ", less than 1, but the longer perimeter " + scientific(longer) +
           " is more than " + std::to_string(MAX_CLOSE_PERIMETER.value));
    }
    validator::noteUpper(MAX_CLOSE_PERIMETER, bound);
  }

  // The 64-bit sums' roundings, summed in long double (raised by 2^-20 for
  // that sum's own rounding), then the subtraction's. That one is exact where
  // the difference is below 1: each sum is 0 or at least 1, so two sums less
  // than 1 apart are 0 and the other, or within a factor 2 of each other.
  long double sums = (first.rounding + second.rounding) * (1 + 1.0L / 1048576);
  long double subtraction = difference + sums >= 1 ? halfUlp(static_cast<long double>(difference + sums) * 2) : 0;
  quad rounding = static_cast<quad>(sums + subtraction) + own;
  bool equal = difference <= near;
  if (equal ? difference + rounding >= TOLERANCE : difference - rounding < TOLERANCE) {
    fail(scientific(difference) + ", but adding the edge lengths in the given order with a 64-bit significand may be " +
         "off by " + scientific(rounding) + " in all, across 1e-9");
  }
  return validator::valid();
}
