// Convex position witness checker. An answer is accepted exactly when it names
// a true witness for the test's points, whichever witness the reference answer
// names (the reference answer is not read):
//   "1 j"    point j is no corner of the convex hull: it lies strictly inside,
//            on an edge between two corners, or has the coordinates of another
//            point;
//   "2 a b"  every point is a hull corner, and a and b are two steps apart
//            along the hull (either order).
// The hull is computed exactly: coordinates up to 10^18 in absolute value keep
// every cross product well inside 128 bits.
#include "checker.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<long long, long long>;  // x, y
__extension__ typedef __int128 int128;

constexpr long long coordinateLimit = 1000000000000000000LL;
constexpr long long maxPoints = 100010;

// Twice the signed area of o, a, b: positive on a left turn.
int128 cross(const Point& o, const Point& a, const Point& b) {
  int128 ax = (int128)a.first - o.first, ay = (int128)a.second - o.second;
  int128 bx = (int128)b.first - o.first, by = (int128)b.second - o.second;
  return ax * by - ay * bx;
}

// The corners of the hull of the distinct points, counter-clockwise, with no
// point in line with its two neighbours (monotone chain).
std::vector<Point> hullCorners(std::vector<Point> points) {
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<Point> hull;
  for (int pass = 0; pass < 2; pass++) {
    size_t start = hull.size();
    for (const Point& p : points) {
      while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();  // the last point of one chain starts the other
    std::reverse(points.begin(), points.end());
  }
  return hull;
}

}  // namespace

int main(int argc, char** argv) {
  return checker::run(argc, argv, [](checker::Stream& input, checker::Stream& output, checker::Stream&) {
    long long n = input.integer("n", 3, maxPoints);
    std::vector<Point> points(n);
    std::map<Point, int> copies;
    for (auto& p : points) {
      p.first = input.integer("x", -coordinateLimit, coordinateLimit);
      p.second = input.integer("y", -coordinateLimit, coordinateLimit);
      copies[p]++;
    }

    std::vector<Point> hull = hullCorners(points);
    std::map<Point, long long> position;  // of each corner along the hull
    for (size_t k = 0; k < hull.size(); k++) position[hull[k]] = (long long)k;
    auto isCorner = [&](long long j) {
      const Point& p = points[j - 1];
      return copies[p] == 1 && position.count(p) > 0;
    };

    long long count = output.integer("count of points", 1, 2);
    if (count == 1) {
      long long j = output.integer("point number", 1, n);
      output.end();
      if (isCorner(j)) checker::wrong("point " + std::to_string(j) + " is a hull corner");
      return;
    }

    long long a = output.integer("point number", 1, n);
    long long b = output.integer("point number", 1, n);
    output.end();
    for (long long j = 1; j <= n; j++) {
      if (!isCorner(j)) {
        checker::wrong("the answer names two corners, but point " + std::to_string(j) + " is no hull corner");
      }
    }
    long long steps = (position[points[b - 1]] - position[points[a - 1]] + n) % n;
    if (steps != 2 && steps != n - 2) {
      checker::wrong("points " + std::to_string(a) + " and " + std::to_string(b) + " are " +
                     std::to_string(std::min(steps, n - steps)) + " steps apart along the hull, not 2");
    }
  });
}
