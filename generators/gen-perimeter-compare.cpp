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
//           4 / (sqrt(k^2 + 1) + k), about 2 / k; n must be 4.
//   random  two independent polygons of n and m vertices drawn uniformly
//           from the square.
//   mix     one of the modes above with small random parameters, chosen by
//           the seed (for small random tests): at most N vertices (near: at
//           least 4), edge coordinates up to 10^7, near gaps of 3 * 10^-10
//           to 3 * 10^-6, square sides from 10^8 to 10^9 (differences of
//           2 * 10^-9 to 2 * 10^-8).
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

void print(const std::vector<Vec>& vertices, std::string& out) {
  out += std::to_string(vertices.size()) + "\n";
  for (const Vec& v : vertices) out += std::to_string(v.first) + " " + std::to_string(v.second) + "\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice("mode", {"equal", "near", "square", "random", "mix"}, "");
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
  else polygons = {randomPolygon(n), randomPolygon(m)};
  if (swap) std::swap(polygons.first, polygons.second);

  std::string out;
  print(polygons.first, out);
  print(polygons.second, out);
  std::fputs(out.c_str(), stdout);
}
