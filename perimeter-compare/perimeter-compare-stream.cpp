// Perimeter comparison, streaming alternative: sums each perimeter while
// reading, keeps the running sum in double and calls the perimeters equal
// when they differ by less than 1e-8. Large perimeters lose precision to the
// double sums, so the same edges in another order can compare unequal.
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

// Exact square of a 32-bit difference as a 64-bit product.
long long sqr(int d) {
  return (long long)d * d;
}

// Reads one polygon and returns its perimeter. The roots and additions are
// extended; the running sum is stored to a double after every loop addition
// but the last, and the last loop sum and the closing edge stay extended.
long double get() {
  int c;
  point f;
  std::cin >> c >> f.x >> f.y;
  if (c < 2) return 0;
  double S = 0;
  long double t = 0;
  point prev = f;
  for (int i = 1; i < c; i++) {
    point v;
    std::cin >> v.x >> v.y;
    int dx = prev.x - v.x, dy = prev.y - v.y;
    long long s = sqr(dx) + sqr(dy);
    long double e = sqrtl((long double)s);
    t = (long double)S + e;
    if (i < c - 1) S = (double)t;
    prev = v;
  }
  int dx = f.x - prev.x, dy = f.y - prev.y;
  long long s = sqr(dx) + sqr(dy);
  long double e = sqrtl((long double)s);
  return t + e;
}

int main() {
  // The first perimeter is stored to a double before the second is read.
  double P1 = (double)get();
  long double P2 = get();
  long double d = (long double)P1 - P2;
  long double eps = EPS;
  std::cout << (fabsl(d) < eps ? "Yes\n" : "No\n");
  return 0;
}
