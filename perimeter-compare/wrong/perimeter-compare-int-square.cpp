// Wrong: the squared edge length dx*dx + dy*dy is formed in 32-bit int, which wraps once a coordinate difference reaches 46341.
// Otherwise the reference: the perimeters summed in 80-bit extended precision,
// equal when they differ by less than 1e-9.
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the perimeters need the x86 80-bit extended long double");

struct point {
  int x, y;
};

// The double nearest to 1e-9; it widens exactly to long double.
const double EPS = 1e-9;

std::vector<point> a, b;

// 32-bit arithmetic as the contestant's int does it; through unsigned so
// that the wrap is defined.
int sqr(int d) {
  return (int)((unsigned)d * (unsigned)d);
}

int add(int u, int v) {
  return (int)((unsigned)u + (unsigned)v);
}

// Edges (p[0], p[1]), ..., (p[c-1], p[0]) in this order; every square root and
// addition rounds to the 64-bit significand and nothing passes through double.
long double get(const std::vector<point>& p) {
  int c = (int)p.size();
  long double sum = 0;
  for (int i = 0; i < c; i++) {
    int j = (i + 1) % c;
    int dx = p[j].x - p[i].x, dy = p[j].y - p[i].y;
    long long s = add(sqr(dx), sqr(dy));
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
  long double d = get(a) - get(b);
  long double eps = EPS;
  std::cout << (fabsl(d) < eps ? "Yes\n" : "No\n");
}

int main() {
  std::ios_base::sync_with_stdio(false);
  solve();
  return 0;
}
