// Wrong: coordinates and orientation tests in 32-bit int, which overflow once products of coordinate differences pass 2^31.
// Otherwise the reference's method: angular sort around the leftmost-lowest
// point, a stack scan that drops collinear points, and the first point that
// is not a corner (or the first and third corner when all are corners).
#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

const int MAX = 100010;

struct point {
  int x = 0, y = 0;
};

// 32-bit arithmetic as the contestant's int does it; through unsigned so
// that the wrap is defined.
int add(int a, int b) { return (int)((unsigned)a + (unsigned)b); }
int sub(int a, int b) { return (int)((unsigned)a - (unsigned)b); }
int mul(int a, int b) { return (int)((unsigned)a * (unsigned)b); }

point mas[MAX];
std::pair<point, int> par[MAX];
int used[MAX + 1];
point st;

bool cmp(std::pair<point, int> a, std::pair<point, int> b) {
  point u = {sub(a.first.x, st.x), sub(a.first.y, st.y)};
  point v = {sub(b.first.x, st.x), sub(b.first.y, st.y)};
  int c = sub(mul(u.x, v.y), mul(u.y, v.x));
  if (c != 0) return c > 0;
  int du = add(mul(u.x, u.x), mul(u.y, u.y));
  int dv = add(mul(v.x, v.x), mul(v.y, v.y));
  if (du != dv) return du < dv;
  return a.second < b.second;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  int n;
  std::cin >> n;
  for (int i = 0; i < n; i++) {
    std::cin >> mas[i].x >> mas[i].y;
    par[i] = {mas[i], i + 1};
    if (i == 0 || mas[i].x < st.x || (mas[i].x == st.x && mas[i].y < st.y)) st = mas[i];
  }
  std::sort(par, par + n, cmp);

  std::vector<point> hull;
  std::vector<int> num;
  for (int k = 0; k < n; k++) {
    point P = par[k].first;
    while (hull.size() >= 2) {
      point A = hull[hull.size() - 2], B = hull.back();
      int c = sub(mul(sub(B.x, A.x), sub(P.y, B.y)), mul(sub(B.y, A.y), sub(P.x, B.x)));
      if (c > 0) break;
      hull.pop_back();
      num.pop_back();
    }
    hull.push_back(P);
    num.push_back(par[k].second);
  }

  if ((int)num.size() == n) {
    std::cout << 2 << "\n" << num[0] << " " << num[2] << "\n";
    return 0;
  }
  for (int j : num) used[j] = 1;
  for (int j = 1; j <= n; j++) {
    if (!used[j]) {
      std::cout << 1 << "\n" << j << "\n";
      break;
    }
  }
  return 0;
}
