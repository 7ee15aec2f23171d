// One test for the convex position witness problem: n points, the count on
// the first line and one point "x y" a line, every coordinate in [-range, range].
//
//   gen-convex-witness mode=MODE n=N [range=R] [extra=K] [spread=S] [cross=0|1] [seed words...]
//
//   n       3 .. 100010, the number of points
//   range   1 .. 10^9 (default 10^9): the largest absolute coordinate
//   extra   the points of inside, edge and repeat that are no hull corner
//           (default 1), and the least number of inner points of sliver
//           (default 0); at most n - 3, so that three corners are left
//   spread  0 .. 10^9 (default 2): how far from +-range the far mode strays
//   cross   0 or 1 (default 0): for diagonal, 1 puts half of the points on
//           the other diagonal
//
// Modes (the points are always printed in random order):
//   random  n points drawn uniformly from the square; a small range makes
//           repeated points and collinear triples common
//   convex  n points in strictly convex position: every point is a corner
//   inside  n - K corners and K points strictly inside the hull, half of them
//           one lattice row in from an edge, the others the rounded mean of
//           three corners
//   edge    n - K corners and K points on hull edges, strictly between two
//           corners, in runs; the first run and half the others lie on the
//           vertical leftmost edge, where the pivot of an angular sort is
//           chosen
//   repeat  n - K corners and K copies of corners
//   line    n distinct points on one line (sometimes vertical or horizontal)
//   sliver  a long triangle whose long edge joins two points near opposite
//           sides of the square, and n - 3 points a few lattice rows off that
//           edge: at least K inside the triangle (extra=K), the others outside
//           it, chosen so that all of those are corners (as many as a chain
//           of such points holds; the rest go inside as well). Their
//           orientation tests are small numbers while the products in them
//           are near 10^18.
//   far     every coordinate within `spread` of -range or range: clusters at
//           the square's corners, coordinate differences near 2 * range
//   diagonal  n distinct points (t, t) on the diagonal y = x; with cross=1
//           half of them (t, -t - 1) on the line just below the other
//           diagonal, an X whose four ends are the corners. Points hashed
//           by x ^ y share one value on each line.
//   mix     one of the modes above, chosen by the seed, with n drawn from
//           3 .. N, `extra` drawn to suit the mode and, for random, a range
//           drawn from 1 .. 10^9 (for small random tests)
//   wide    small tests of every kind the validator admits (only n, the
//           most points, default 12): 3 .. n points, now and then up to 60,
//           in one of the modes above or all in one place or in two or three
//           places, over a square of any size; then, each at random, points
//           made copies of others, points moved onto a segment between two
//           others, the whole set turned by a symmetry of the square, and
//           moved to touch the sides of the largest square (coordinates
//           -10^9 and 10^9)
//
// The corners come from a convex lattice polygon whose edges are distinct
// primitive vectors sorted by angle (no two parallel, so every vertex is a
// strict corner), stretched to fill much of the square.
#include "options.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<long long, long long>;
__extension__ typedef __int128 int128;

const int MAX_N = 100010;
const long long MAX_RANGE = 1000000000;

long long range;

int128 cross(Point o, Point a, Point b) {
  return (int128)(a.first - o.first) * (b.second - o.second) - (int128)(a.second - o.second) * (b.first - o.first);
}

bool inBox(Point p) {
  return -range <= p.first && p.first <= range && -range <= p.second && p.second <= range;
}

// Upper half-plane first (y > 0, or y == 0 and x > 0), then by angle.
bool byAngle(Point a, Point b) {
  bool lowerA = a.second < 0 || (a.second == 0 && a.first < 0);
  bool lowerB = b.second < 0 || (b.second == 0 && b.first < 0);
  if (lowerA != lowerB) return lowerB;
  return cross({0, 0}, a, b) > 0;
}

// The corners of a convex lattice polygon, counter-clockwise, with m corners
// and (when `vertical`) a vertical edge on the left. Its edges are k primitive
// vectors and their negations, drawn from the smallest ones; an odd m merges
// two neighbouring edges.
std::vector<Point> polygon(int m, bool vertical) {
  int k = (m + 1) / 2;
  // The pool: primitive vectors of the upper half-plane within a square of
  // half-side `side`, large enough to leave a choice.
  int want = std::max(2 * k, k + 8);
  std::vector<Point> pool;
  for (int side = std::max(1, (int)std::sqrt(want / 1.3)); (int)pool.size() < want; side++) {
    pool.clear();
    for (int x = -side; x <= side; x++)
      for (int y = 0; y <= side; y++)
        if ((y > 0 || x > 0) && std::gcd(x, y) == 1) pool.push_back({x, y});
  }
  shuffle(pool.begin(), pool.end());
  if (vertical) {
    auto up = std::find(pool.begin(), pool.end(), Point{0, 1});
    std::iter_swap(pool.begin(), up);
  }
  std::vector<Point> edges;
  for (int i = 0; i < k; i++) {
    edges.push_back(pool[i]);
    edges.push_back({-pool[i].first, -pool[i].second});
  }
  std::sort(edges.begin(), edges.end(), byAngle);
  std::vector<Point> corners;
  Point at = {0, 0};
  for (const Point& e : edges) {
    corners.push_back(at);
    at = {at.first + e.first, at.second + e.second};
  }
  if ((int)corners.size() > m) {
    // Drop a corner, but not an end of the vertical edge (0,-1).
    int keep = 0;
    for (int i = 0; i < (int)edges.size(); i++)
      if (edges[i] == Point{0, -1}) keep = i;
    int drop = rnd.next((int)corners.size());
    if (vertical && (drop == keep || drop == (keep + 1) % (int)corners.size())) drop = (keep + 2) % (int)corners.size();
    corners.erase(corners.begin() + drop);
  }
  return corners;
}

// Stretches the polygon by whole factors and moves it to a random place in
// the square, so that it fills much of it. `same` keeps one factor for both
// axes (the edges' lattice points then stay on the edges); `least` is the
// smallest factor wanted.
void place(std::vector<Point>& corners, bool same, long long least) {
  long long minX = corners[0].first, maxX = minX, minY = corners[0].second, maxY = minY;
  for (const Point& p : corners) {
    minX = std::min(minX, p.first), maxX = std::max(maxX, p.first);
    minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
  }
  long long fitX = 2 * range / std::max(1LL, maxX - minX), fitY = 2 * range / std::max(1LL, maxY - minY);
  if (same) fitX = fitY = std::min(fitX, fitY);
  if (fitX < least || fitY < least)
    quitf(_fail, "%d corners do not fit in range=%lld", (int)corners.size(), range);
  long long sx = rnd.next(std::max(least, (fitX + 1) / 2), fitX);
  long long sy = same ? sx : rnd.next(std::max(least, (fitY + 1) / 2), fitY);
  long long dx = rnd.next(-range - sx * minX, range - sx * maxX);
  long long dy = rnd.next(-range - sy * minY, range - sy * maxY);
  for (Point& p : corners) p = {sx * p.first + dx, sy * p.second + dy};
}

std::vector<Point> convex(int m, bool vertical = false, bool same = false, long long least = 1) {
  std::vector<Point> corners = polygon(m, vertical);
  place(corners, same, least);
  return corners;
}

// Strictly inside the counter-clockwise convex polygon (binary search over
// the fan of triangles at corner 0).
bool strictlyInside(const std::vector<Point>& c, Point q) {
  int m = (int)c.size();
  if (cross(c[0], c[1], q) <= 0 || cross(c[0], c[m - 1], q) >= 0) return false;
  int lo = 1, hi = m - 1;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (cross(c[0], c[mid], q) >= 0) lo = mid;
    else hi = mid;
  }
  return cross(c[lo], c[lo + 1], q) > 0;
}

long long extendedGcd(long long a, long long b, long long& x, long long& y) {
  if (b == 0) {
    x = a >= 0 ? 1 : -1, y = 0;
    return a >= 0 ? a : -a;
  }
  long long x1, y1, g = extendedGcd(b, a % b, x1, y1);
  x = y1, y = x1 - (a / b) * y1;
  return g;
}

// For a primitive edge direction e, the lattice step s with cross(e, s) = 1:
// one lattice row to the left of the edge.
Point rowStep(Point e) {
  long long u, v;
  extendedGcd(e.first, e.second, u, v);  // u ex + v ey = 1, so cross(e, (-v, u)) = 1
  return {-v, u};
}

// A lattice point strictly inside (or not: the caller checks): one lattice
// row in from a random edge, or the rounded mean of three corners.
Point innerPoint(const std::vector<Point>& c) {
  int m = (int)c.size();
  if (rnd.next(2) == 0) {
    int i = rnd.next(m);
    Point a = c[i], b = c[(i + 1) % m];
    long long g = std::gcd(b.first - a.first, b.second - a.second);
    Point e = {(b.first - a.first) / g, (b.second - a.second) / g}, s = rowStep(e);
    long long t = rnd.next(0LL, g);
    return {a.first + t * e.first + s.first, a.second + t * e.second + s.second};
  }
  Point sum = {0, 0};
  for (int j = 0; j < 3; j++) {
    Point p = c[rnd.next(m)];
    sum = {sum.first + p.first, sum.second + p.second};
  }
  return {sum.first / 3, sum.second / 3};
}

std::vector<Point> withInside(int n, int extra) {
  std::vector<Point> corners = convex(n - extra), points = corners;
  std::set<Point> taken(corners.begin(), corners.end());
  for (int placed = 0, tries = 0; placed < extra; tries++) {
    ensure(tries < 100 * extra + 1000);
    Point q = innerPoint(corners);
    if (!strictlyInside(corners, q) || !taken.insert(q).second) continue;
    points.push_back(q);
    placed++;
  }
  return points;
}

// Runs of lattice points strictly inside hull edges; every factor is at least
// 2, so each edge has such points.
std::vector<Point> withEdgePoints(int n, int extra) {
  std::vector<Point> corners = convex(n - extra, true, true, 2), points = corners;
  int m = (int)corners.size();
  int left = 0;  // the edge going straight down, on the leftmost line
  for (int i = 0; i < m; i++) {
    const Point &a = corners[i], &b = corners[(i + 1) % m];
    if (a.first == b.first && b.second < a.second) left = i;
  }
  std::set<Point> taken(corners.begin(), corners.end());
  for (int placed = 0, tries = 0; placed < extra; tries++) {
    ensure(tries < 100 * extra + 1000);
    // The first run, and half of the others, on the leftmost edge.
    int i = placed == 0 || rnd.next(2) == 0 ? left : rnd.next(m);
    Point a = corners[i], b = corners[(i + 1) % m];
    long long g = std::gcd(b.first - a.first, b.second - a.second);
    Point e = {(b.first - a.first) / g, (b.second - a.second) / g};
    int run = rnd.next(1, std::min(extra - placed, 8));
    for (int r = 0; r < run; r++) {
      long long t = rnd.next(1LL, g - 1);
      Point q = {a.first + t * e.first, a.second + t * e.second};
      if (!taken.insert(q).second) continue;
      points.push_back(q);
      placed++;
    }
  }
  return points;
}

std::vector<Point> withRepeats(int n, int extra) {
  std::vector<Point> points = convex(n - extra);
  for (int i = 0; i < extra; i++) points.push_back(points[rnd.next(n - extra)]);
  return points;
}

std::vector<Point> randomPoints(int n) {
  std::vector<Point> points;
  for (int i = 0; i < n; i++) points.push_back({rnd.next(-range, range), rnd.next(-range, range)});
  return points;
}

// n distinct points O + j d on a line with a small primitive direction d,
// short enough for n points to fit.
std::vector<Point> line(int n) {
  long long most = std::min(3LL, 2 * range / (n - 1));
  if (most < 1) quitf(_fail, "%d points on a line do not fit in range=%lld", n, range);
  Point d;
  do d = {rnd.next(-most, most), rnd.next(0LL, most)};
  while (!(d.second > 0 || d.first > 0) || std::gcd(d.first, d.second) != 1);
  long long step = std::max(std::abs(d.first), std::abs(d.second));
  long long last = 2 * range / step;  // j = 0 .. last stays in the square
  std::set<long long> chosen;
  while ((int)chosen.size() < n) chosen.insert(rnd.next(0LL, last));
  long long ox = d.first >= 0 ? -range : range, oy = -range;
  std::vector<Point> points;
  for (long long j : chosen) points.push_back({ox + j * d.first, oy + j * d.second});
  return points;
}

// n distinct points on y = x, or (cross) half of them on y = -x - 1, which
// meets no lattice point of the first line.
std::vector<Point> diagonal(int n, bool cross) {
  std::set<Point> chosen;
  int other = cross ? n / 2 : 0;
  while ((int)chosen.size() < n - other) {
    long long t = rnd.next(-range, range);
    chosen.insert({t, t});
  }
  while ((int)chosen.size() < n) {
    long long t = rnd.next(-range, range - 1);
    chosen.insert({t, -t - 1});
  }
  return std::vector<Point>(chosen.begin(), chosen.end());
}

// The eight symmetries of the square; they keep the square and the lattice.
Point turn(Point p, int symmetry) {
  if (symmetry & 1) p = {p.second, p.first};
  if (symmetry & 2) p.first = -p.first;
  if (symmetry & 4) p.second = -p.second;
  return p;
}

// The lattice point of row h (h rows left of A -> B; right for negative h)
// whose projection falls in [0, 1) of the edge e = B - A: A + h s + t e for
// the one integer t that does it.
Point rowPoint(Point a, Point e, Point s, long long h) {
  int128 ee = (int128)e.first * e.first + (int128)e.second * e.second;
  int128 es = (int128)e.first * s.first + (int128)e.second * s.second;
  int128 num = -(int128)h * es, t = num / ee;  // t = ceil(-h es / ee)
  if (t * ee < num) t++;
  return {a.first + h * s.first + (long long)t * e.first, a.second + h * s.second + (long long)t * e.second};
}

std::vector<Point> sliver(int n, int inside) {
  if (range < 1000) quitf(_fail, "mode=sliver needs range >= 1000");
  // A near the left side, B near the right side, B - A primitive.
  Point a, b;
  long long near = range / 100;
  do {
    a = {rnd.next(-range + 1, -range + near), rnd.next(-range + 1, range - 1)};
    b = {rnd.next(range - near, range - 1), rnd.next(-range + 1, range - 1)};
  } while (std::gcd(b.first - a.first, b.second - a.second) != 1);
  // C: far to the left of A -> B, so the points a few rows left are inside.
  // The centre of the square on that side leaves room for it.
  if (cross(a, b, {0, 0}) < 0) std::swap(a, b);
  Point e = {b.first - a.first, b.second - a.second}, s = rowStep(e);
  Point c;
  do c = {rnd.next(-range, range), rnd.next(-range, range)};
  while (cross(a, b, c) < (int128)range * range / 2);
  std::vector<Point> points = {a, b, c};

  // Outside: of the points a few rows right of the edge, those that make a
  // convex chain from A to B, so that with C they are all corners.
  // The nearest rows give the smallest orientation values.
  std::vector<std::pair<int128, Point>> below;  // by projection on the edge
  for (long long h = 1; h <= std::max(4, n); h++) {
    Point q = rowPoint(a, e, s, -h);
    int128 along = (int128)e.first * (q.first - a.first) + (int128)e.second * (q.second - a.second);
    if (inBox(q)) below.push_back({along, q});
  }
  std::sort(below.begin(), below.end());
  std::vector<Point> chain = {a};
  for (const auto& entry : below) {
    while (chain.size() >= 2 && cross(chain[chain.size() - 2], chain.back(), entry.second) <= 0) chain.pop_back();
    chain.push_back(entry.second);
  }
  while (chain.size() >= 2 && cross(chain[chain.size() - 2], chain.back(), b) <= 0) chain.pop_back();
  chain.erase(chain.begin());
  shuffle(chain.begin(), chain.end());
  int outside = std::min((int)chain.size(), n - 3 - inside);
  points.insert(points.end(), chain.begin(), chain.begin() + outside);

  // Inside: points a few rows left of the edge; they fill up to n.
  std::set<long long> used;
  for (int tries = 0; (int)points.size() < n; tries++) {
    ensure(tries < 100 * n + 1000);
    long long h = rnd.next(1LL, std::max(16LL, 4LL * n));
    Point q = rowPoint(a, e, s, h);
    if (used.insert(h).second && inBox(q)) points.push_back(q);
  }
  int symmetry = rnd.next(8);
  for (Point& p : points) p = turn(p, symmetry);
  return points;
}

std::vector<Point> far(int n, long long spread) {
  spread = std::min(spread, range);
  auto coordinate = [&] {
    long long v = range - rnd.next(0LL, spread);
    return rnd.next(2) ? v : -v;
  };
  std::vector<Point> points;
  for (int i = 0; i < n; i++) {
    long long x = coordinate();
    points.push_back({x, coordinate()});
  }
  return points;
}

std::vector<Point> make(const std::string& mode, int n, int extra, long long spread) {
  if (mode == "random") return randomPoints(n);
  if (mode == "convex") return convex(n);
  if (mode == "line") return line(n);
  if (mode == "far") return far(n, spread);
  if (extra > n - 3) quitf(_fail, "extra=%d leaves fewer than 3 corners of %d points", extra, n);
  if (mode == "sliver") return sliver(n, extra);
  if (mode == "inside") return withInside(n, extra);
  if (mode == "edge") return withEdgePoints(n, extra);
  return withRepeats(n, extra);
}

// Every point one of `places` random points of the square.
std::vector<Point> fewPlaces(int n, int places) {
  std::vector<Point> pool = randomPoints(places), points;
  for (int i = 0; i < n; i++) points.push_back(pool[rnd.next(places)]);
  return points;
}

// Decorations of a wide test, each at random; n stays as it is.
void decorate(std::vector<Point>& points) {
  int n = (int)points.size();
  if (rnd.next(4) == 0) {
    // Copies of other points.
    for (int k = rnd.next(1, std::max(1, n / 3)); k > 0; k--) {
      Point copied = points[rnd.next(n)];
      points[rnd.next(n)] = copied;
    }
  }
  if (rnd.next(4) == 0) {
    // Lattice points strictly between two others, where there are any.
    for (int k = rnd.next(1, std::max(1, n / 3)); k > 0; k--) {
      Point a = points[rnd.next(n)], b = points[rnd.next(n)];
      long long g = std::gcd(b.first - a.first, b.second - a.second);
      if (g < 2) continue;
      long long t = rnd.next(1LL, g - 1);
      Point between = {a.first + t * ((b.first - a.first) / g), a.second + t * ((b.second - a.second) / g)};
      points[rnd.next(n)] = between;
    }
  }
  if (rnd.next(2) == 0) {
    int symmetry = rnd.next(8);
    for (Point& p : points) p = turn(p, symmetry);
  }
  if (rnd.next(2) == 0) {
    // Against a side of the largest square, or two.
    long long minX = points[0].first, maxX = minX, minY = points[0].second, maxY = minY;
    for (const Point& p : points) {
      minX = std::min(minX, p.first), maxX = std::max(maxX, p.first);
      minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
    }
    long long shiftsX[] = {0, -MAX_RANGE - minX, MAX_RANGE - maxX}, shiftsY[] = {0, -MAX_RANGE - minY, MAX_RANGE - maxY};
    long long dx = shiftsX[rnd.next(3)], dy = shiftsY[rnd.next(3)];
    for (Point& p : points) p = {p.first + dx, p.second + dy};
  }
}

std::vector<Point> wide(int most) {
  // The first draw after seeding hardly depends on the last character of
  // the command line, where the seed words wide-1, wide-2, ... differ:
  // it is skipped.
  rnd.next(2);
  int n = rnd.next(4) == 0 ? rnd.next(3, std::max(most, 60)) : rnd.next(3, most);
  const long long ranges[] = {1, 2, 3, 10, 1000, 1000000, MAX_RANGE};
  range = ranges[rnd.next(7)];
  // Every point a corner: convex twice as often as the others.
  const char* modes[] = {"random", "convex", "convex", "inside", "edge", "repeat", "line", "sliver", "far", "one", "few"};
  std::string mode = modes[rnd.next(11)];
  // Corners of a polygon need room; so do n points on a line.
  bool polygon = mode == "convex" || mode == "inside" || mode == "edge" || mode == "repeat" || mode == "sliver";
  if (polygon) range = std::max(range, 1000LL);
  if (mode == "line") range = std::max(range, (long long)n);
  if ((mode == "inside" || mode == "edge" || mode == "repeat") && n == 3) n = 4;
  std::vector<Point> points;
  if (mode == "one") points = fewPlaces(n, 1);
  else if (mode == "few") points = fewPlaces(n, rnd.next(2, 3));
  // A polygon of few corners has few lattice points that inside draws: as
  // many inner points as corners at most.
  else if (mode == "inside") points = make(mode, n, rnd.next(1, std::max(1, (n - 3) / 2)), 0);
  else if (mode == "edge" || mode == "repeat") points = make(mode, n, rnd.next(1, n - 3), 0);
  else if (mode == "sliver") points = make(mode, n, rnd.next(0, n - 3), 0);
  else points = make(mode, n, 0, rnd.next(0, 3));
  decorate(points);
  range = MAX_RANGE;  // the decorations may move the points anywhere in it
  return points;
}

// Prints the points in random order; every one in the square of `range`.
void print(std::vector<Point> points) {
  shuffle(points.begin(), points.end());
  std::string out = std::to_string(points.size()) + "\n";
  for (const Point& p : points) {
    ensure(inBox(p));
    out += std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
  }
  std::fputs(out.c_str(), stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice(
      "mode", {"random", "convex", "inside", "edge", "repeat", "line", "sliver", "far", "diagonal", "mix", "wide"}, "");
  if (mode.empty()) quitf(_fail, "option mode=... is required");
  if (mode == "wide") {
    int most = (int)options.number("n", 3, MAX_N, 12);
    options.done();
    print(wide(most));
    return 0;
  }
  int n = (int)options.number("n", 3, MAX_N);
  range = options.number("range", 1, MAX_RANGE, MAX_RANGE);
  int extra = (int)options.number("extra", 0, MAX_N, mode == "sliver" ? 0 : 1);
  long long spread = options.number("spread", 0, MAX_RANGE, 2);
  bool cross = options.number("cross", 0, 1, 0) != 0;
  options.done();

  if (mode == "mix") {
    const char* modes[] = {"random", "convex", "inside", "edge", "repeat", "line", "sliver", "far"};
    mode = modes[rnd.next(8)];
    n = rnd.next(3, n);
    // Small random tests need small squares as often as large ones.
    const long long ranges[] = {1, 2, 3, 10, 1000, MAX_RANGE};
    if (mode == "random") range = std::min(range, ranges[rnd.next(6)]);
    if (mode == "inside" || mode == "edge" || mode == "repeat") {
      if (n == 3) n = 4;
      extra = rnd.next(1, n - 3);
    }
    if (mode == "sliver") extra = rnd.next(0, n - 3);
  }

  std::vector<Point> points = mode == "diagonal" ? diagonal(n, cross) : make(mode, n, extra, spread);
  ensure((int)points.size() == n);
  print(points);
}
