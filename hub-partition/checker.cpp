// Hub partition checker. Any valid split is accepted, not only the
// reference's: the count line, then per group its size and its vertices,
// the first being the centre. Every vertex lies in exactly one group, every
// group has at least two vertices, and the centre is joined by an edge of
// the test to each other member. A connected graph has a split unless it is
// a single vertex; then the answer is -1, and the reference answer must agree.
#include "checker.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The test's graph as sorted adjacency ranges: the neighbours of vertex v
// (0-based) are adjacency[offset[v] .. offset[v + 1]).
struct Graph {
  int n = 0;
  std::vector<long long> offset;
  std::vector<int> adjacency;

  bool joined(int a, int b) const {
    auto first = adjacency.begin() + offset[a];
    auto last = adjacency.begin() + offset[a + 1];
    return std::binary_search(first, last, b);
  }
};

Graph readGraph(checker::Stream& input) {
  Graph graph;
  graph.n = static_cast<int>(input.integer("n", 1, 2147483646));
  long long m = input.integer("m", 0, 2147483647);
  std::vector<int> from, to;
  for (long long i = 0; i < m; i++) {
    from.push_back(static_cast<int>(input.integer("edge end", 1, graph.n)) - 1);
    to.push_back(static_cast<int>(input.integer("edge end", 1, graph.n)) - 1);
  }

  graph.offset.assign(graph.n + 1, 0);
  for (long long i = 0; i < m; i++) {
    graph.offset[from[i] + 1]++;
    graph.offset[to[i] + 1]++;
  }
  for (int v = 0; v < graph.n; v++) graph.offset[v + 1] += graph.offset[v];
  graph.adjacency.resize(2 * m);
  std::vector<long long> next(graph.offset.begin(), graph.offset.end() - 1);
  for (long long i = 0; i < m; i++) {
    graph.adjacency[next[from[i]]++] = to[i];
    graph.adjacency[next[to[i]]++] = from[i];
  }
  for (int v = 0; v < graph.n; v++) {
    std::sort(graph.adjacency.begin() + graph.offset[v], graph.adjacency.begin() + graph.offset[v + 1]);
  }
  return graph;
}

// Reads one answer and reports any fault through the stream itself, so that
// a bad output is a wrong answer and a bad reference answer a failure.
void judge(checker::Stream& s, const Graph& graph) {
  const int n = graph.n;
  const bool splittable = n >= 2;
  long long k = s.integer("group count", -1, n / 2);
  if (k == -1) {
    if (splittable) s.error("-1, but a graph of " + std::to_string(n) + " vertices has a split");
    s.end();
    return;
  }
  if (!splittable) s.error("a group count, but a single vertex has no split: the answer is -1");

  std::vector<char> placed(n, 0);
  int left = n;
  for (long long g = 1; g <= k; g++) {
    const std::string group = "group " + std::to_string(g);
    if (left < 2) s.error(group + ": fewer than two vertices are left for it");
    int size = static_cast<int>(s.integer("size of " + group, 2, left));
    int centre = -1;
    for (int j = 0; j < size; j++) {
      int v = static_cast<int>(s.integer("vertex of " + group, 1, n)) - 1;
      if (placed[v]) s.error(group + ": vertex " + std::to_string(v + 1) + " is already in a group");
      placed[v] = 1;
      if (j == 0) {
        centre = v;
      } else if (!graph.joined(centre, v)) {
        s.error(group + ": no edge joins its centre " + std::to_string(centre + 1) + " to vertex " +
                std::to_string(v + 1));
      }
    }
    left -= size;
  }
  if (left > 0) {
    int missing = static_cast<int>(std::find(placed.begin(), placed.end(), 0) - placed.begin());
    s.error("vertex " + std::to_string(missing + 1) + " is in no group");
  }
  s.end();
}

}  // namespace

int main(int argc, char** argv) {
  return checker::run(argc, argv, [](checker::Stream& input, checker::Stream& output, checker::Stream& answer) {
    Graph graph = readGraph(input);
    judge(answer, graph);
    judge(output, graph);
  });
}
