// Wrong: orientation tests in double, whose products of coordinate differences near 10^18 are rounded, so turns of +-1 come out with the wrong sign.
// Otherwise the reference's method: angular sort around the leftmost-lowest
// point, a stack scan that drops collinear points, and the first point that
// is not a corner (or the first and third corner when all are corners).
#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

const int MAX = 100010;

struct point {
  double x = 0, y = 0;
};

point mas[MAX];
std::pair<point, int> par[MAX];
int used[MAX + 1];
point st;

bool cmp(std::pair<point, int> a, std::pair<point, int> b) {
  double ux = a.first.x - st.x, uy = a.first.y - st.y;
  double vx = b.first.x - st.x, vy = b.first.y - st.y;
  double c = ux * vy - uy * vx;
  if (c != 0) return c > 0;
  double du = ux * ux + uy * uy, dv = vx * vx + vy * vy;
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
      double c = (B.x - A.x) * (P.y - B.y) - (B.y - A.y) * (P.x - B.x);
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
