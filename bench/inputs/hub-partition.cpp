// Hub partition: a connected graph of 10^6 vertices and 2 * 10^6 edges: a
// random tree (each vertex joined to a random earlier one) and 10^6 further
// random edges, no loop and no repeated pair. Vertex numbers are shuffled,
// each edge is written either way round, and the edges are shuffled.
#include "builder.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_set>
#include <utility>
#include <vector>

const int N = 1000000;
const int M = 2000000;

std::mt19937 rng(707);

int main(int argc, char** argv) {
  if (builder::describe(argc, argv,
                        "connected graph: 10^6 vertices, 2 * 10^6 edges (random tree and random extra edges)"))
    return 0;

  std::vector<int> label(N);
  for (int v = 0; v < N; v++) label[v] = v + 1;
  std::shuffle(label.begin(), label.end(), rng);

  std::vector<std::pair<int, int>> edges;
  edges.reserve(M);
  std::unordered_set<uint64_t> taken;
  taken.reserve(2 * M);
  // One key per vertex pair, whichever way round.
  auto key = [](int a, int b) {
    return static_cast<uint64_t>(std::min(a, b)) << 32 | static_cast<uint32_t>(std::max(a, b));
  };
  for (int v = 1; v < N; v++) {
    int parent = std::uniform_int_distribution<int>(0, v - 1)(rng);
    taken.insert(key(v, parent));
    edges.push_back({v, parent});
  }
  std::uniform_int_distribution<int> vertex(0, N - 1);
  while (static_cast<int>(edges.size()) < M) {
    int a = vertex(rng), b = vertex(rng);
    if (a == b || !taken.insert(key(a, b)).second) continue;
    edges.push_back({a, b});
  }
  std::shuffle(edges.begin(), edges.end(), rng);

  builder::put(N);
  builder::put(' ');
  builder::put(M);
  builder::put('\n');
  for (auto [a, b] : edges) {
    if (rng() % 2 == 1) std::swap(a, b);
    builder::put(label[a]);
    builder::put(' ');
    builder::put(label[b]);
    builder::put('\n');
  }
  return builder::finish();
}
