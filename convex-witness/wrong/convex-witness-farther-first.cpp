// Mistake: points in line with the pivot are sorted farther first, so on the first ray the far corner is dropped by the nearer point behind it, which stays as a corner.
// Otherwise the reference: angular sort around the leftmost-lowest point, a
// stack scan that drops collinear points, and the first point that is not a
// corner (or the first and third corner when all are corners).
#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

const int MAX = 100010;

struct point {
  long long x = 0, y = 0;
};

// Coordinate arithmetic wraps modulo 2^64. It goes through the unsigned type
// so that the wrap is defined; converting back to signed is exact.
long long add(long long a, long long b) {
  return (long long)((unsigned long long)a + (unsigned long long)b);
}

long long sub(long long a, long long b) {
  return (long long)((unsigned long long)a - (unsigned long long)b);
}

long long mul(long long a, long long b) {
  return (long long)((unsigned long long)a * (unsigned long long)b);
}

point mas[MAX];
std::pair<point, int> par[MAX];
int used[MAX + 1];
point st;

// Angular order around st: counter-clockwise first, then the farther point,
// then the smaller number. All points lie right of st or straight above it,
// so the sign of the cross product orders the directions consistently; the
// pivot itself is kept out of the sort.
bool cmp(std::pair<point, int> a, std::pair<point, int> b) {
  point u = {sub(a.first.x, st.x), sub(a.first.y, st.y)};
  point v = {sub(b.first.x, st.x), sub(b.first.y, st.y)};
  long long c = sub(mul(u.x, v.y), mul(u.y, v.x));
  if (c != 0) return c > 0;
  long long du = add(mul(u.x, u.x), mul(u.y, u.y));
  long long dv = add(mul(v.x, v.x), mul(v.y, v.y));
  if (du != dv) return du > dv;
  return a.second < b.second;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  int n;
  std::cin >> n;
  int pivot = 0;
  for (int i = 0; i < n; i++) {
    std::cin >> mas[i].x >> mas[i].y;
    par[i] = {mas[i], i + 1};
    // The leftmost point, the lowest among those; the earlier of equal ones.
    if (i == 0 || mas[i].x < st.x || (mas[i].x == st.x && mas[i].y < st.y)) st = mas[i], pivot = i;
  }

  // The pivot first, the others by angle; on a ray through the pivot the
  // farthest point comes first, as the hull reaches it first.
  std::swap(par[0], par[pivot]);
  std::sort(par + 1, par + n, cmp);

  // The stack scan: a corner that makes a right turn or lies in line with
  // its neighbours (a repeated point included) is dropped.
  std::vector<point> hull;
  std::vector<int> num;
  for (int k = 0; k < n; k++) {
    point P = par[k].first;
    while (hull.size() >= 2) {
      point A = hull[hull.size() - 2], B = hull.back();
      long long c = sub(mul(sub(B.x, A.x), sub(P.y, B.y)), mul(sub(B.y, A.y), sub(P.x, B.x)));
      if (c > 0) break;
      hull.pop_back();
      num.pop_back();
    }
    hull.push_back(P);
    num.push_back(par[k].second);
  }

  if ((int)num.size() == n) {
    std::cout << 2 << std::endl;
    std::cout << num[0] << " " << num[2] << std::endl;
    return 0;
  }

  for (int j : num) used[j] = 1;
  for (int j = 1; j <= n; j++) {
    if (!used[j]) {
      std::cout << 1 << std::endl;
      std::cout << j << std::endl;
      break;
    }
  }
  return 0;
}
