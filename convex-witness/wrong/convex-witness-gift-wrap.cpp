// Too slow: gift wrapping takes O(n h) time, about 10^10 steps when all 10^5 points are hull corners.
// A repeated point is answered at once; otherwise the hull is wrapped from
// the leftmost-lowest point, always to the most clockwise point (the farthest
// of collinear ones), so that only true corners are visited.
#include <algorithm>
#include <iostream>
#include <vector>

struct point {
  long long x = 0, y = 0;
};

long long cross(point o, point a, point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

long long dist(point a, point b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  int n;
  std::cin >> n;
  std::vector<point> a(n);
  for (auto& p : a) std::cin >> p.x >> p.y;

  // A repeat is never a corner: the later copy of the first equal pair.
  std::vector<int> order(n);
  for (int i = 0; i < n; i++) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int i, int j) {
    if (a[i].x != a[j].x) return a[i].x < a[j].x;
    if (a[i].y != a[j].y) return a[i].y < a[j].y;
    return i < j;
  });
  for (int k = 1; k < n; k++) {
    point p = a[order[k - 1]], q = a[order[k]];
    if (p.x == q.x && p.y == q.y) {
      std::cout << "1\n" << order[k] + 1 << "\n";
      return 0;
    }
  }

  int start = order[0];
  std::vector<int> hull;
  int p = start;
  do {
    hull.push_back(p);
    int q = (p + 1) % n;
    for (int r = 0; r < n; r++) {
      if (r == p) continue;
      long long c = cross(a[p], a[q], a[r]);
      if (c < 0 || (c == 0 && dist(a[p], a[r]) > dist(a[p], a[q]))) q = r;
    }
    p = q;
  } while (p != start);

  if ((int)hull.size() == n) {
    std::cout << "2\n" << hull[0] + 1 << " " << hull[2] + 1 << "\n";
    return 0;
  }
  std::vector<bool> corner(n);
  for (int j : hull) corner[j] = true;
  for (int j = 0; j < n; j++) {
    if (!corner[j]) {
      std::cout << "1\n" << j + 1 << "\n";
      return 0;
    }
  }
  return 0;
}
