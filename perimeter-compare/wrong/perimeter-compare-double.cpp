// Wrong: edge lengths and perimeters in double, whose rounding at perimeters of 10^6 and more exceeds the tolerance 1e-9.
// Otherwise the reference: every edge summed in order, equal when the
// perimeters differ by less than 1e-9.
#include <cmath>
#include <iostream>
#include <vector>

struct point {
  int x, y;
};

// The double nearest to 1e-9.
const double EPS = 1e-9;

std::vector<point> a, b;

// Exact square of a 32-bit difference as a 64-bit product.
long long sqr(int d) {
  return (long long)d * d;
}

// Edges (p[0], p[1]), ..., (p[c-1], p[0]) in this order.
double get(const std::vector<point>& p) {
  int c = (int)p.size();
  double sum = 0;
  for (int i = 0; i < c; i++) {
    int j = (i + 1) % c;
    int dx = p[j].x - p[i].x, dy = p[j].y - p[i].y;
    long long s = sqr(dx) + sqr(dy);
    double e = std::sqrt((double)s);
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
  double d = get(a) - get(b);
  std::cout << (std::fabs(d) < EPS ? "Yes\n" : "No\n");
}

int main() {
  std::ios_base::sync_with_stdio(false);
  solve();
  return 0;
}
