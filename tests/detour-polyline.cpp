// Detour polyline: exact bytes of both programs, an exact check that their
// polylines have the ratio b : a on random tests, judged by the checker as
// well, the checker's own verdicts on valid, wrong and malformed answers, and
// the package's generator of the problem's tests.
#include "run.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using package::answers;

__extension__ typedef unsigned __int128 u128;

TEST(DetourPolyline, AnswersExactBytes) {
  struct Case {
    const char* input;
    const char* vertical;
    const char* horizontal;
  };
  const Case cases[] = {
      {"5 5", "2 0 0 1000000 1000000\n", "2\n0 0\n0 1\n"},
      {"1 3", "4 0 0 0 2 2 2 0 2\n", "4\n0 0\n2 0\n2 2\n2 0\n"},
      {"0 4", "4 0 0 0 0 4 0 0 0\n", "4\n0 0\n0 0\n0 4\n0 0\n"},
      {"0 1", "4 0 0 0 0 1 0 0 0\n", "4\n0 0\n0 0\n0 1\n0 0\n"},
      {"1 1", "2 0 0 1000000 1000000\n", "2\n0 0\n0 1\n"},
      {"1073741823 2147483647", "4 0 0 0 2147483646 1073741824 2147483646 0 2147483646\n",
       "4\n0 0\n2147483646 0\n2147483646 1073741824\n2147483646 0\n"},
      {"\n 2\t7 99\n", "4 0 0 0 4 5 4 0 4\n", "4\n0 0\n4 0\n4 5\n4 0\n"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(answers("detour-polyline-vertical", c.input, c.vertical));
    EXPECT_TRUE(answers("detour-polyline-horizontal", c.input, c.horizontal));
  }
}

struct Point {
  long long x, y;
};

// The points of an answer: k, then k pairs of integers, nothing else.
std::optional<std::vector<Point>> parse(const std::string& text) {
  std::istringstream in(text);
  long long k;
  if (!(in >> k) || k < 2) return std::nullopt;
  std::vector<Point> points(static_cast<size_t>(k));
  for (auto& p : points)
    if (!(in >> p.x >> p.y)) return std::nullopt;
  std::string rest;
  if (in >> rest) return std::nullopt;
  return points;
}

u128 squared(Point p, Point q) {
  long long dx = q.x - p.x, dy = q.y - p.y;
  return u128(dx < 0 ? -dx : dx) * u128(dx < 0 ? -dx : dx) + u128(dy < 0 ? -dy : dy) * u128(dy < 0 ? -dy : dy);
}

// The integer square root of s, or nothing when s is not a perfect square.
std::optional<u128> root(u128 s) {
  auto r = static_cast<u128>(std::sqrt(static_cast<long double>(s)));
  while (r * r > s) r--;
  while ((r + 1) * (r + 1) <= s) r++;
  if (r * r != s) return std::nullopt;
  return r;
}

// Exact check of length : distance = b : a, with squared lengths in integers.
// One segment has length equal to its distance, so it fits exactly when
// a = b. Longer polylines are judged when every segment has a whole length
// L; then a * L / b must be the distance, so the distance is whole too.
testing::AssertionResult hasRatio(const std::string& text, long long a, long long b) {
  auto points = parse(text);
  if (!points) return testing::AssertionFailure() << "not a polyline: " << package::visible(text);
  const auto& p = *points;
  u128 ends = squared(p.front(), p.back());
  if (p.size() == 2) {
    if (ends > 0 && a == b) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "one segment needs a = b and two distinct points";
  }
  u128 length = 0;
  for (size_t i = 1; i < p.size(); i++) {
    auto segment = root(squared(p[i - 1], p[i]));
    if (!segment) return testing::AssertionFailure() << "segment " << i << " has no whole length";
    length += *segment;
  }
  auto distance = root(ends);
  if (length > 0 && distance && length * u128(a) == *distance * u128(b)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "length and end distance are not as " << b << " : " << a << " in "
                                     << package::visible(text);
}

// Runs the checker on files in a scratch folder of its own.
class DetourPolylineChecker : public testing::Test {
 protected:
  // The checker's exit code for this test, output and reference answer.
  int verdict(const std::string& input, const std::string& output, const std::string& answer) const {
    auto result = package::runChecker("detour-polyline-checker", scratch, input, output, answer);
    EXPECT_EQ(result.signal, 0) << result.err;
    return result.exitCode;
  }

  package::Scratch scratch;
};

// A valid answer, drawn like the horizontal program's.
std::string validAnswer(long long a, long long b) {
  if (a == b) return "2 0 0 0 1\n";
  return "4 0 0 " + std::to_string(2 * a) + " 0 " + std::to_string(2 * a) + " " + std::to_string(b - a) + " " +
         std::to_string(2 * a) + " 0\n";
}

TEST_F(DetourPolylineChecker, JudgesAnswers) {
  struct Case {
    const char* what;
    std::string input;
    std::string output;
    int expected;
  };
  const Case cases[] = {
      {"vertical layout", "1 3", "4 0 0 0 2 2 2 0 2\n", 0},
      {"horizontal layout", "1 3", "4\n0 0\n2 0\n2 2\n2 0\n", 0},
      {"a = b, long diagonal", "5 5", "2 0 0 1000000 1000000\n", 0},
      {"a = b, any direction", "5 5", "2\n-3 4\n0 0\n", 0},
      {"a = b, straight on through several points", "2 2", "3 0 0 1 0 5 0", 0},
      {"slanted segments", "3 5", "3 0 0 3 4 6 0", 0},
      {"lengths that are not whole", "1 3", "4 0 0 1 1 2 2 1 1", 0},
      {"a = 0, closed polyline", "0 4", "4 0 0 0 0 4 0 0 0", 0},
      {"a = 0, closed away from the origin", "0 1", "3 5 5 6 6 5 5", 0},
      {"largest test", "1073741823 2147483647", "4 0 0 0 2147483646 1073741824 2147483646 0 2147483646", 0},
      {"extreme coordinates", "7 7", "2 -2147483648 -2147483648 2147483647 2147483647", 0},
      {"large, exact", "1000000000 1000000001", "4 0 0 2000000000 0 2000000000 1 2000000000 0", 0},
      {"large, off by 2 in 2e9", "1000000000 1000000001", "4 0 0 2000000000 0 2000000000 2 2000000000 0", 1},
      {"ratio 2 : 1 for 3 : 1", "1 3", "4 0 0 0 2 1 2 0 2", 1},
      {"a = b with a bend", "5 5", "3 0 0 1 0 1 1", 1},
      {"a = 0, open polyline", "0 4", "2 0 0 4 0", 1},
      {"a = 0, zero length", "0 1", "2 0 0 0 0", 1},
      {"a = b, zero length", "1 1", "3 1 1 1 1 1 1", 1},
      {"empty output", "1 3", "", 1},
      {"one point", "1 1", "1 0 0", 1},
      {"no points", "1 1", "0", 1},
      {"fewer points than k", "1 3", "4 0 0 0 2 2 2", 1},
      {"extra token", "1 3", "4 0 0 0 2 2 2 0 2 7", 1},
      {"coordinate not an integer", "1 1", "2 0 0 0.5 0", 1},
      {"coordinate with a plus sign", "1 1", "2 0 0 +1 0", 1},
      {"coordinate beyond 32 bits", "1 1", "2 0 0 2147483648 0", 1},
      {"count not a number", "1 3", "four 0 0 0 2 2 2 0 2", 1},
      {"count too large", "1 1", "100001 0 0", 1},
      {"test with a > b", "3 1", "2 0 0 0 1", 3},
      {"test with b = 0", "0 0", "2 0 0 0 1", 3},
      {"test with 2a beyond 32 bits", "1073741824 2147483647", "2 0 0 0 1", 3},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    long long a = 0, b = 0;
    in >> a >> b;
    EXPECT_EQ(verdict(c.input, c.output, validAnswer(a, b)), c.expected) << c.what;
  }
}

TEST_F(DetourPolylineChecker, FailsOnBrokenReferenceAnswer) {
  EXPECT_EQ(verdict("1 3", "4 0 0 0 2 2 2 0 2", "4 0 0 0 2 1 2 0 2"), 3);
  EXPECT_EQ(verdict("1 3", "4 0 0 0 2 2 2 0 2", "4 0 0"), 3);
}

// Random tests over the whole contract: tiny values where a = 0 and a = b
// are common, and values up to the 32-bit limit.
TEST_F(DetourPolylineChecker, BothProgramsGiveValidPolylinesOnRandomTests) {
  std::mt19937 rng(20261215);
  auto pick = [&](long long low, long long high) { return std::uniform_int_distribution<long long>(low, high)(rng); };
  for (int i = 0; i < 50; i++) {
    long long b = i % 2 ? pick(1, 6) : pick(1, INT_MAX);
    long long a = pick(0, std::min<long long>(b, INT_MAX / 2));
    if (i % 7 == 0) a = b = pick(1, INT_MAX / 2);
    std::string input = std::to_string(a) + " " + std::to_string(b) + "\n";
    for (const char* name : {"detour-polyline-vertical", "detour-polyline-horizontal"}) {
      auto result = package::runProgram(name, input);
      ASSERT_TRUE(result.exitedCleanly()) << name << " on " << input;
      ASSERT_TRUE(hasRatio(result.out, a, b)) << name << " on " << input;
      ASSERT_EQ(verdict(input, result.out, validAnswer(a, b)), 0) << name << " on " << input;
    }
  }
}

}  // namespace

// The package's generator gen-detour-polyline: the same command line prints
// the same test, every mode makes its structure, every test passes the
// validator and both programs solve it exactly, and bad command lines are
// refused.
namespace {

using package::RunResult;

struct Pair {
  long long a, b;
};

std::vector<std::string> withSeed(std::vector<std::string> args, const std::string& seed) {
  args.push_back(seed);
  return args;
}

RunResult generate(const std::vector<std::string>& args) {
  return package::runProgram("gen-detour-polyline", "", {.args = args});
}

// The test printed for `args`: one canonical line "a b" that the validator
// accepts and that both programs answer with a polyline of ratio b : a.
Pair generated(const std::vector<std::string>& args) {
  RunResult result = generate(args);
  EXPECT_TRUE(result.exitedCleanly()) << result.err;
  EXPECT_EQ(result.err, "");
  Pair p{};
  std::istringstream in(result.out);
  in >> p.a >> p.b;
  EXPECT_EQ(result.out, std::to_string(p.a) + " " + std::to_string(p.b) + "\n");
  RunResult validated = package::runProgram("detour-polyline-validator", result.out);
  EXPECT_EQ(validated.exitCode, 0) << result.out << validated.err;
  EXPECT_EQ(validated.err, "");
  for (const char* name : {"detour-polyline-vertical", "detour-polyline-horizontal"}) {
    RunResult answer = package::runProgram(name, result.out);
    EXPECT_TRUE(answer.exitedCleanly()) << name;
    EXPECT_TRUE(hasRatio(answer.out, p.a, p.b)) << name << " on " << result.out;
  }
  return p;
}

const int seeds = PACKAGE_SANITIZE ? 3 : 8;

TEST(DetourPolylineGenerator, SameCommandLineSameTestOtherSeedOtherTest) {
  const std::vector<std::vector<std::string>> commandLines = {
      {}, {"mode=gap", "gap=5"}, {"mode=sum", "sum=2147483648"}, {"mode=wide"}};
  for (const auto& args : commandLines) {
    RunResult first = generate(withSeed(args, "7"));
    ASSERT_TRUE(first.exitedCleanly()) << first.err;
    EXPECT_EQ(generate(withSeed(args, "7")).out, first.out);
    EXPECT_NE(generate(withSeed(args, "8")).out, first.out) << first.out;
  }
}

TEST(DetourPolylineGenerator, BitsModeBoundsB) {
  for (int bits : {1, 5, 31}) {
    for (int seed = 1; seed <= seeds; seed++) {
      Pair p = generated({"mode=bits", "bits=" + std::to_string(bits), std::to_string(seed)});
      EXPECT_LT(p.b, 1LL << bits);
    }
  }
}

TEST(DetourPolylineGenerator, GapModePlantsTheGap) {
  struct Case {
    long long gap, amax;
  };
  const Case cases[] = {{0, INT_MAX / 2}, {1, 10}, {7, 0}, {1000000, INT_MAX / 2}, {INT_MAX, INT_MAX / 2}};
  for (const auto& c : cases) {
    for (int seed = 1; seed <= seeds; seed++) {
      Pair p = generated({"mode=gap", "gap=" + std::to_string(c.gap), "amax=" + std::to_string(c.amax),
                          std::to_string(seed)});
      EXPECT_EQ(p.b - p.a, c.gap);
      EXPECT_LE(p.a, c.amax);
    }
  }
}

TEST(DetourPolylineGenerator, SumModePlantsTheSum) {
  for (long long sum : {1LL, 2147483647LL, 2147483648LL, 3221225470LL}) {
    for (int seed = 1; seed <= seeds; seed++) {
      Pair p = generated({"mode=sum", "sum=" + std::to_string(sum), std::to_string(seed)});
      EXPECT_EQ(p.a + p.b, sum);
    }
  }
}

// The package run's wide tests (seed words wide-1, wide-2, ...) take each
// value to its ends and meet every relation the format allows between them.
TEST(DetourPolylineGenerator, WideModeReachesEveryKind) {
  struct Kind {
    const char* what;
    bool (*holds)(const Pair&);
  };
  std::vector<Kind> wanted = {
      {"b = 1", [](const Pair& p) { return p.b == 1; }},
      {"a = 0 < b", [](const Pair& p) { return p.a == 0 && p.b > 1; }},
      {"a = b", [](const Pair& p) { return p.a == p.b && p.a > 1; }},
      {"b = a + 1", [](const Pair& p) { return p.b == p.a + 1 && p.a > 1; }},
      {"a = 2^30 - 1", [](const Pair& p) { return p.a == INT_MAX / 2; }},
      {"b = 2^31 - 1", [](const Pair& p) { return p.b == INT_MAX; }},
  };
  for (int seed = 1; seed <= 60 && !wanted.empty(); seed++) {
    Pair p = generated({"mode=wide", "wide-" + std::to_string(seed)});
    std::erase_if(wanted, [&](const Kind& kind) { return kind.holds(p); });
  }
  EXPECT_TRUE(wanted.empty()) << "never drawn: " << wanted.front().what;
}

TEST(DetourPolylineGenerator, RefusesBadCommandLines) {
  const std::vector<std::vector<std::string>> commandLines = {
      {"mode=circle"},
      {"bits=0"},
      {"bits=32"},
      {"mode=bits", "gap=3"},
      {"mode=wide", "bits=3"},
      {"mode=gap"},
      {"mode=gap", "gap=-1"},
      {"mode=gap", "gap=2147483648"},
      {"mode=gap", "gap=3", "amax=1073741824"},
      {"mode=gap", "gap=0", "amax=0"},  // a = b = 0 is no test
      {"mode=sum"},
      {"mode=sum", "sum=0"},
      {"mode=sum", "sum=3221225471"},
      {"size=3"},
      {"bits=3", "bits=4"},
  };
  for (const auto& args : commandLines) {
    std::string what;
    for (const auto& word : args) what += " " + word;
    EXPECT_TRUE(package::refusedAsFailure(generate(args))) << what;
  }
}

}  // namespace
