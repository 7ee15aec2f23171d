// Mistake: the repeat check keeps the points in an unordered_set hashed by x ^ y, so the points of one line (y = x: all hash to 0) share a bucket and n points cost n^2 / 2 comparisons.
// Otherwise the second solution: a repeat is answered while reading, else
// the angular sort around the leftmost-lowest point and the hull stack scan.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <unordered_set>
#include <utility>
#include <vector>

struct vec {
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

// Lexicographic order on (x, y, number): the first point is the pivot.
bool cmp1(std::pair<vec, int> a, std::pair<vec, int> b) {
  if (a.first.x != b.first.x) return a.first.x < b.first.x;
  if (a.first.y != b.first.y) return a.first.y < b.first.y;
  return a.second < b.second;
}

// Angular order around the origin, the nearer point first on one ray. The
// points are distinct, so no number tie-break is needed.
bool cmp2(std::pair<vec, int> a, std::pair<vec, int> b) {
  long long c = sub(mul(a.first.x, b.first.y), mul(a.first.y, b.first.x));
  if (c != 0) return c > 0;
  return add(mul(a.first.x, a.first.x), mul(a.first.y, a.first.y)) <
         add(mul(b.first.x, b.first.x), mul(b.first.y, b.first.y));
}

// The usual hash of a pair: the two coordinates' hashes combined by xor.
// (std::hash of an integer is the integer itself, so every point with
// x ^ y the same, the whole diagonal y = x among them, lands in one bucket.)
struct hasher {
  size_t operator()(const std::pair<long long, long long>& p) const {
    return std::hash<long long>()(p.first) ^ std::hash<long long>()(p.second);
  }
};

void solve(std::vector<vec> a) {
  int n = (int)a.size();
  std::vector<std::pair<vec, int>> p(n);
  for (int k = 0; k < n; k++) p[k] = {a[k], k};

  std::sort(p.begin(), p.end(), cmp1);
  vec pivot = p[0].first;
  for (auto& q : p) q.first = {sub(q.first.x, pivot.x), sub(q.first.y, pivot.y)};
  std::sort(p.begin(), p.end(), cmp2);

  // The stack scan: the middle point goes on a right turn and when the three
  // points are in line (the sign is the opposite of the usual turn test).
  std::vector<std::pair<vec, int>> hull;
  for (auto& q : p) {
    while (hull.size() >= 2) {
      vec A = hull[hull.size() - 2].first, B = hull.back().first, P = q.first;
      long long c = sub(mul(sub(A.x, B.x), sub(P.y, B.y)), mul(sub(A.y, B.y), sub(P.x, B.x)));
      if (c < 0) break;
      hull.pop_back();
    }
    hull.push_back(q);
  }

  std::vector<bool> used(n);
  for (auto& q : hull) used[q.second] = true;
  for (int j = 0; j < n; j++) {
    if (!used[j]) {
      std::cout << "1\n" << j + 1;
      std::exit(0);
    }
  }
  std::cout << "2\n" << hull[0].second + 1 << " " << hull[2].second + 1;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  int n;
  std::cin >> n;
  std::vector<vec> a(n);
  std::unordered_set<std::pair<long long, long long>, hasher> seen;
  for (int i = 0; i < n; i++) {
    std::cin >> a[i].x >> a[i].y;
    // A repeated point is never a hull corner: it is the answer at once.
    if (seen.count({a[i].x, a[i].y})) {
      std::cout << "1\n" << i + 1;
      std::exit(0);
    }
    seen.insert({a[i].x, a[i].y});
  }

  solve(a);
  return 0;
}
