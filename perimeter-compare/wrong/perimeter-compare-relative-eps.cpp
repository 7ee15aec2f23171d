// Mistake: the tolerance 1e-9 is taken relative to the longer perimeter (1e-9 * max(1, P1, P2)), so perimeters of thousands and more that differ by more than 1e-9 are called equal.
// Otherwise the reference: both perimeters summed in 80-bit extended precision.
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the perimeters need the x86 80-bit extended long double");

struct point {
  int x, y;
};

// The tolerance, relative to the longer perimeter once that exceeds 1.
const double EPS = 1e-9;

std::vector<point> a, b;

// Exact square of a 32-bit difference as a 64-bit product.
long long sqr(int d) {
  return (long long)d * d;
}

// Edges (p[0], p[1]), ..., (p[c-1], p[0]) in this order; every square root and
// addition rounds to the 64-bit significand and nothing passes through double.
long double get(const std::vector<point>& p) {
  int c = (int)p.size();
  long double sum = 0;
  for (int i = 0; i < c; i++) {
    int j = (i + 1) % c;
    int dx = p[j].x - p[i].x, dy = p[j].y - p[i].y;
    long long s = sqr(dx) + sqr(dy);
    long double e = sqrtl((long double)s);  // s converts exactly: 64 significant bits
    sum = sum + e;
  }
  return sum;
}

void read(std::vector<point>& p) {
  int n;
  std::cin >> n;
  for (int i = 0; i < n; i++) {
    point v;
    std::cin >> v.x >> v.y;
    p.push_back(v);
  }
}

void solve() {
  read(a);
  read(b);
  long double p1 = get(a), p2 = get(b);
  long double d = p1 - p2;
  // A perimeter of billions carries rounding far above 1e-9, so the
  // tolerance grows with the perimeters.
  long double eps = EPS * fmaxl(1.0L, fmaxl(p1, p2));
  std::cout << (fabsl(d) < eps ? "Yes\n" : "No\n");
}

int main() {
  std::ios_base::sync_with_stdio(false);
  solve();
  return 0;
}
