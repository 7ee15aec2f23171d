// Wrong: repeated points are removed before the hull is built, so when the distinct points are all corners the answer names two corners although a repeat is a witness.
// The hull of the distinct points by the reference's method: angular sort
// around the leftmost-lowest point and a stack scan that drops collinear points.
#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

struct point {
  long long x = 0, y = 0;
  bool operator<(const point& o) const { return x != o.x ? x < o.x : y < o.y; }
  bool operator==(const point& o) const { return x == o.x && y == o.y; }
};

point st;

long long cross(point o, point a, point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

long long dist(point a) {
  return (a.x - st.x) * (a.x - st.x) + (a.y - st.y) * (a.y - st.y);
}

bool cmp(std::pair<point, int> a, std::pair<point, int> b) {
  long long c = cross(st, a.first, b.first);
  if (c != 0) return c > 0;
  return dist(a.first) < dist(b.first);
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  int n;
  std::cin >> n;
  std::vector<std::pair<point, int>> p(n);
  for (int i = 0; i < n; i++) {
    std::cin >> p[i].first.x >> p[i].first.y;
    p[i].second = i + 1;
  }

  // One entry per distinct point, the earliest number kept.
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end(), [](const auto& a, const auto& b) { return a.first == b.first; }), p.end());
  st = p[0].first;
  std::sort(p.begin(), p.end(), cmp);

  std::vector<std::pair<point, int>> hull;
  for (const auto& q : p) {
    while (hull.size() >= 2 && cross(hull[hull.size() - 2].first, hull.back().first, q.first) <= 0) hull.pop_back();
    hull.push_back(q);
  }

  if (hull.size() == p.size()) {
    std::cout << "2\n" << hull[0].second << " " << hull[2].second << "\n";
    return 0;
  }
  std::vector<bool> corner(n + 1);
  for (const auto& q : hull) corner[q.second] = true;
  for (const auto& q : p) {
    if (!corner[q.second]) {
      std::cout << "1\n" << q.second << "\n";
      return 0;
    }
  }
  return 0;
}
