// One test for the hub partition problem: a simple connected graph with n
// vertices and m edges, a random tree (vertex i hangs from a uniform earlier
// vertex) plus m - (n - 1) random further edges, printed in random order.
//
//   testgen-connected-graph n m [seed words...]
//
// The graph is fixed by the exact sequence of draws from testlib's rnd: the
// parent and orientation of every tree edge, the end points of every further
// edge (redrawn while taken), then one shuffle of the edge list.
#include "testlib.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

int n, m;
std::vector<std::pair<int, int>> edges;
std::set<std::pair<int, int>> used;  // every edge in both orientations

// A vertex uniform in 1 .. to. The bounds are long long on purpose: that form
// of rnd.next takes 63-bit draws, which fixes the graph a seed gives.
int vertex(long long to) { return int(rnd.next(1LL, to)); }

void add(int k, int a, int b) {
  edges[k] = {a, b};
  used.insert({a, b});
  used.insert({b, a});
}

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  if (argc < 3) quitf(_fail, "expected two arguments, the vertex count n and the edge count m");
  n = std::atoi(argv[1]);
  m = std::atoi(argv[2]);
  // The tree alone needs n - 1 edges, and the redraws below would never end
  // once every pair of vertices is taken.
  if (n < 1) quitf(_fail, "n = %d: the graph needs at least one vertex", n);
  long long most = 1LL * n * (n - 1) / 2;
  if (m < n - 1 || m > most)
    quitf(_fail, "m = %d: a simple connected graph on %d vertices has %d .. %lld edges", m, n, n - 1, most);

  edges.assign(m, {0, 0});
  for (int i = 2; i <= n; i++) {
    int p = vertex(i - 1);
    if (rnd.next(2) == 1) add(i - 2, i, p);
    else add(i - 2, p, i);
  }
  for (int k = n - 1; k < m; k++) {
    int u = vertex(n);
    int v = vertex(n);
    while (u == v || used.count({u, v})) {
      u = vertex(n);
      v = vertex(n);
    }
    add(k, u, v);
  }
  shuffle(edges.begin(), edges.end());

  std::printf("%d %d\n", n, m);
  for (auto [a, b] : edges) std::printf("%d %d\n", a, b);
}
