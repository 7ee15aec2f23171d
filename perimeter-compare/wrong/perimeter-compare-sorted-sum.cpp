// Too slow: the edge lengths are sorted by insertion sort before they are summed, which is quadratic in the vertex count.
// Summing the shortest edges first keeps the rounding small; the perimeters
// are in 80-bit extended precision, equal when they differ by less than 1e-9.
#include <cmath>
#include <iostream>
#include <limits>
#include <utility>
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

// The edge lengths in increasing order, then summed.
long double get(const std::vector<point>& p) {
  int c = (int)p.size();
  std::vector<long double> len;
  for (int i = 0; i < c; i++) {
    int j = (i + 1) % c;
    int dx = p[j].x - p[i].x, dy = p[j].y - p[i].y;
    long long s = sqr(dx) + sqr(dy);
    long double e = sqrtl((long double)s);
    // Insertion sort: move e left past every longer edge.
    len.push_back(e);
    for (int k = (int)len.size() - 1; k > 0 && len[k - 1] > len[k]; k--) std::swap(len[k - 1], len[k]);
  }
  long double sum = 0;
  for (long double e : len) sum = sum + e;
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
