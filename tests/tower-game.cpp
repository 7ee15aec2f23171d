// Tower game: exact bytes of all three programs, including the multiples of 4
// on which the mod-4 program departs from the parity rule, and the package's
// generator of the problem's tests.
#include "run.h"

#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using package::answers;

struct Case {
  const char* input;
  const char* solve;  // also the line program's answer, which adds "\n"
  const char* mod4;
};

TEST(TowerGame, AnswersNamesExactly) {
  const Case cases[] = {
      {"1", "Tibbon", "Tibbon"},
      {"2", "Quelm", "Quelm"},
      {"4", "Quelm", "Tibbon"},
      {"0", "Quelm", "Tibbon"},
      {"-1", "Tibbon", "Tibbon"},
      {"-2", "Quelm", "Quelm"},
      {"2147483647", "Tibbon", "Tibbon"},
      {"6", "Quelm", "Quelm"},
      {"-3", "Tibbon", "Tibbon"},
      {"-4", "Quelm", "Tibbon"},
      {"-2147483648", "Quelm", "Tibbon"},
      {"2147483646", "Quelm", "Quelm"},
      {"\n\t 7\n", "Tibbon", "Tibbon"},
      {"8 1", "Quelm", "Tibbon"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(answers("tower-winner-solve", c.input, c.solve));
    EXPECT_TRUE(answers("tower-winner-line", c.input, std::string(c.solve) + "\n"));
    EXPECT_TRUE(answers("tower-winner-mod4", c.input, c.mod4));
  }
}

}  // namespace

// The package's generator gen-tower-game: the same command line prints the
// same test, every mode keeps to its range and residue, every test passes
// the validator, and bad command lines are refused.
namespace {

using package::RunResult;

std::vector<std::string> withSeed(std::vector<std::string> args, const std::string& seed) {
  args.push_back(seed);
  return args;
}

RunResult generate(const std::vector<std::string>& args) {
  return package::runProgram("gen-tower-game", "", {.args = args});
}

// The N printed for `args`: one canonical line the validator accepts, which
// the reference answers by N's parity.
long long generated(const std::vector<std::string>& args) {
  RunResult result = generate(args);
  EXPECT_TRUE(result.exitedCleanly()) << result.err;
  EXPECT_EQ(result.err, "");
  long long n = 0;
  std::istringstream(result.out) >> n;
  EXPECT_EQ(result.out, std::to_string(n) + "\n");
  RunResult validated = package::runProgram("tower-game-validator", result.out);
  EXPECT_EQ(validated.exitCode, 0) << result.out << validated.err;
  EXPECT_EQ(validated.err, "");
  EXPECT_TRUE(answers("tower-winner-solve", result.out, n % 2 != 0 ? "Tibbon" : "Quelm"));
  return n;
}

// The residue in 0 .. m - 1, whatever the sign of n.
long long residue(long long n, long long m) { return ((n % m) + m) % m; }

const int seeds = PACKAGE_SANITIZE ? 3 : 8;

TEST(TowerGameGenerator, SameCommandLineSameTestOtherSeedOtherTest) {
  const std::vector<std::vector<std::string>> commandLines = {{}, {"mode=bits"}, {"mode=wide"}, {"mod=4", "rest=3"}};
  for (const auto& args : commandLines) {
    RunResult first = generate(withSeed(args, "7"));
    ASSERT_TRUE(first.exitedCleanly()) << first.err;
    EXPECT_EQ(generate(withSeed(args, "7")).out, first.out);
    EXPECT_NE(generate(withSeed(args, "8")).out, first.out) << first.out;
  }
}

TEST(TowerGameGenerator, KeepsToRangeAndResidue) {
  struct Planted {
    std::vector<std::string> args;
    long long low, high, mod, rest;
  };
  const Planted cases[] = {
      {{"low=-20", "high=20"}, -20, 20, 1, 0},
      {{"low=-2147483648", "high=-1", "mod=4", "rest=0"}, INT_MIN, -1, 4, 0},
      {{"low=-2147483648", "high=-1", "mod=2", "rest=1"}, INT_MIN, -1, 2, 1},
      {{"low=0", "high=2147483647", "mod=4", "rest=2"}, 0, INT_MAX, 4, 2},
      {{"low=2147483640", "high=2147483647", "mod=8", "rest=7"}, 2147483640, INT_MAX, 8, 7},
      {{"mode=bits", "bits=0"}, -1, 0, 1, 0},
      {{"mode=bits", "bits=15", "mod=3", "rest=1"}, -32768, 32767, 3, 1},
      {{"mode=bits", "mod=2147483648", "rest=5"}, INT_MIN, INT_MAX, 2147483648LL, 5},
      {{"mode=wide", "mod=4", "rest=2"}, INT_MIN, INT_MAX, 4, 2},
  };
  for (const auto& c : cases) {
    for (int seed = 1; seed <= seeds; seed++) {
      long long n = generated(withSeed(c.args, std::to_string(seed)));
      EXPECT_TRUE(c.low <= n && n <= c.high) << n;
      EXPECT_EQ(residue(n, c.mod), c.rest) << n;
    }
  }
}

// Bit lengths are drawn evenly, so the small magnitudes that a uniform draw
// over 2^32 values would never give turn up too.
TEST(TowerGameGenerator, BitsModeReachesSmallAndLargeMagnitudes) {
  int small = 0, large = 0;
  for (int seed = 1; seed <= 4 * seeds; seed++) {
    long long n = generated({"mode=bits", "s" + std::to_string(seed)});
    small += n >= -65536 && n < 65536;
    large += n < -65536 || n >= 65536;
  }
  EXPECT_GT(small, 0);
  EXPECT_GT(large, 0);
}

// The package run's wide tests (seed words wide-1, wide-2, ...) take both
// ends of the range, zero and small values of either sign.
TEST(TowerGameGenerator, WideModeReachesEveryKind) {
  std::vector<long long> wanted = {INT_MIN, INT_MAX, 0, -1, 1};
  for (int seed = 1; seed <= 60 && !wanted.empty(); seed++) {
    long long n = generated({"mode=wide", "wide-" + std::to_string(seed)});
    std::erase(wanted, n);
  }
  EXPECT_TRUE(wanted.empty()) << "never drawn: " << wanted.front();
}

TEST(TowerGameGenerator, RefusesBadCommandLines) {
  const std::vector<std::vector<std::string>> commandLines = {
      {"mode=line"},
      {"low=2147483648"},
      {"low=5", "high=4"},
      {"mode=bits", "bits=32"},
      {"mode=bits", "low=3"},
      {"mode=wide", "bits=3"},
      {"mod=0"},
      {"mod=4", "rest=4"},
      {"mod=4", "rest=-1"},
      {"low=3", "high=3", "mod=4", "rest=0"},  // no such value in range
      {"size=3"},
      {"mod=2", "mod=4"},
  };
  for (const auto& args : commandLines) {
    std::string what;
    for (const auto& word : args) what += " " + word;
    EXPECT_TRUE(package::refusedAsFailure(generate(args))) << what;
  }
}

}  // namespace
