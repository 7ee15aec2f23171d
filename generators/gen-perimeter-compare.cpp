// One test for the perimeter comparison problem: two closed polygons, each
// printed as its vertex count on a line and one vertex "x y" a line, every
// coordinate in [-range, range].
//
//   gen-perimeter-compare mode=MODE [n=N] [m=M] [len=L] [range=R] [exact=0|1]
//                         [turn=0|1] [gap=G] [side=K] [swap=0|1] [seed words...]
//
//   n      1 .. 10^6 (default 4): the vertices of the first polygon, and of
//          the second except in mode=random
//   m      1 .. 10^6 (default n): the vertices of the second polygon (random)
//   len    1 .. 10^9 (default 1000): the largest coordinate of an edge vector
//          (a triangle's third edge may reach 2 len)
//   range  1 .. 10^9 (default 10^9): the largest absolute coordinate
//   exact  0 or 1 (default 0): 1 draws only edges of integer length (along an
//          axis, or a multiple of a Pythagorean vector), whose sums are exact
//   turn   0 or 1 (default 1): 1 turns or mirrors each group of the second
//          polygon by its own symmetry of the square; 0 only reverses some
//          groups (negates their edges), keeping the edge vectors
//   gap    1 .. 10^9 (default 5000): for near, the difference of the
//          perimeters in units of 10^-12
//   side   1 .. 2*10^9 - 1 (default 10^9): for square, the side of the square
//   swap   0 or 1 (default 0): 1 prints the second polygon first
//
// Modes:
//   equal   perimeters exactly equal. The first polygon's edges form closed
//           groups (pairs v, -v and triangles u, w, -u-w), walked in random
//           order; the second takes every group turned (turn=1) or reversed,
//           all edges in another random order, from another start. The edge
//           lengths are the same, only their order of summation differs.
//   near    as equal with n - 4 edges, followed by four edges summed last:
//           (k,5), (k,-5), (-k,-5), (-k,5) in the first polygon and (k,1),
//           (k,-1), (-k,-7), (-k,7) in the second, each four turned by a
//           symmetry of the square. Since 5^2 + 5^2 = 1^2 + 7^2
//           they differ only in second order: the first is longer by
//           2 (2 r25 - r1 - r49), about 288 / k^3 (rj = sqrt(k^2 + j)), and k
//           is chosen so that this is gap * 10^-12 to within 1%.
//   square  a square of side k against the rhombus (0,0), (k,1), (k+1,k+1),
//           (1,k), whose side is sqrt(k^2 + 1): the square is shorter by
//           4 / (sqrt(k^2 + 1) + k), about 2 / k; n must be 4. The validator
//           admits sides up to about 1.1 * 10^9: beyond, the difference comes
//           too close to 10^-9 for 64-bit sums, then into the excluded band.
//   random  two independent polygons of n and m vertices drawn uniformly
//           from the square.
//   mix     one of the modes above with small random parameters, chosen by
//           the seed (for small random tests): at most N vertices (near: at
//           least 4), edge coordinates up to 10^7, near gaps of 3 * 10^-10
//           to 3 * 10^-6, square sides from 10^8 to 10^9 (differences of
//           2 * 10^-9 to 2 * 10^-8).
//   wide    a small test of any kind the validator admits, at most 12
//           vertices a polygon, the kind chosen by the seed: counts 1 to 3;
//           random polygons with repeated and collinear vertices, at scales
//           from 2 to 10^9 and anywhere in the square, up to its corners;
//           congruent copies (turned, mirrored, moved, reversed, started
//           elsewhere, an edge split at a lattice point, a vertex doubled);
//           the same edges regrouped; integer perimeters against a rectangle
//           of the same perimeter; differences just outside the band that the
//           validator excludes, on either side (kites, segments of (K, 1)
//           against (K, 0), squares against rhombi); the largest square. A
//           draw the validator would refuse is drawn again (see admitted()).
//
// Exactness: in equal and near mode the true verdict is known, and the
// reference's rounding must stay far below the tolerance 10^-9. With exact=1
// the perimeters of equal mode are exact integers, and in near mode the four
// last edges add a few units in the last place of the perimeter. Otherwise
// every addition may round by half a unit in the last place of the 64-bit
// significand, so n * P * 2^-64 must stay well below 10^-9 (n edges,
// perimeter P): for instance n = 2000 with len = 2000, or a few edges with
// perimeters up to 10^8. In square mode the reference's error stays below
// 16 k 2^-64, so that sides up to 10^9 keep the verdict clear.
#include "options.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vec = std::pair<long long, long long>;
using Group = std::vector<Vec>;  // edge vectors that sum to zero

const long long MAX_COUNT = 1000000;
const long long MAX_RANGE = 1000000000;

long long range, len;
bool exact;

// The eight symmetries of the square: swap the axes, negate x, negate y.
Vec turn(Vec v, int symmetry) {
  if (symmetry & 1) v = {v.second, v.first};
  if (symmetry & 2) v.first = -v.first;
  if (symmetry & 4) v.second = -v.second;
  return v;
}
const int HALF_TURN = 6;

Group turned(Group group, int symmetry) {
  for (Vec& v : group) v = turn(v, symmetry);
  return group;
}

// Primitive Pythagorean vectors (p, q) with p^2 + q^2 a square, by max(p, q).
const Vec TRIPLES[] = {{3, 4}, {5, 12}, {8, 15}, {20, 21}, {7, 24}, {12, 35}, {9, 40}, {28, 45},
                       {48, 55}, {33, 56}, {11, 60}, {16, 63}, {65, 72}, {36, 77}, {39, 80}, {13, 84}};

// A Pythagorean vector with both coordinates within len, if there is one.
bool triple(Vec& v) {
  int fitting = 0;
  for (const Vec& t : TRIPLES) fitting += std::max(t.first, t.second) <= len;
  if (fitting == 0) return false;
  Vec t = TRIPLES[rnd.next(fitting)];
  long long scale = rnd.next(1LL, len / std::max(t.first, t.second));
  v = {t.first * scale, t.second * scale};
  return true;
}

Vec edge() {
  if (exact) {
    Vec v;
    if (rnd.next(2) == 0 || !triple(v)) v = {rnd.next(1LL, len), 0};
    return turn(v, rnd.next(8));
  }
  Vec v;
  do v = {rnd.next(-len, len), rnd.next(-len, len)};
  while (v == Vec{0, 0});
  return v;
}

// Three edges that close: a right triangle with integer sides when exact.
Group triangle() {
  if (exact) {
    Vec t;
    if (!triple(t)) return {{0, 0}, {0, 0}, {0, 0}};
    return turned({{t.first, 0}, {0, t.second}, {-t.first, -t.second}}, rnd.next(8));
  }
  Vec u = edge(), w = edge();
  return {u, w, {-u.first - w.first, -u.second - w.second}};
}

// Closed groups with `count` edges in all: pairs, and one or more triangles
// where the count is odd; a single edge is a zero edge (a repeated vertex).
std::vector<Group> groups(long long count) {
  std::vector<Group> result;
  if (count == 1) return {{{0, 0}}};
  long long triangles = count % 2;
  triangles += 2 * rnd.next(0LL, (count - 3 * triangles) / 6);
  for (long long i = 0; i < triangles; i++) result.push_back(triangle());
  for (long long i = 0; i < (count - 3 * triangles) / 2; i++) {
    Vec v = edge();
    result.push_back({v, {-v.first, -v.second}});
  }
  return result;
}

// The vertices of the walk along `edges` in random order, then along `tail`
// in its order, moved to a random place in the square. Reshuffles when the
// walk strays too far.
std::vector<Vec> walk(std::vector<Vec> edges, const std::vector<Vec>& tail) {
  for (int attempt = 0; attempt < 50; attempt++) {
    shuffle(edges.begin(), edges.end());
    std::vector<Vec> vertices;
    Vec at = {0, 0};
    long long minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; i < edges.size() + tail.size(); i++) {
      vertices.push_back(at);
      const Vec& e = i < edges.size() ? edges[i] : tail[i - edges.size()];
      at = {at.first + e.first, at.second + e.second};
      minX = std::min(minX, at.first), maxX = std::max(maxX, at.first);
      minY = std::min(minY, at.second), maxY = std::max(maxY, at.second);
    }
    ensure((at == Vec{0, 0}));
    if (maxX - minX > 2 * range || maxY - minY > 2 * range) continue;
    long long dx = rnd.next(-range - minX, range - maxX), dy = rnd.next(-range - minY, range - maxY);
    for (Vec& v : vertices) v = {v.first + dx, v.second + dy};
    return vertices;
  }
  quitf(_fail, "the polygon does not fit in range=%lld: lower len", range);
}

std::vector<Vec> flat(const std::vector<Group>& parts) {
  std::vector<Vec> edges;
  for (const Group& g : parts) edges.insert(edges.end(), g.begin(), g.end());
  return edges;
}

using Pair = std::pair<std::vector<Vec>, std::vector<Vec>>;

// Two polygons of count + tail edges: the same groups, each of the second
// turned by its own symmetry (or half-turned, or left), each walked in its
// own random order and followed by its tail.
Pair sameEdges(long long count, bool turns, const Group& tailA, const Group& tailB) {
  std::vector<Group> a = count > 0 ? groups(count) : std::vector<Group>{}, b;
  for (const Group& g : a) b.push_back(turned(g, turns ? rnd.next(8) : rnd.next(2) * HALF_TURN));
  return {walk(flat(a), tailA), walk(flat(b), tailB)};
}

// The kites of mode near, each turned by a symmetry of its own.
Pair near(long long n, long long gap, bool turns) {
  long long k = std::llround(std::cbrt(288e12 / (double)gap));
  Group a = turned({{k, 5}, {k, -5}, {-k, -5}, {-k, 5}}, rnd.next(8));
  Group b = turned({{k, 1}, {k, -1}, {-k, -7}, {-k, 7}}, rnd.next(8));
  return sameEdges(n - 4, turns, a, b);
}

Pair square(long long k) {
  int symmetry = rnd.next(8);
  Group a = turned({{k, 0}, {0, k}, {-k, 0}, {0, -k}}, symmetry);
  Group b = turned({{k, 1}, {1, k}, {-k, -1}, {-1, -k}}, symmetry);
  return {walk({}, a), walk({}, b)};
}

std::vector<Vec> randomPolygon(long long count) {
  std::vector<Vec> vertices;
  for (long long i = 0; i < count; i++) vertices.push_back({rnd.next(-range, range), rnd.next(-range, range)});
  return vertices;
}

// ---------------------------------------------------------------------------
// Mode wide.

// What the validator promises about a test, restated with a little to spare
// (its own error taken ten times, its rounding bound raised by 1%), so that
// every test admitted here passes it: the difference of the perimeters is out
// of the band (NEAR, FAR) around 10^-9; where it is below 1, neither perimeter
// exceeds 8 * 10^9; and a 64-bit significand adding the edge lengths in the
// given order, each root and sum rounded to nearest, cannot cross 10^-9.
__extension__ typedef __float128 quad;

const long double NEAR = 5e-10L, FAR = 15e-10L, MAX_CLOSE_PERIMETER = 8e9L;

// Half a unit in the last place of a 64-bit significand in v's binade.
long double halfUlp(long double v) {
  return std::ldexp(1.0L, std::ilogb(v) - 64);
}

struct Sum {
  quad exact = 0;
  long double rounding = 0;
};

Sum perimeter(const std::vector<Vec>& p) {
  Sum sum;
  bool integral = true, empty = true;
  long double approximate = 0;
  for (size_t i = 0; i < p.size(); i++) {
    const Vec &u = p[i], &v = p[(i + 1) % p.size()];
    long long dx = v.first - u.first, dy = v.second - u.second, s = dx * dx + dy * dy;
    long double x = std::sqrt(static_cast<long double>(s));
    long long r = std::llround(x);
    bool square = r * r == s;
    quad length = static_cast<quad>(r);
    if (!square) {  // two Newton steps from the 64-bit root
      quad q = static_cast<quad>(s);
      length = static_cast<quad>(x);
      length = (length + q / length) / 2;
      length = (length + q / length) / 2;
      sum.rounding += halfUlp(x);
    }
    sum.exact += length;
    approximate += x;
    if (!empty && !(integral && square)) sum.rounding += halfUlp(approximate + approximate / 1073741824);
    integral = integral && square;
    empty = empty && s == 0;
  }
  return sum;
}

bool admitted(const std::vector<Vec>& a, const std::vector<Vec>& b) {
  Sum first = perimeter(a), second = perimeter(b);
  quad difference = first.exact > second.exact ? first.exact - second.exact : second.exact - first.exact;
  quad longer = first.exact > second.exact ? first.exact : second.exact;
  quad own = static_cast<quad>(a.size() + b.size() + 2) * longer / 1e32;
  if (difference + own > static_cast<quad>(NEAR) && difference - own < static_cast<quad>(FAR)) return false;
  if (difference < 1 + own && longer > static_cast<quad>(MAX_CLOSE_PERIMETER)) return false;
  long double sums = (first.rounding + second.rounding) * 1.01L;
  long double bound = difference + sums >= 1 ? halfUlp(static_cast<long double>(difference + sums) * 2) : 0;
  quad rounding = static_cast<quad>(sums + bound) + own, tolerance = static_cast<quad>(1e-9);
  return difference <= static_cast<quad>(NEAR) ? difference + rounding < tolerance
                                               : difference - rounding >= tolerance;
}

// Moves the polygon to a random place in the square, now and then against
// its sides.
std::vector<Vec> placed(std::vector<Vec> p) {
  long long minX = p[0].first, maxX = minX, minY = p[0].second, maxY = minY;
  for (const Vec& v : p) {
    minX = std::min(minX, v.first), maxX = std::max(maxX, v.first);
    minY = std::min(minY, v.second), maxY = std::max(maxY, v.second);
  }
  ensure(maxX - minX <= 2 * MAX_RANGE && maxY - minY <= 2 * MAX_RANGE);
  auto shift = [](long long low, long long high) {
    int where = rnd.next(4);
    return where == 0 ? -MAX_RANGE - low : where == 1 ? MAX_RANGE - high : rnd.next(-MAX_RANGE - low, MAX_RANGE - high);
  };
  long long dx = shift(minX, maxX), dy = shift(minY, maxY);
  for (Vec& v : p) v = {v.first + dx, v.second + dy};
  return p;
}

// Another start and maybe the other direction: the same polygon.
std::vector<Vec> restarted(std::vector<Vec> p) {
  std::rotate(p.begin(), p.begin() + rnd.next(static_cast<int>(p.size())), p.end());
  if (rnd.next(2) == 0) std::reverse(p.begin(), p.end());
  return p;
}

std::vector<Vec> turnedPolygon(std::vector<Vec> p, int symmetry) {
  for (Vec& v : p) v = turn(v, symmetry);
  return p;
}

// count vertices within [-scale, scale]: fresh ones, repeats of earlier ones,
// and lattice points on the segment between two earlier ones.
std::vector<Vec> scattered(int count, long long scale) {
  std::vector<Vec> p;
  auto coordinate = [&] {
    int kind = rnd.next(8);
    return kind == 0 ? -scale : kind == 1 ? scale : rnd.next(-scale, scale);
  };
  while (static_cast<int>(p.size()) < count) {
    int kind = p.empty() ? 0 : rnd.next(4);
    if (kind <= 1) {
      p.push_back({coordinate(), coordinate()});
    } else if (kind == 2) {
      p.push_back(p[rnd.next(static_cast<int>(p.size()))]);
    } else {
      Vec u = p[rnd.next(static_cast<int>(p.size()))], v = p[rnd.next(static_cast<int>(p.size()))];
      long long g = std::gcd(std::abs(v.first - u.first), std::abs(v.second - u.second));
      if (g == 0) g = 1;
      long long t = rnd.next(0LL, g);
      p.push_back({u.first + (v.first - u.first) / g * t, u.second + (v.second - u.second) / g * t});
    }
  }
  return p;
}

long long scale() {
  const long long scales[] = {2, 10, 1000, 1000000, MAX_RANGE};
  return scales[rnd.next(5)];
}

// A copy that is the same polygon up to a symmetry of the grid: turned or
// mirrored, restarted, maybe with an edge split at a lattice point of it or
// a vertex given twice.
std::vector<Vec> congruent(const std::vector<Vec>& p) {
  std::vector<Vec> q = restarted(turnedPolygon(p, rnd.next(8)));
  if (q.size() < 12 && rnd.next(2) == 0) {
    size_t i = static_cast<size_t>(rnd.next(static_cast<int>(q.size())));
    Vec u = q[i], v = q[(i + 1) % q.size()];
    long long g = std::gcd(std::abs(v.first - u.first), std::abs(v.second - u.second));
    Vec w = u;
    if (g > 0 && rnd.next(2) == 0) {
      long long t = rnd.next(0LL, g);
      w = {u.first + (v.first - u.first) / g * t, u.second + (v.second - u.second) / g * t};
    }
    q.insert(q.begin() + static_cast<long>(i) + 1, w);
  }
  return q;
}

// 2 (sqrt(K^2 + 1) - K): by how much (K, 1) is longer than (K, 0), twice.
long double excess(long long k) {
  long double kk = static_cast<long double>(k);
  return 2 / (std::sqrt(kk * kk + 1) + kk);
}

// Two polygons whose perimeters differ by about `target`: kites (with
// `extra` shared edges), segments (K, 1) against (K, 0), or a square against
// a rhombus; nullopt where the family drawn cannot reach the target.
std::optional<Pair> nearPair(long double target, int extra) {
  int family = rnd.next(4);
  if (family == 0) {  // a kite: about 288 / k^3
    auto k = static_cast<long long>(std::llround(std::cbrt(288 / target)));
    Group a = turned({{k, 5}, {k, -5}, {-k, -5}, {-k, 5}}, rnd.next(8));
    Group b = turned({{k, 1}, {k, -1}, {-k, -7}, {-k, 7}}, rnd.next(8));
    return sameEdges(extra, rnd.next(2) == 0, a, b);
  }
  if (family == 1) {  // one segment there and back: about 1 / K
    if (1 / target > static_cast<long double>(2 * MAX_RANGE)) return std::nullopt;
    long long k = std::llround(1 / target);
    return Pair{walk({}, turned({{k, 1}, {-k, -1}}, rnd.next(8))), walk({}, turned({{k, 0}, {-k, 0}}, rnd.next(8)))};
  }
  if (family == 2) {  // a square against a rhombus: about 2 / k
    if (2 / target > static_cast<long double>(2 * MAX_RANGE - 1)) return std::nullopt;
    long long k = std::llround(2 / target);
    return square(k);
  }
  // Two segments, (K1, 1) and (K2, 0) against (K1, 0) and (K2, 1): the
  // difference of two excesses, any size up to about 1 / K1.
  long long k1 = rnd.next(10000LL, MAX_RANGE);
  long double rest = excess(k1) - target;
  if (rest <= 1 / static_cast<long double>(2 * MAX_RANGE)) return std::nullopt;
  long long k2 = std::llround(1 / rest);
  int symmetry = rnd.next(8);
  return Pair{walk({}, turned({{k1, 1}, {-k1, -1}, {k2, 0}, {-k2, 0}}, symmetry)),
              walk({}, turned({{k1, 0}, {-k1, 0}, {k2, 1}, {-k2, -1}}, symmetry))};
}

Pair widePair() {
  range = MAX_RANGE;
  int kind = rnd.next(9);
  if (kind == 0) {  // the smallest counts
    return {placed(scattered(rnd.next(1, 3), scale())), placed(scattered(rnd.next(1, 3), scale()))};
  }
  if (kind == 1) {  // unrelated polygons, either of them large
    long long s = scale();
    return {placed(scattered(rnd.next(1, 12), s)), placed(scattered(rnd.next(1, 12), rnd.next(2) == 0 ? s : scale()))};
  }
  if (kind == 2) {  // congruent copies
    std::vector<Vec> p = placed(scattered(rnd.next(1, 11), scale()));
    return {p, placed(congruent(p))};
  }
  if (kind == 3) {  // the same edges, regrouped and turned, or the same edge vectors
    const long long lengths[] = {1, 10, 1000, 1000000, 100000000};
    len = lengths[rnd.next(5)];
    exact = rnd.next(2) == 0;
    return sameEdges(rnd.next(1, 12), rnd.next(2) == 0, {}, {});
  }
  if (kind == 4) {  // an integer perimeter L against a rectangle (or a segment) of perimeter L
    const long long lengths[] = {5, 1000, 100000000};
    len = lengths[rnd.next(3)];
    exact = true;
    std::vector<Vec> edges = flat(groups(rnd.next(1, 12)));
    long long total = 0;  // even: each edge (p, q) of length c has p + q = c modulo 2, and they close
    for (const Vec& e : edges) {
      total += std::llround(std::hypot(static_cast<double>(e.first), static_cast<double>(e.second)));
    }
    ensure(total % 2 == 0);
    long long half = total / 2;
    long long u = rnd.next(std::max(0LL, half - 2 * MAX_RANGE), std::min(half, 2 * MAX_RANGE)), v = half - u;
    return {walk(edges, {}), walk({}, turned({{u, 0}, {0, v}, {-u, 0}, {0, -v}}, rnd.next(8)))};
  }
  if (kind <= 7) {  // near perimeters, often just outside the band: below NEAR ("Yes") or above FAR ("No")
    const long long lengths[] = {1, 1000, 1000000};
    len = lengths[rnd.next(3)];
    exact = rnd.next(2) == 0;
    // Right below NEAR, right above FAR, or anywhere from 10^-20 to 10^-2.
    int side = rnd.next(3);
    long double target = side == 0   ? NEAR * (1 - std::ldexp(1.0L, -rnd.next(1, 30)))
                         : side == 1 ? FAR * (1 + std::ldexp(1.0L, -rnd.next(1, 30)))
                                     : static_cast<long double>(rnd.next(1, 9)) * std::pow(10.0L, -rnd.next(2, 20));
    if (auto pair = nearPair(target, rnd.next(0, 8))) return *pair;
    return widePair();
  }
  // The largest square, against itself restarted or mirrored, or against
  // anything of the largest scale.
  std::vector<Vec> corners = {
      {-MAX_RANGE, -MAX_RANGE}, {MAX_RANGE, -MAX_RANGE}, {MAX_RANGE, MAX_RANGE}, {-MAX_RANGE, MAX_RANGE}};
  if (rnd.next(2) == 0) return {corners, restarted(turnedPolygon(corners, rnd.next(8)))};
  return {restarted(corners), scattered(rnd.next(1, 12), MAX_RANGE)};
}

// A test of mode wide: drawn again until the validator would admit it.
Pair wideTest() {
  for (int attempt = 0; attempt < 1000; attempt++) {
    Pair pair = widePair();
    pair.first = rnd.next(3) == 0 ? restarted(pair.first) : pair.first;
    pair.second = rnd.next(3) == 0 ? restarted(pair.second) : pair.second;
    if (rnd.next(2) == 0) std::swap(pair.first, pair.second);
    if (admitted(pair.first, pair.second)) return pair;
  }
  quitf(_fail, "no admissible test in 1000 draws");
}

void print(const std::vector<Vec>& vertices, std::string& out) {
  out += std::to_string(vertices.size()) + "\n";
  for (const Vec& v : vertices) out += std::to_string(v.first) + " " + std::to_string(v.second) + "\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice("mode", {"equal", "near", "square", "random", "mix", "wide"}, "");
  if (mode.empty()) quitf(_fail, "option mode=... is required");
  long long n = options.number("n", 1, MAX_COUNT, 4);
  long long m = options.number("m", 1, MAX_COUNT, n);
  len = options.number("len", 1, MAX_RANGE, 1000);
  range = options.number("range", 1, MAX_RANGE, MAX_RANGE);
  exact = options.number("exact", 0, 1, 0) == 1;
  bool turns = options.number("turn", 0, 1, 1) == 1;
  long long gap = options.number("gap", 1, 1000000000, 5000);
  long long side = options.number("side", 1, 2 * MAX_RANGE - 1, MAX_RANGE);
  bool swap = options.number("swap", 0, 1, 0) == 1;
  options.done();

  if (mode == "mix") {
    const char* modes[] = {"equal", "near", "square", "random"};
    mode = modes[rnd.next(4)];
    const long long lengths[] = {1, 10, 1000, 1000000, 10000000};
    len = lengths[rnd.next(5)];
    exact = rnd.next(2) == 0;
    turns = rnd.next(2) == 0;
    swap = rnd.next(2) == 0;
    const long long gaps[] = {300, 3000, 30000, 3000000};
    gap = gaps[rnd.next(4)];
    side = rnd.next(100000000LL, MAX_RANGE);
    m = rnd.next(1LL, n);
    n = mode == "near" ? rnd.next(4LL, std::max(n, 4LL)) : rnd.next(1LL, n);
    if (mode == "square") n = 4;
  }

  if (mode == "near" && n < 4) quitf(_fail, "mode=near needs n >= 4");
  if (mode == "square" && n != 4) quitf(_fail, "mode=square makes two quadrilaterals: n must be 4");
  if (mode == "square" && side + 1 > 2 * range) quitf(_fail, "side=%lld does not fit in range=%lld", side, range);

  Pair polygons;
  if (mode == "equal") polygons = sameEdges(n, turns, {}, {});
  else if (mode == "near") polygons = near(n, gap, turns);
  else if (mode == "square") polygons = square(side);
  else if (mode == "wide") polygons = wideTest();
  else polygons = {randomPolygon(n), randomPolygon(m)};
  if (swap) std::swap(polygons.first, polygons.second);

  std::string out;
  print(polygons.first, out);
  print(polygons.second, out);
  std::fputs(out.c_str(), stdout);
}
