// Mistake: a polygon of two vertices A, B is taken as the segment AB, of length |AB|, instead of the closed walk A -> B -> A of length 2 |AB|.
// Otherwise the reference: both perimeters summed in 80-bit extended precision,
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

// Exact square of a 32-bit difference as a 64-bit product.
long long sqr(int d) {
  return (long long)d * d;
}

// The length of the edge from u to v.
long double edge(point u, point v) {
  int dx = v.x - u.x, dy = v.y - u.y;
  long long s = sqr(dx) + sqr(dy);
  return sqrtl((long double)s);  // s converts exactly: 64 significant bits
}

// Edges (p[0], p[1]), ..., (p[c-2], p[c-1]), then the closing edge back to
// p[0]: a polygon needs three vertices to close, so two vertices are taken
// as one segment and one vertex as a point.
long double get(const std::vector<point>& p) {
  int c = (int)p.size();
  long double sum = 0;
  for (int i = 0; i + 1 < c; i++) sum = sum + edge(p[i], p[i + 1]);
  if (c >= 3) sum = sum + edge(p[c - 1], p[0]);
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
