// Perimeter comparison, streaming alternative with 32-bit squares: as the
// double-sum streaming solution, but a coordinate difference is squared in
// 32-bit arithmetic. The square wraps for differences of 46341 and more: a
// negative square sum has no root and makes the answer "No", and a
// difference of 65536 squares to 0.
#include <cmath>
#include <iostream>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the edge lengths need the x86 80-bit extended long double");

struct point {
  int x, y;
};

// The double nearest to 1e-8; it widens exactly to long double.
const double EPS = 1e-8;

// d * d in 32-bit arithmetic: the low 32 bits of the product read as signed,
// then widened with their sign. The product is formed on unsigned so that the
// wrap is defined; the conversion back to int is exact modulo 2^32.
long long sqr(int d) {
  unsigned u = (unsigned)d;
  int r = (int)(u * u);
  return r;
}

point read() {
  point v;
  std::cin >> v.x >> v.y;
  return v;
}

// Edge length from the two widened squares; a negative sum gives a NaN.
long double dist(point p, point q) {
  long long s = sqr(p.x - q.x) + sqr(p.y - q.y);
  return sqrtl((long double)s);
}

// Reads one polygon and returns its perimeter. The roots and additions are
// extended; the running sum is stored to a double after every loop addition
// but the last, and the last loop sum and the closing edge stay extended.
long double get() {
  int c;
  std::cin >> c;
  point f = read();
  if (c < 2) return 0;
  double S = 0;
  long double t = 0;
  point prev = f;
  for (int i = 1; i < c; i++) {
    point v = read();
    t = (long double)S + dist(prev, v);
    if (i < c - 1) S = (double)t;
    prev = v;
  }
  return t + dist(f, prev);
}

int main() {
  // The first perimeter is stored to a double before the second is read.
  double P1 = (double)get();
  long double P2 = get();
  long double d = (long double)P1 - P2;
  long double eps = EPS;
  // Any comparison with a NaN is false, so a NaN perimeter prints "No".
  std::cout << (fabsl(d) < eps ? "Yes\n" : "No\n");
  return 0;
}
