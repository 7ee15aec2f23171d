// Mistake: each perimeter is a double, summed with Kahan's compensation; the sum is then right to a unit in its last place, but near 10^8 and above that unit is 10^-8 and more, so differences of a few 1e-9 vanish.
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

// Edges (p[0], p[1]), ..., (p[c-1], p[0]) in this order. Each root is taken
// of the exact square sum and rounded to double once; the sum is Kahan's
// compensated sum, so the million roundings of the additions do not pile up.
double get(const std::vector<point>& p) {
  int c = (int)p.size();
  double sum = 0, lost = 0;
  for (int i = 0; i < c; i++) {
    int j = (i + 1) % c;
    int dx = p[j].x - p[i].x, dy = p[j].y - p[i].y;
    long long s = sqr(dx) + sqr(dy);
    double e = (double)sqrtl((long double)s);
    // lost: what the previous additions rounded away, added back first.
    double y = e - lost;
    double t = sum + y;
    lost = (t - sum) - y;
    sum = t;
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
