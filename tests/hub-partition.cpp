// Hub partition: exact splits on hand-made graphs, the checker's verdicts on
// valid and faulty answers, and the solution's splits on random, very deep
// and very large graphs, judged by the checker.
#include "run.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>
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
