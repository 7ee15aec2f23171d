// Hub partition: exact splits on hand-made graphs, the checker's verdicts on
// valid and faulty answers, the solution's splits on random, very deep and
// very large graphs, judged by the checker, and the package's generator of
// the problem's tests.
#include "run.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using package::answers;

const char* const solution = "hub-partition-deepest-first";

constexpr rlim_t eightMiB = 8192 * 1024;

// Every run costs many times more in the sanitizer build: fewer random graphs there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int randomRuns = 200;
#else
constexpr int randomRuns = 1000;
#endif

// The large graphs take seconds normally and far longer in the sanitizer build.
constexpr std::chrono::milliseconds largeTimeout{600000};

// The checker's exit code (0 accepted, 1 wrong answer, 3 failure; -1 when it
// crashed or hung) and its reason line.
struct Judgement {
  int verdict;
  std::string reason;
};

Judgement judge(const package::Scratch& scratch, std::string_view input, std::string_view output,
                std::string_view answer, std::chrono::milliseconds timeout = std::chrono::milliseconds{60000}) {
  package::RunResult result =
      package::runChecker("hub-partition-checker", scratch, input, output, answer, {.timeout = timeout});
  return {result.signal == 0 && !result.timedOut ? result.exitCode : -1, result.err};
}

std::string shown(std::string_view text) {
  return text.size() <= 3000 ? package::visible(text) : "(" + std::to_string(text.size()) + " bytes)";
}

// Success when the solution ends cleanly on `input` and the checker accepts
// its answer. The solution's own answer is the reference answer, as in judging.
testing::AssertionResult splitsValidly(const package::Scratch& scratch, const std::string& input,
                                       package::RunOptions options = {}) {
  package::RunResult result = package::runProgram(solution, input, options);
  if (!result.exitedCleanly() || !result.err.empty()) {
    return testing::AssertionFailure() << "on input \"" << shown(input) << "\": exit code " << result.exitCode
                                       << ", signal " << result.signal << (result.timedOut ? ", timed out" : "")
                                       << ", stderr: " << result.err;
  }
  Judgement judgement = judge(scratch, input, result.out, result.out, options.timeout);
  if (judgement.verdict == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "on input \"" << shown(input) << "\"\n  printed \"" << shown(result.out)
                                     << "\"\n  checker verdict " << judgement.verdict << ": " << judgement.reason;
}

struct Graph {
  int n = 0;
  std::vector<std::pair<int, int>> edges;  // 1-based

  std::string text() const {
    std::string out = std::to_string(n) + " " + std::to_string(edges.size()) + "\n";
    for (auto [a, b] : edges) out += std::to_string(a) + " " + std::to_string(b) + "\n";
    return out;
  }
};

// A random connected simple graph of 1 to 50 vertices: a random tree of one
// of three shapes (uniform parents, a long path with short branches, a broom
// of few hubs), with further random edges when asked, and with shuffled
// labels, edge order and edge orientation, so that the spanning tree may
// start anywhere.
Graph randomGraph(std::mt19937& rng, bool furtherEdges) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  Graph graph;
  int n = graph.n = pick(1, 50);
  std::vector<int> label(n);
  std::iota(label.begin(), label.end(), 1);
  std::shuffle(label.begin(), label.end(), rng);

  std::vector<std::vector<char>> joined(n, std::vector<char>(n, 0));
  auto join = [&](int a, int b) {
    joined[a][b] = joined[b][a] = 1;
    graph.edges.push_back({label[a], label[b]});
  };
  int shape = pick(0, 2);
  for (int i = 1; i < n; i++) {
    int parent = shape == 0 ? pick(0, i - 1) : shape == 1 ? std::max(0, i - pick(1, 2)) : pick(0, std::min(i - 1, 2));
    join(i, parent);
  }
  long long free = 1LL * n * (n - 1) / 2 - (n - 1);
  int extra = furtherEdges ? static_cast<int>(std::min<long long>(pick(1, 2 * n), free)) : 0;
  while (extra > 0) {
    int a = pick(0, n - 1), b = pick(0, n - 1);
    if (a == b || joined[a][b]) continue;
    join(a, b);
    extra--;
  }

  std::shuffle(graph.edges.begin(), graph.edges.end(), rng);
  for (auto& edge : graph.edges) {
    if (pick(0, 1) == 1) std::swap(edge.first, edge.second);
  }
  return graph;
}

struct Case {
  const char* what;
  const char* input;
  const char* expected;
};

TEST(HubPartitionDeepestFirst, AnswersHandMadeGraphs) {
  const Case cases[] = {
      {"single vertex", "1 0\n", "-1\n"},
      {"one edge", "2 1\n1 2\n", "1\n2\n1 2 \n"},
      {"one edge written the other way round, any whitespace", "2 1\r\n\t2   1", "1\n2\n1 2 \n"},
      {"tokens after the edges are ignored", "2 1 1 2 7 7 7", "1\n2\n1 2 \n"},
      {"path of three", "3 2\n1 2\n2 3\n", "1\n3\n2 1 3 \n"},
      {"path of four: re-rooted at vertex 4 after the first cut", "4 3\n1 2\n2 3\n3 4\n", "2\n2\n2 1 \n2\n4 3 \n"},
      {"path of five", "5 4\n1 2\n2 3\n3 4\n4 5\n", "2\n2\n2 1 \n3\n4 3 5 \n"},
      {"star", "4 3\n1 2\n1 3\n1 4\n", "1\n4\n1 2 3 4 \n"},
      {"triangle", "3 3\n1 2\n2 3\n1 3\n", "1\n3\n2 1 3 \n"},
      {"triangle, other edge order: another spanning tree", "3 3\n1 3\n3 2\n2 1\n", "1\n3\n3 1 2 \n"},
      {"repeated edge and loop do no harm", "3 4\n1 2\n2 1\n2 2\n2 3\n", "1\n3\n2 1 3 \n"},
      // Root 5 has two legs ending at depth 2 in vertices 2 and 4: the greater
      // number, 4, goes first, and then the root is re-hung from vertex 1,
      // whose members follow its tree list (5 reached it, 2 was reached).
      {"equal depths: the greater vertex goes first", "5 4\n5 1\n1 2\n5 3\n3 4\n", "2\n2\n3 4 \n3\n1 5 2 \n"},
  };
  for (const auto& c : cases) EXPECT_TRUE(answers(solution, c.input, c.expected)) << c.what;
}

TEST(HubPartitionDeepestFirst, SplitsRandomTreesValidly) {
  package::Scratch scratch;
  std::mt19937 rng(20261215);
  for (int i = 0; i < randomRuns; i++) {
    ASSERT_TRUE(splitsValidly(scratch, randomGraph(rng, false).text())) << "random tree " << i;
  }
}

TEST(HubPartitionDeepestFirst, SplitsRandomGraphsWithFurtherEdgesValidly) {
  package::Scratch scratch;
  std::mt19937 rng(20261216);
  for (int i = 0; i < randomRuns; i++) {
    ASSERT_TRUE(splitsValidly(scratch, randomGraph(rng, true).text())) << "random graph " << i;
  }
}

// A path of a million vertices (half as many under AddressSanitizer). With
// edges in path order the spanning tree is the path and the root is vertex
// n - 1; every cut takes the two lowest vertices left, the last one after
// the re-rooting at vertex n.
TEST(HubPartitionDeepestFirst, SplitsLongPathUnderEightMegabyteStack) {
  const int n = 1000000;
  std::string input = std::to_string(n) + " " + std::to_string(n - 1) + "\n";
  for (int i = 1; i < n; i++) input += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
  package::RunOptions options{.timeout = largeTimeout, .stackLimitBytes = eightMiB};
  package::RunResult result = package::runProgram(solution, input, options);
  ASSERT_TRUE(result.exitedCleanly()) << "exit code " << result.exitCode << ", signal " << result.signal
                                      << ", stderr: " << result.err;

  std::string expected = std::to_string(n / 2) + "\n";
  for (int k = 1; k <= n / 2; k++) expected += "2\n" + std::to_string(2 * k) + " " + std::to_string(2 * k - 1) + " \n";
  EXPECT_TRUE(result.out == expected) << "the answer differs from the pairs (2k, 2k - 1)";

  package::Scratch scratch;
  Judgement judgement = judge(scratch, input, result.out, result.out, largeTimeout);
  EXPECT_EQ(judgement.verdict, 0) << judgement.reason;
}

// A spine 1 .. L with a leg L + i on every spine vertex i: both the spanning
// tree and the depths recurse the whole spine.
TEST(HubPartitionDeepestFirst, SplitsLongCaterpillarUnderEightMegabyteStack) {
  const int spine = 500000;
  std::string input = std::to_string(2 * spine) + " " + std::to_string(2 * spine - 1) + "\n";
  for (int i = 1; i <= spine; i++) {
    input += std::to_string(i) + " " + std::to_string(spine + i) + "\n";
    if (i < spine) input += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
  }
  package::Scratch scratch;
  EXPECT_TRUE(splitsValidly(scratch, input, {.timeout = largeTimeout, .stackLimitBytes = eightMiB}));
}

// A million vertices and about two million edges: a random tree with labels
// shuffled plus random further edges (repeats dropped), in random order.
TEST(HubPartitionDeepestFirst, SplitsLargeRandomGraphUnderEightMegabyteStack) {
  const int n = 1000000;
  std::mt19937 rng(7);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  std::vector<int> label(n);
  std::iota(label.begin(), label.end(), 1);
  std::shuffle(label.begin(), label.end(), rng);
  std::vector<std::pair<int, int>> edges;
  for (int i = 1; i < n; i++) edges.push_back(std::minmax(label[i], label[pick(0, i - 1)]));
  for (int i = 0; i <= n; i++) {
    int a = pick(1, n), b = pick(1, n);
    if (a != b) edges.push_back(std::minmax(a, b));
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::shuffle(edges.begin(), edges.end(), rng);
  for (auto& edge : edges) {
    if (pick(0, 1) == 1) std::swap(edge.first, edge.second);
  }

  Graph graph{n, edges};
  package::Scratch scratch;
  EXPECT_TRUE(splitsValidly(scratch, graph.text(), {.timeout = largeTimeout, .stackLimitBytes = eightMiB}));
}

struct CheckerCase {
  const char* what;
  const char* input;
  const char* output;
  const char* answer;
  int verdict;
};

// Triangles 1 2 3 (edges 1-2, 1-3; 2 and 3 not joined) and 4 5 6 (all
// joined, two edges written from the higher end).
constexpr const char* twoTriangles = "6 6\n1 2\n1 3\n4 1\n4 5\n5 6\n6 4\n";
constexpr const char* split = "2\n3\n1 2 3 \n3\n4 5 6 \n";

TEST(HubPartitionChecker, JudgesAnswers) {
  const CheckerCase cases[] = {
      {"the reference split", twoTriangles, split, split, 0},
      {"another split, edges used from either end", twoTriangles, "2\n4\n1 4 3 2\n2\n6 5\n", split, 0},
      {"groups in any order, on one line", twoTriangles, "2 3 6 4 5 3 1 3 2", split, 0},
      {"three groups of two", "6 5\n1 2\n2 3\n3 4\n4 5\n5 6\n", "3 2 1 2 2 4 3 2 6 5",
       "2\n3\n2 1 3 \n3\n5 4 6 \n", 0},
      {"star as one group", "4 3\n1 2\n1 3\n1 4\n", "1\n4\n1 2 3 4\n", "1\n4\n1 2 3 4 \n", 0},
      {"star centred at a leaf", "4 3\n1 2\n1 3\n1 4\n", "1\n4\n2 1 3 4\n", "1\n4\n1 2 3 4 \n", 1},
      {"-1 although a split exists", twoTriangles, "-1\n", split, 1},
      {"first vertex not joined to a member", twoTriangles, "2\n3\n2 1 3\n3\n4 5 6\n", split, 1},
      {"group of one", twoTriangles, "3\n1\n3\n3\n4 5 6\n2\n1 2\n", split, 1},
      {"vertex in two groups", twoTriangles, "2\n3\n1 2 3\n3\n4 5 1\n", split, 1},
      {"vertex in no group", twoTriangles, "2\n3\n1 2 3\n2\n4 5\n", split, 1},
      {"count line too small", twoTriangles, "1\n3\n1 2 3\n3\n4 5 6\n", split, 1},
      {"count line too large", twoTriangles, "3\n3\n1 2 3\n3\n4 5 6\n", split, 1},
      {"count line beyond n / 2", twoTriangles, "4\n3\n1 2 3\n3\n4 5 6\n", split, 1},
      {"size line too small", twoTriangles, "2\n2\n1 2 3\n3\n4 5 6\n", split, 1},
      {"size line too large", twoTriangles, "2\n4\n1 2 3\n3\n4 5 6\n", split, 1},
      {"vertex 0", twoTriangles, "2\n3\n1 2 3\n3\n4 5 0\n", split, 1},
      {"vertex n + 1", twoTriangles, "2\n3\n1 2 3\n3\n4 5 7\n", split, 1},
      {"not a number", twoTriangles, "2\n3\n1 2 3\n3\n4 5 x\n", split, 1},
      {"number with a leading zero", twoTriangles, "2\n3\n1 2 3\n3\n4 5 06\n", split, 1},
      {"output ends early", twoTriangles, "2\n3\n1 2 3\n3\n4 5\n", split, 1},
      {"empty output", twoTriangles, "", split, 1},
      {"extra token after the split", twoTriangles, "2\n3\n1 2 3\n3\n4 5 6\n6\n", split, 1},
      {"single vertex: -1", "1 0\n", "-1", "-1\n", 0},
      {"single vertex: no groups", "1 0\n", "0\n", "-1\n", 1},
      {"single vertex: a group of itself twice", "1 0\n", "1\n2\n1 1\n", "-1\n", 1},
      {"single vertex: -1 and more", "1 0\n", "-1\n1\n", "-1\n", 1},
      {"answer -1 although a split exists", twoTriangles, split, "-1\n", 3},
      {"answer with a split of a single vertex", "1 0\n", "-1\n", "0\n", 3},
      {"answer not a valid split", twoTriangles, split, "2\n3\n2 1 3\n3\n4 5 6\n", 3},
      {"answer malformed", twoTriangles, split, "2\n3\n1 2 3\n", 3},
      {"test with a vertex outside 1 .. n", "2 1\n1 3\n", "1\n2\n1 2\n", "1\n2\n1 2\n", 3},
  };
  package::Scratch scratch;
  for (const auto& c : cases) {
    Judgement judgement = judge(scratch, c.input, c.output, c.answer);
    EXPECT_EQ(judgement.verdict, c.verdict) << c.what << ": " << judgement.reason;
  }
}

}  // namespace

// The package's generator gen-hub-partition: the same command line prints the
// same test, every mode prints its shape (exactly, where nothing is drawn),
// every output passes the validator, and bad command lines are refused.
namespace {

const char* const generator = "gen-hub-partition";

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

package::RunResult generate(const std::string& line) {
  return package::runProgram(generator, "", {.args = words(line)});
}

// The generator's output for a command line that must work.
std::string generated(const std::string& line) {
  package::RunResult result = generate(line);
  EXPECT_TRUE(result.exitedCleanly() && result.err.empty())
      << line << ": exit code " << result.exitCode << ", signal " << result.signal << ", stderr: " << result.err;
  return result.out;
}

Graph parsed(const std::string& text) {
  std::istringstream in(text);
  Graph graph;
  size_t m = 0;
  in >> graph.n >> m;
  graph.edges.resize(m);
  for (auto& [a, b] : graph.edges) in >> a >> b;
  return graph;
}

std::vector<int> degrees(const Graph& graph) {
  std::vector<int> degree(graph.n + 1, 0);
  for (auto [a, b] : graph.edges) {
    degree[a]++;
    degree[b]++;
  }
  return degree;
}

// Side 0 or 1 of every vertex by a breadth-first search from vertex 1, or
// nothing when some edge joins two vertices of one side (or the graph is not
// connected).
std::optional<std::vector<int>> twoSides(const Graph& graph) {
  std::vector<std::vector<int>> next(graph.n + 1);
  for (auto [a, b] : graph.edges) {
    next[a].push_back(b);
    next[b].push_back(a);
  }
  std::vector<int> side(graph.n + 1, -1);
  std::vector<int> queue = {1};
  side[1] = 0;
  for (size_t at = 0; at < queue.size(); at++) {
    for (int u : next[queue[at]]) {
      if (side[u] == side[queue[at]]) return std::nullopt;
      if (side[u] == -1) {
        side[u] = 1 - side[queue[at]];
        queue.push_back(u);
      }
    }
  }
  if (static_cast<int>(queue.size()) != graph.n) return std::nullopt;
  return side;
}

// A tree whose vertices of degree two or more form a path: a caterpillar
// (a path and a star are caterpillars too). The validator checks that the
// graph is connected, so n - 1 edges make it a tree.
bool isCaterpillar(const Graph& graph) {
  if (static_cast<int>(graph.edges.size()) != graph.n - 1) return false;
  std::vector<int> degree = degrees(graph);
  std::vector<int> inner(graph.n + 1, 0);  // degree among the inner vertices
  int vertices = 0, edges = 0;
  for (int v = 1; v <= graph.n; v++) vertices += degree[v] >= 2;
  for (auto [a, b] : graph.edges) {
    if (degree[a] < 2 || degree[b] < 2) continue;
    edges++;
    if (++inner[a] > 2 || ++inner[b] > 2) return false;
  }
  return vertices == 0 || edges == vertices - 1;
}

bool isPath(const Graph& graph) {
  std::vector<int> degree = degrees(graph);
  return static_cast<int>(graph.edges.size()) == graph.n - 1 &&
         std::all_of(degree.begin(), degree.end(), [](int d) { return d <= 2; });
}

int countOf(const std::vector<int>& degree, int value) {
  return static_cast<int>(std::count(degree.begin() + 1, degree.end(), value));
}

// Where nothing is drawn, natural labels and order give exact bytes.
TEST(HubPartitionGenerator, PrintsFixedShapesExactly) {
  const std::pair<const char*, const char*> cases[] = {
      {"mode=path n=1", "1 0\n"},
      {"mode=star n=1 extra=0", "1 0\n"},
      {"mode=path n=4 labels=natural order=natural", "4 3\n1 2\n2 3\n3 4\n"},
      {"mode=path n=4 labels=natural order=reversed", "4 3\n4 3\n3 2\n2 1\n"},
      {"mode=star n=4 labels=natural order=natural", "4 3\n1 2\n1 3\n1 4\n"},
      {"mode=broom n=6 handle=3 labels=natural order=natural", "6 5\n1 2\n2 3\n3 4\n3 5\n3 6\n"},
      {"mode=broom n=3 handle=1 labels=natural order=natural", "3 2\n1 2\n1 3\n"},
      {"mode=spider n=7 labels=natural order=natural", "7 6\n1 2\n2 3\n1 4\n4 5\n1 6\n6 7\n"},
      {"mode=spider n=6 leg=3 labels=natural order=natural", "6 5\n1 2\n2 3\n3 4\n1 5\n5 6\n"},
      {"mode=caterpillar n=3 spine=3 labels=natural order=natural", "3 2\n1 2\n2 3\n"},
      {"mode=random n=4 window=1 labels=natural order=natural", "4 3\n1 2\n2 3\n3 4\n"},
      {"mode=bipartite n=5 side=2 labels=natural order=natural", "5 6\n1 3\n1 4\n1 5\n2 3\n2 4\n2 5\n"},
      {"mode=bipartite n=3 side=2 labels=natural order=reversed", "3 2\n3 2\n3 1\n"},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(generated(line), expected) << line;
}

TEST(HubPartitionGenerator, SameCommandLineSameTestAnotherSeedAnotherTest) {
  const char* const lines[] = {
      "mode=random n=50",         "mode=path n=50",         "mode=star n=50",
      "mode=caterpillar n=50",    "mode=broom n=50",        "mode=spider n=50 leg=3",
      "mode=bipartite n=20",      "mode=random n=50 extra=40 labels=natural order=natural",
      "mode=mixed n=50",          "mode=wide n=50",
  };
  for (const char* line : lines) {
    std::string test = generated(line);
    EXPECT_EQ(generated(line), test) << line;
    EXPECT_NE(generated(std::string(line) + " 2"), test) << line;
  }
}

// Each mode's shape, checked on the output over a few seeds.
TEST(HubPartitionGenerator, ModesMakeTheirShapes) {
  struct Shape {
    const char* line;
    std::function<testing::AssertionResult(const Graph&)> holds;
  };
  auto check = [](bool ok, const char* what) {
    return ok ? testing::AssertionSuccess() : testing::AssertionFailure() << what;
  };
  const Shape shapes[] = {
      {"mode=path n=40", [&](const Graph& g) { return check(g.n == 40 && isPath(g), "not a path of 40"); }},
      {"mode=star n=40",
       [&](const Graph& g) { return check(g.edges.size() == 39 && countOf(degrees(g), 39) == 1, "not a star"); }},
      {"mode=random n=40 window=1", [&](const Graph& g) { return check(isPath(g), "window 1 is not a path"); }},
      // Natural labels: vertex i hangs from one of the 3 vertices before it.
      {"mode=random n=40 window=3 labels=natural order=natural",
       [&](const Graph& g) {
         bool ok = g.edges.size() == 39;
         for (int i = 2; ok && i <= 40; i++) {
           auto [parent, child] = g.edges[static_cast<size_t>(i - 2)];
           ok = child == i && parent >= std::max(1, i - 3) && parent < i;
         }
         return check(ok, "a vertex hangs from outside the window");
       }},
      {"mode=caterpillar n=40", [&](const Graph& g) { return check(isCaterpillar(g), "not a caterpillar"); }},
      {"mode=caterpillar n=40 spine=10 labels=natural order=natural",
       [&](const Graph& g) {
         bool ok = isCaterpillar(g);
         for (int i = 2; ok && i <= 40; i++) {
           auto [parent, child] = g.edges[static_cast<size_t>(i - 2)];
           ok = child == i && (i <= 10 ? parent == i - 1 : parent <= 10);
         }
         return check(ok, "legs not on the spine 1 .. 10");
       }},
      {"mode=broom n=40 handle=15",
       [&](const Graph& g) {
         std::vector<int> degree = degrees(g);
         return check(isCaterpillar(g) && countOf(degree, 26) == 1 && countOf(degree, 1) == 26,
                      "not a handle of 15 with 25 bristles");
       }},
      {"mode=spider n=40 leg=4",
       [&](const Graph& g) {
         std::vector<int> degree = degrees(g);
         return check(g.edges.size() == 39 && countOf(degree, 10) == 1 && countOf(degree, 1) == 10 &&
                          countOf(degree, 2) == 29,
                      "not 10 legs from one centre");
       }},
      {"mode=bipartite n=40 side=7",
       [&](const Graph& g) {
         auto side = twoSides(g);
         int first = side ? static_cast<int>(std::count(side->begin() + 1, side->end(), 0)) : 0;
         bool ok = side && (first == 7 || first == 33) && g.edges.size() == 7 * 33;
         return check(ok, "not the complete bipartite graph of sides 7 and 33");
       }},
      {"mode=path n=40 extra=25", [&](const Graph& g) { return check(g.edges.size() == 64, "not 39 + 25 edges"); }},
      {"mode=path n=10 extra=36", [&](const Graph& g) { return check(g.edges.size() == 45, "not complete"); }},
      {"mode=mixed n=12", [&](const Graph& g) { return check(g.n >= 1 && g.n <= 12, "n outside 1 .. 12"); }},
  };
  for (const Shape& shape : shapes) {
    for (int seed = 1; seed <= (PACKAGE_SANITIZE ? 2 : 5); seed++) {
      std::string line = std::string(shape.line) + " " + std::to_string(seed);
      std::string test = generated(line);
      package::RunResult valid = package::runProgram("hub-partition-validator", test);
      ASSERT_TRUE(valid.exitCode == 0 && valid.err.empty()) << line << ": " << valid.err;
      EXPECT_TRUE(shape.holds(parsed(test))) << line << ":\n" << shown(test);
    }
  }
}

// The canonical layout (checked by the validator, with the graph simple and
// connected) on many small tests of every mode and order, and at the bounds.
TEST(HubPartitionGenerator, TestsPassTheValidator) {
  std::vector<std::string> lines;
  for (int seed = 1; seed <= (PACKAGE_SANITIZE ? 30 : 120); seed++) {
    const char* order[] = {"order=shuffled", "order=natural", "order=reversed"};
    const char* labels[] = {"labels=shuffled", "labels=natural"};
    lines.push_back("mode=mixed n=15 " + std::string(order[seed % 3]) + " " + labels[seed / 3 % 2] + " " +
                    std::to_string(seed));
  }
  for (const char* line : {"mode=bipartite n=200000 side=2", "mode=random n=894 extra=398278",
                           "mode=path n=200000 extra=200001 labels=natural order=natural",
                           "mode=spider n=200000 leg=200000", "mode=broom n=200000 handle=1 order=reversed"}) {
    if (!PACKAGE_SANITIZE) lines.push_back(line);
  }
  for (const std::string& line : lines) {
    std::string test = generated(line);
    package::RunResult valid = package::runProgram("hub-partition-validator", test);
    EXPECT_TRUE(valid.exitCode == 0 && valid.err.empty()) << line << ": " << valid.err;
  }
}

// The package run's wide tests (seed words wide-1, wide-2, ...): valid, no
// larger than asked, and of every kind from a single vertex to a complete
// graph.
TEST(HubPartitionGenerator, WideModeReachesEveryKind) {
  struct Kind {
    const char* what;
    bool (*holds)(int n, long long m);
  };
  std::vector<Kind> wanted = {
      {"a single vertex", [](int n, long long) { return n == 1; }},
      {"a single edge", [](int n, long long) { return n == 2; }},
      {"the most vertices", [](int n, long long) { return n == 8; }},
      {"a tree", [](int n, long long m) { return n >= 4 && m == n - 1; }},
      {"a complete graph", [](int n, long long m) { return n >= 4 && m == n * (n - 1) / 2; }},
      {"neither", [](int n, long long m) { return m > n && m < n * (n - 1) / 2; }},
  };
  for (int seed = 1; seed <= 40; seed++) {
    std::string line = "mode=wide n=8 wide-" + std::to_string(seed);
    std::string test = generated(line);
    package::RunResult valid = package::runProgram("hub-partition-validator", test);
    ASSERT_TRUE(valid.exitCode == 0 && valid.err.empty()) << line << ": " << valid.err;
    Graph graph = parsed(test);
    EXPECT_LE(graph.n, 8) << line;
    long long m = static_cast<long long>(graph.edges.size());
    std::erase_if(wanted, [&](const Kind& kind) { return kind.holds(graph.n, m); });
  }
  EXPECT_TRUE(wanted.empty()) << "never drawn: " << wanted.front().what;
}

TEST(HubPartitionGenerator, RefusesBadCommandLines) {
  const char* const lines[] = {
      "",                                    // n is required
      "mode=random",                         // n is required
      "mode=tree n=5",                       // no such mode
      "n=0",                                 // too few vertices
      "n=200001",                            // too many vertices
      "n=five",                              // not a number
      "n=5 n=6",                             // given twice
      "n=5 seed=3",                          // no such option
      "mode=path n=5 window=2",              // another mode's option
      "mode=star n=5 leg=2",                 // another mode's option
      "mode=mixed n=5 side=2",               // mixed draws its own sizes
      "mode=wide n=5 extra=2",               // wide draws its own further edges
      "mode=wide n=5 order=natural",         // and its own order
      "mode=random n=5 window=0",            // empty window
      "mode=caterpillar n=5 spine=6",        // spine longer than the graph
      "mode=broom n=5 handle=0",             // no handle
      "mode=spider n=5 leg=0",               // legs of no vertex
      "mode=bipartite n=5 side=5",           // other side empty
      "mode=bipartite n=1",                  // one vertex has no two sides
      "mode=bipartite n=1300 side=650",      // 422500 edges
      "mode=path n=5 extra=7",               // 4 + 7 edges over 10 pairs
      "mode=path n=1000 extra=399002",       // 400001 edges
      "mode=path n=5 extra=-1",              // negative
      "mode=path n=5 labels=sorted",         // no such labelling
      "mode=path n=5 order=random",          // no such order
      "=5 n=5",                              // option without a name
  };
  for (const char* line : lines) {
    EXPECT_TRUE(package::refusedAsFailure(generate(line))) << "'" << line << "'";
  }
}

}  // namespace
