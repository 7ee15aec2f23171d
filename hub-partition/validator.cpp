// Hub partition validator. The canonical layout, as the connected graph
// generator prints it:
//
//   n m                    1 <= n <= MAX_N, n - 1 <= m <= min(n(n-1)/2, MAX_M)
//   m lines "a b"          1 <= a, b <= n
//
// The graph must be simple and connected: no edge joins a vertex to itself,
// no two edges join the same two vertices (in either order), and every vertex
// is reached from vertex 1. The bounds on n and m are those of the largest
// generated graphs, on which the solution takes under 1 s of CPU time, a
// quarter of the 4 s time limit (a graph of 10^6 vertices and 2 * 10^6 edges
// takes it 5 s).
#include "validator.h"

#include <algorithm>
#include <numeric>
#include <vector>

const validator::Bound MAX_N{"MAX_N", 200000};
const validator::Bound MAX_M{"MAX_M", 400000};

using validator::Input;

std::vector<int> par;  // union-find forest over the vertices

int root(int v) {
  while (par[v] != v) v = par[v] = par[par[v]];
  return v;
}

int main() {
  Input in;
  Input::Place atN = in.place();
  int n = static_cast<int>(in.integer("n", 1, MAX_N));
  in.space();
  // A connected graph needs n - 1 edges; a simple one has at most n(n-1)/2.
  Input::Place atM = in.place();
  int m = static_cast<int>(in.integer("m", n - 1, MAX_M));
  long long pairs = static_cast<long long>(n) * (n - 1) / 2;
  if (m > pairs) {
    Input::failAt(atM.line, atM.token,
                  "m = " + std::to_string(m) + " is more than n(n-1)/2 = " + std::to_string(pairs));
  }
  in.eoln();

  // Each edge as the pair (smaller end, larger end), its number, and where it
  // stands, to find repeats after reading.
  struct edge {
    int a, b, number;
  };
  std::vector<edge> edges;
  std::vector<Input::Place> places;
  par.resize(n + 1);
  std::iota(par.begin(), par.end(), 0);
  int components = n;
  for (int i = 0; i < m; i++) {
    places.push_back(in.place());
    int a = static_cast<int>(in.integer("a", 1, n));
    in.space();
    int b = static_cast<int>(in.integer("b", 1, n));
    if (a == b) in.fail("edge " + std::to_string(i + 1) + " joins vertex " + std::to_string(a) + " to itself");
    in.eoln();
    edges.push_back({std::min(a, b), std::max(a, b), i});
    if (root(a) != root(b)) {
      par[root(a)] = root(b);
      components--;
    }
  }
  in.eof();

  // No repeated edge, whichever way round it is written: name the later copy.
  std::sort(edges.begin(), edges.end(), [](const edge& x, const edge& y) {
    return x.a != y.a ? x.a < y.a : x.b != y.b ? x.b < y.b : x.number < y.number;
  });
  for (int i = 1; i < m; i++) {
    if (edges[i].a == edges[i - 1].a && edges[i].b == edges[i - 1].b) {
      Input::Place at = places[edges[i].number];
      Input::failAt(at.line, at.token,
                    "edge " + std::to_string(edges[i].a) + " " + std::to_string(edges[i].b) + " is repeated");
    }
  }

  // Connected: every vertex in the component of vertex 1. Reported at n,
  // the count of vertices that must all be reached.
  if (components > 1) {
    int v = 2;
    while (root(v) == root(1)) v++;
    Input::failAt(atN.line, atN.token,
                  "the graph is not connected: vertex " + std::to_string(v) + " is not reached from vertex 1");
  }
  return validator::valid();
}
