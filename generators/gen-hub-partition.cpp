// One test for the hub partition problem: a simple connected graph built as a
// spanning tree of a chosen shape (or a complete bipartite graph), with
// optional further random edges, then relabelled and reordered.
//
//   gen-hub-partition mode=MODE n=N [options] [seed words...]
//
// Options (every word also seeds rnd; words without '=' are seed words only):
//   mode=MODE    the shape (default random):
//                  path         1 - 2 - ... - n
//                  star         one centre joined to every other vertex
//                  random       vertex i hangs from one of the `window`
//                               vertices made just before it
//                  caterpillar  a path of `spine` vertices, every other
//                               vertex a leg on a random spine vertex
//                  broom        a path of `handle` vertices, every other
//                               vertex a bristle on the handle's last one
//                  spider       legs of `leg` vertices from one centre (the
//                               last leg may be shorter)
//                  bipartite    every vertex of a side of `side` vertices
//                               joined to every vertex of the other n - side
//                  mixed        any of these, on 1 .. n vertices, with its size
//                               option drawn at random: for small random tests
//                  wide         any of these on 1 .. n vertices as mixed, but
//                               one test in eight a single vertex and one in
//                               eight a single edge; with no further edge, one,
//                               as many as fit (the complete graph, where the
//                               edge bound allows) or a random number, each
//                               equally likely, and labels and order drawn too:
//                               every kind of test the format admits, small
//   n=N          vertices, 1 .. 200000 (required); mixed, wide: the most vertices
//   window=W     random: 1 .. 200000, default n (a uniform tree); 1 makes a
//                path, small values deep trees
//   spine=S      caterpillar: 1 .. n, default n / 2
//   handle=H     broom: 1 .. n, default n / 2
//   leg=L        spider: 1 .. 200000, default 2
//   side=A       bipartite: 1 .. n - 1, default n / 2
//   extra=K      further edges between random pairs not yet joined, default 0;
//                mixed: a random number of them, at most K (default n)
//   collide=K    tree shapes, no further edges: after labelling, two tree
//                edges that share no end get the ends (a, b) and (c, d),
//                a < b and c < d, with a * K + b = c * K + d modulo 2^32 (the
//                smallest such c - a, with a = 1): where a set of edges that
//                packs an edge into one 32-bit number a * K + b takes one for
//                a repeat of the other (K = 200000 needs n >= 54181)
//   labels=shuffled|natural   (shuffled) natural keeps the construction's
//                numbers: the path runs 1, 2, ..., n, the star's centre is 1,
//                every tree vertex has a smaller number than its children
//   order=shuffled|natural|reversed   (shuffled) the edge lines: random order
//                and orientation; construction order written "parent child"
//                (further edges last); or that order backwards, written
//                "child parent"
//   Mode wide draws the size option, extra, labels and order itself and
//   takes none of them.
//
// The tree shapes with n = 1 print the single vertex "1 0". The whole graph has
// at most min(n(n-1)/2, 400000) edges, the validator's bound; a command line
// asking for more, or for a shape that n cannot hold, fails.
#include "options.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

const int MAX_N = 200000;
const long long MAX_M = 400000;

using Edge = std::pair<int, int>;  // construction numbers 0 .. n - 1, "parent child"

// The shapes, in the order mode=mixed draws them; the bipartite one last, as
// a single vertex cannot make it.
const std::vector<std::string> shapes = {"path", "star", "random", "caterpillar", "broom", "spider", "bipartite"};

// A shape and its one size option (window, spine, handle, leg or side; unused
// by the path and the star).
struct Shape {
  std::string mode;
  int n = 1;
  int size = 0;
};

// The shape the options ask for; only its own size option is read, so that
// options.done() refuses another shape's.
Shape readShape(const std::string& mode, int n, Options& options) {
  Shape shape{mode, n, 0};
  const int half = std::max(1, n / 2);
  if (mode == "random") shape.size = int(options.number("window", 1, MAX_N, n));
  if (mode == "caterpillar") shape.size = int(options.number("spine", 1, n, half));
  if (mode == "broom") shape.size = int(options.number("handle", 1, n, half));
  if (mode == "spider") shape.size = int(options.number("leg", 1, MAX_N, 2));
  if (mode == "bipartite") shape.size = int(options.number("side", 1, MAX_N, half));
  return shape;
}

// Any shape on n vertices, with its size option drawn from all that the
// vertex count allows.
Shape drawShapeOn(int n) {
  Shape shape;
  shape.n = n;
  shape.mode = shapes[size_t(rnd.next(shape.n == 1 ? 6 : 7))];
  if (shape.mode == "bipartite") {
    int widest = int(std::min<long long>(shape.n - 1, MAX_M / (shape.n - 1)));
    shape.size = rnd.next(1, widest);
  } else if (shape.mode != "path" && shape.mode != "star") {
    shape.size = rnd.next(1, shape.n);
  }
  return shape;
}

// mode=mixed: any shape on 1 .. most vertices.
Shape drawShape(int most) { return drawShapeOn(rnd.next(1, most)); }

// mode=wide: as mixed, with the smallest graphs, one vertex and one edge,
// far more likely.
Shape drawWideShape(int most) {
  // The first draw after seeding hardly depends on the last bytes of the
  // command line, where the seed words wide-1, wide-2, ... differ: dropped.
  rnd.next(2);
  int kind = rnd.next(0, 7);
  return drawShapeOn(kind == 0 || most == 1 ? 1 : kind == 1 || most == 2 ? 2 : rnd.next(3, most));
}

// How many further edges mode=wide adds, of the `room` that fit: none, one,
// all or a random number, each equally likely.
long long drawWideExtra(long long room) {
  switch (rnd.next(0, 3)) {
    case 0: return 0;
    case 1: return std::min(room, 1LL);
    case 2: return room;
    default: return rnd.next(0LL, room);
  }
}

// The edges of the shape, each "parent child" in construction numbers: a
// tree rooted at 0 in which every parent is made before its child, or the
// complete bipartite graph side by side.
std::vector<Edge> shapeEdges(const Shape& shape) {
  const int n = shape.n, size = shape.size;
  std::vector<Edge> edges;
  if (shape.mode == "bipartite") {
    if (size >= n) quitf(_fail, "side=%d: the other side of n=%d vertices would be empty", size, n);
    if (1LL * size * (n - size) > MAX_M)
      quitf(_fail, "side=%d, n=%d: %lld edges are over %lld", size, n, 1LL * size * (n - size), MAX_M);
    for (int a = 0; a < size; a++)
      for (int b = size; b < n; b++) edges.push_back({a, b});
    return edges;
  }
  for (int i = 1; i < n; i++) {
    int parent = 0;  // the star's
    if (shape.mode == "path") parent = i - 1;
    if (shape.mode == "random") parent = rnd.next(std::max(0, i - size), i - 1);
    if (shape.mode == "caterpillar") parent = i < size ? i - 1 : rnd.next(0, size - 1);
    if (shape.mode == "broom") parent = i < size ? i - 1 : size - 1;
    if (shape.mode == "spider") parent = (i - 1) % size == 0 ? 0 : i - 1;
    edges.push_back({parent, i});
  }
  return edges;
}

long long pairKey(int a, int b) { return 1LL * std::min(a, b) * MAX_N + std::max(a, b); }

// `count` further edges between pairs that no edge of `edges` joins yet,
// appended to it. Small graphs draw from the list of every free pair, so that
// even a nearly complete graph is made at once; larger ones redraw a taken
// pair, which the edge bound keeps rare there.
void addFurtherEdges(std::vector<Edge>& edges, int n, long long count) {
  if (count == 0) return;
  std::unordered_set<long long> taken;
  for (auto [a, b] : edges) taken.insert(pairKey(a, b));
  if (1LL * n * (n - 1) / 2 <= 4 * MAX_M) {
    std::vector<Edge> open;
    for (int a = 0; a < n; a++)
      for (int b = a + 1; b < n; b++)
        if (!taken.count(pairKey(a, b))) open.push_back({a, b});
    shuffle(open.begin(), open.end());
    edges.insert(edges.end(), open.begin(), open.begin() + count);
    return;
  }
  for (long long k = 0; k < count; k++) {
    int a = rnd.next(0, n - 1), b = rnd.next(0, n - 1);
    while (a == b || taken.count(pairKey(a, b))) {
      a = rnd.next(0, n - 1);
      b = rnd.next(0, n - 1);
    }
    taken.insert(pairKey(a, b));
    edges.push_back({std::min(a, b), std::max(a, b)});
  }
}

// The four labels of two edges (a, b) and (c, d), a < b, c < d, all four
// different, whose keys x * K + y agree modulo 2^32, with a = 1 and the
// smallest c - a that fits in n labels: {a, b, c, d}. Fails when none fits.
std::vector<int> collidingLabels(long long k, int n) {
  for (long long step = 1; step + 2 <= n; step++) {
    // c * K - a * K modulo 2^32, taken in -2^31 .. 2^31 - 1: d - b must undo it.
    long long shift = (step * k) % (1LL << 32);
    if (shift >= (1LL << 31)) shift -= 1LL << 32;
    long long a = 1, c = 1 + step, b, d;
    if (shift > 0) {
      d = c + 1;
      b = d + shift;
    } else {
      b = c + 1;
      d = b - shift;
    }
    if (shift != 0 && b <= n && d <= n) return {int(a), int(b), int(c), int(d)};
  }
  quitf(_fail, "collide=%lld: no two edges of n=%d vertices have keys that agree modulo 2^32", k, n);
}

// Moves the labels `wanted` onto the vertices `at` (construction numbers), by
// swapping each with the vertex that holds it, so that the labels stay a
// permutation.
void placeLabels(std::vector<int>& label, const std::vector<int>& at, const std::vector<int>& wanted) {
  for (size_t i = 0; i < at.size(); i++) {
    int holder = int(std::find(label.begin(), label.end(), wanted[i]) - label.begin());
    std::swap(label[size_t(at[i])], label[size_t(holder)]);
  }
}

// collide=K: two tree edges that share no end, drawn at random, get the
// colliding labels; which end of each gets the smaller label is drawn too.
void plantCollision(std::vector<int>& label, const std::vector<Edge>& edges, long long k) {
  int n = int(label.size());
  std::vector<int> wanted = collidingLabels(k, n);
  if (edges.size() < 3) quitf(_fail, "collide=%lld: n=%d has no two edges that share no end", k, n);
  Edge first, second;
  do {
    first = edges[size_t(rnd.next(0, int(edges.size()) - 1))];
    second = edges[size_t(rnd.next(0, int(edges.size()) - 1))];
  } while (first.first == second.first || first.first == second.second || first.second == second.first ||
           first.second == second.second);
  if (rnd.next(2) == 1) std::swap(first.first, first.second);
  if (rnd.next(2) == 1) std::swap(second.first, second.second);
  placeLabels(label, {first.first, first.second, second.first, second.second}, wanted);
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice(
      "mode", {"path", "star", "random", "caterpillar", "broom", "spider", "bipartite", "mixed", "wide"}, "random");
  const bool wide = mode == "wide";
  int n = int(options.number("n", 1, MAX_N));
  // Mode wide draws these three itself, further below.
  long long extra = wide ? 0 : options.number("extra", 0, MAX_M, -1);  // -1: not given
  std::string labels = wide ? "" : options.choice("labels", {"shuffled", "natural"}, "shuffled");
  std::string order = wide ? "" : options.choice("order", {"shuffled", "natural", "reversed"}, "shuffled");
  long long collide = wide ? 0 : options.number("collide", 1, 1LL << 32, 0);  // 0: not given
  Shape shape = mode == "mixed" ? drawShape(n) : wide ? drawWideShape(n) : readShape(mode, n, options);
  options.done();
  n = shape.n;

  std::vector<Edge> edges = shapeEdges(shape);
  long long room = std::min(1LL * n * (n - 1) / 2, MAX_M) - (long long)edges.size();
  if (wide) {
    extra = drawWideExtra(room);
  } else if (mode == "mixed") {
    extra = rnd.next(0LL, std::min(room, extra == -1 ? n : extra));
  } else if (extra == -1) {
    extra = 0;
  } else if (extra > room) {
    quitf(_fail, "extra=%lld: only %lld further edges fit beside the %d of the shape", extra, room,
          int(edges.size()));
  }
  addFurtherEdges(edges, n, extra);
  if (wide) {
    labels = rnd.next(0, 1) ? "shuffled" : "natural";
    order = std::vector<std::string>{"shuffled", "natural", "reversed"}[size_t(rnd.next(0, 2))];
  }

  std::vector<int> label(n);
  for (int i = 0; i < n; i++) label[i] = i + 1;
  if (labels == "shuffled") shuffle(label.begin(), label.end());
  if (collide != 0) {
    if (mode == "mixed" || shape.mode == "bipartite" || extra != 0)
      quitf(_fail, "collide=%lld: only a tree shape without further edges", collide);
    plantCollision(label, edges, collide);
  }

  if (order == "shuffled") {
    shuffle(edges.begin(), edges.end());
    for (auto& edge : edges)
      if (rnd.next(2) == 1) std::swap(edge.first, edge.second);
  } else if (order == "reversed") {
    std::reverse(edges.begin(), edges.end());
    for (auto& edge : edges) std::swap(edge.first, edge.second);
  }

  std::string out = std::to_string(n) + " " + std::to_string(edges.size()) + "\n";
  for (auto [a, b] : edges) out += std::to_string(label[a]) + " " + std::to_string(label[b]) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
}
