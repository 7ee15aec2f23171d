// Grouped cost: exact answers of all five programs on hand-made tests, and on
// random tests each program against its own formula and the reference against
// the cost definition, with the departures from the reference predicted; and
// the package's generator of the problem's tests.
#include "run.h"

#include <algorithm>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using package::answers;

const char* const programs[] = {"grouped-cost", "grouped-cost-bare", "grouped-cost-batch-only",
                                "grouped-cost-unit-only", "grouped-cost-unit-tail"};

struct Case {
  const char* what;
  std::string input;
  std::string expected[5];  // one per program, in the order of `programs`
};

// Every program but the bare one ends its number with a line end.
std::string bytes(int program, long long value) {
  return std::to_string(value) + (program == 1 ? "" : "\n");
}

void expectAnswers(const Case& c) {
  for (int p = 0; p < 5; p++) EXPECT_TRUE(answers(programs[p], c.input, c.expected[p])) << c.what;
}

TEST(GroupedCost, AnswersWorkedTable) {
  const Case cases[] = {
      {"C below K*D, tail r*D below C", "10 3 5 2", {"27\n", "27", "27\n", "30\n", "27\n"}},
      {"K*D below C: full groups cost K*D", "10 3 7 2", {"30\n", "30", "33\n", "30\n", "30\n"}},
      {"tail r*D above C", "11 4 5 3", {"26\n", "26", "26\n", "44\n", "30\n"}},
      {"N below K: only the last group", "3 5 4 2", {"7\n", "7", "7\n", "9\n", "9\n"}},
      {"N a multiple of K: no last group", "12 4 5 3", {"27\n", "27", "27\n", "48\n", "27\n"}},
      {"no units", "0 4 5 3", {"0\n", "0", "0\n", "0\n", "0\n"}},
      {"any whitespace, later tokens ignored", "\n10\t3\r\n 7  2 99", {"30\n", "30", "33\n", "30\n", "30\n"}},
      {"answer beyond 32 bits", "1000000000000 1 1000000 1000000",
       {"1000001000000000000\n", "1000001000000000000", "1000001000000000000\n",
        "1000001000000000000\n", "1000001000000000000\n"}},
  };
  for (const auto& c : cases) expectAnswers(c);
}

// Inputs outside the usual domain, where each program still evaluates its own
// formula with truncating division and 64-bit wrapping arithmetic.
TEST(GroupedCost, EvaluatesFormulasWithNegativesAndWrapping) {
  const Case cases[] = {
      // q = -2, r = -1 (truncation toward zero, not floor).
      {"negative N", "-7 3 4 2", {"-17\n", "-17", "-17\n", "-21\n", "-17\n"}},
      // G = K*D = -1 < C: the reference charges the empty last group G, the
      // bare program caps it by C only, so it departs here.
      {"negative D", "0 1 5 -1", {"-1\n", "0", "0\n", "-1\n", "0\n"}},
      // K*D = 2^64 wraps to 0, so G = 0.
      {"K*D wraps to 0", "8589934593 4294967296 5 4294967296",
       {"8589934593\n", "8589934598", "8589934608\n", "8589934593\n", "12884901889\n"}},
      // N + q*G = 2 * (2^63 - 1) wraps to -2; unit-only adds 6N, -6.
      {"the sum wraps", "9223372036854775807 1 1 5", {"-2\n", "-2", "-2\n", "-6\n", "-2\n"}},
  };
  for (const auto& c : cases) expectAnswers(c);
}

struct Values {
  long long n, k, c, d;
};

// The cost by the problem's definition: q full groups of K units and one
// last group of the remaining units, each the smaller of C and its size times
// D, plus one per unit.
long long definition(const Values& t) {
  auto group = [&](long long size) { return std::min(t.c, size * t.d); };
  long long full = t.n / t.k, last = t.n - full * t.k;
  return t.n + full * group(t.k) + (last > 0 ? group(last) : 0);
}

// Each program's formula, in the order of `programs`.
long long formula(int program, const Values& t) {
  long long q = t.n / t.k, r = t.n % t.k, kd = t.k * t.d, rd = r * t.d;
  switch (program) {
    case 0: return t.n + q * std::min(t.c, kd) + std::min(rd, std::min(t.c, kd));
    case 1: return t.n + q * std::min(kd, t.c) + std::min(rd, t.c);
    case 2: return t.n + q * t.c + std::min(rd, t.c);
    case 3: return t.n + q * kd + std::min(rd, kd);
    default: return t.n + q * std::min(t.c, kd) + rd;
  }
}

// Whether a program's value differs from the reference's, by the departure
// rules for N >= 0, K >= 1, C >= 0, D >= 0.
bool departs(int program, const Values& t) {
  long long q = t.n / t.k, r = t.n % t.k, kd = t.k * t.d, rd = r * t.d;
  switch (program) {
    case 0:
    case 1: return false;
    case 2: return q >= 1 && kd < t.c;
    case 3: return (q >= 1 && t.c < kd) || t.c < rd;
    default: return rd > t.c;
  }
}

// Mostly small values, so that every comparison falls either way often, and
// some large ones whose products stay below 2^63 (q * C < 10^7 * 10^11).
Values randomTest(std::mt19937_64& rng) {
  auto pick = [&](long long low, long long high) { return std::uniform_int_distribution<long long>(low, high)(rng); };
  if (pick(0, 4) == 0) return {pick(0, 1000000000000LL), pick(100000, 1000000), pick(0, 100000000000LL), pick(0, 1000000)};
  return {pick(0, 60), pick(1, 12), pick(0, 40), pick(0, 8)};
}

TEST(GroupedCost, MatchesDefinitionFormulasAndDepartureRules) {
  std::mt19937_64 rng(20261215);
  std::vector<int> departures(5);
  for (int i = 0; i < 60; i++) {
    Values t = randomTest(rng);
    std::string input = std::to_string(t.n) + " " + std::to_string(t.k) + " " + std::to_string(t.c) + " " +
                        std::to_string(t.d) + "\n";
    long long reference = definition(t);
    ASSERT_EQ(formula(0, t), reference) << input;
    for (int p = 0; p < 5; p++) {
      long long value = formula(p, t);
      ASSERT_EQ(value != reference, departs(p, t)) << programs[p] << " on " << input;
      departures[p] += value != reference;
      ASSERT_TRUE(answers(programs[p], input, bytes(p, value))) << "random test " << i;
    }
  }
  // The draw must reach every departure of the alternatives.
  for (int p = 2; p < 5; p++) EXPECT_GT(departures[p], 5) << programs[p];
}

}  // namespace

// The package's generator gen-grouped-cost: the same command line prints the
// same test, every mode makes its structure, every test passes the validator,
// and bad command lines are refused.
namespace {

using package::RunResult;

__extension__ typedef __int128 wide;

const long long largest = std::numeric_limits<long long>::max();

std::vector<std::string> withSeed(std::vector<std::string> args, const std::string& seed) {
  args.push_back(seed);
  return args;
}

RunResult generate(const std::vector<std::string>& args) {
  return package::runProgram("gen-grouped-cost", "", {.args = args});
}

// The test the generator prints for `args`, which must be one line
// "N K C D" in canonical form that the validator accepts.
Values generated(const std::vector<std::string>& args) {
  RunResult result = generate(args);
  EXPECT_TRUE(result.exitedCleanly()) << result.err;
  EXPECT_EQ(result.err, "");
  Values t{};
  std::istringstream in(result.out);
  in >> t.n >> t.k >> t.c >> t.d;
  EXPECT_EQ(result.out, std::to_string(t.n) + " " + std::to_string(t.k) + " " + std::to_string(t.c) + " " +
                            std::to_string(t.d) + "\n");
  RunResult validated = package::runProgram("grouped-cost-validator", result.out);
  EXPECT_EQ(validated.exitCode, 0) << result.out << validated.err;
  EXPECT_EQ(validated.err, "");
  return t;
}

// The total by the definition in 128-bit arithmetic, where nothing overflows.
wide exactTotal(const Values& t) {
  auto group = [&](wide size) { return std::min<wide>(t.c, size * t.d); };
  wide full = t.n / t.k, last = t.n % t.k;
  return wide(t.n) + full * group(t.k) + (last > 0 ? group(last) : 0);
}

const int seeds = PACKAGE_SANITIZE ? 4 : 12;

TEST(GroupedCostGenerator, SameCommandLineSameTestOtherSeedOtherTest) {
  const std::vector<std::vector<std::string>> commandLines = {
      {}, {"mode=bits"}, {"mode=groups", "q=2147483648"}, {"mode=limit", "slack=3"}, {"mode=wide"}};
  for (const auto& args : commandLines) {
    RunResult first = generate(withSeed(args, "7"));
    ASSERT_TRUE(first.exitedCleanly()) << first.err;
    EXPECT_EQ(generate(withSeed(args, "7")).out, first.out);
    EXPECT_NE(generate(withSeed(args, "8")).out, first.out) << first.out;
  }
}

TEST(GroupedCostGenerator, RandomModeStaysWithinItsBounds) {
  for (int seed = 1; seed <= seeds; seed++) {
    Values t = generated({"n=30", "k=4", "c=9", "d=2", std::to_string(seed)});
    EXPECT_TRUE(t.n <= 30 && 1 <= t.k && t.k <= 4 && t.c <= 9 && t.d <= 2);
  }
}

TEST(GroupedCostGenerator, BitsModeBoundsEveryLength) {
  for (int bits : {1, 20, 63}) {
    wide limit = wide(1) << bits;
    for (int seed = 1; seed <= seeds; seed++) {
      Values t = generated({"mode=bits", "bits=" + std::to_string(bits), std::to_string(seed)});
      EXPECT_LT(t.n / t.k, limit);
      EXPECT_LT(t.k, limit);
      EXPECT_LT(t.c, limit);
      EXPECT_LT(t.d, limit);
      EXPECT_LE(exactTotal(t), largest);
    }
  }
}

TEST(GroupedCostGenerator, GroupsModePlantsCountRestAndPrice) {
  for (long long q : {0LL, 7LL, 2147483648LL, 9007199254740993LL, largest}) {
    for (const char* rest : {"zero", "last", "random"}) {
      for (const char* price : {"fixed", "unit"}) {
        std::vector<std::string> args = {"mode=groups", "q=" + std::to_string(q), "k=50", std::string("rest=") + rest,
                                         std::string("price=") + price, "1"};
        std::string what = "gen-grouped-cost mode=groups q=" + std::to_string(q) + " rest=" + rest + " price=" + price;
        Values t = generated(args);
        EXPECT_EQ(t.n / t.k, q) << what;
        EXPECT_LE(t.k, 50) << what;
        if (rest == std::string("zero")) {
          EXPECT_EQ(t.n % t.k, 0) << what;
        } else if (rest == std::string("last")) {
          EXPECT_EQ(t.n % t.k, t.k - 1) << what;
        }
        wide kd = wide(t.k) * t.d;
        if (price == std::string("fixed")) {
          EXPECT_LT(wide(t.c), kd) << what;
        } else {
          EXPECT_LT(kd, wide(t.c)) << what;
        }
      }
    }
  }
}

TEST(GroupedCostGenerator, LimitModeHitsItsTotalExactly) {
  for (long long slack : {0LL, 1LL, 1000000LL, largest}) {
    for (int seed = 1; seed <= seeds / 2; seed++) {
      Values t = generated({"mode=limit", "slack=" + std::to_string(slack), std::to_string(seed)});
      EXPECT_EQ(exactTotal(t), wide(largest - slack)) << "slack " << slack << ", seed " << seed;
    }
  }
}

// The stress settings' tests reach every magnitude; on them the reference
// prints exactly the total of the definition.
TEST(GroupedCostGenerator, ReferenceMatchesExactTotalOnBitsTests) {
  for (int seed = 1; seed <= 3 * seeds; seed++) {
    RunResult test = generate({"mode=bits", "r" + std::to_string(seed)});
    ASSERT_TRUE(test.exitedCleanly()) << test.err;
    std::istringstream in(test.out);
    Values t{};
    in >> t.n >> t.k >> t.c >> t.d;
    wide total = exactTotal(t);
    ASSERT_LE(total, largest) << test.out;
    EXPECT_TRUE(answers("grouped-cost", test.out, std::to_string((long long)total) + "\n"));
  }
}

// The package run's wide tests (seed words wide-1, wide-2, ...) take each
// value to its ends, the total to 2^63 - 1, and the prices to their ties.
TEST(GroupedCostGenerator, WideModeReachesEveryKind) {
  struct Kind {
    const char* what;
    bool (*holds)(const Values&);
  };
  std::vector<Kind> wanted = {
      {"N = 0", [](const Values& t) { return t.n == 0; }},
      {"N = 2^63 - 1", [](const Values& t) { return t.n == largest; }},
      {"K = 1", [](const Values& t) { return t.k == 1; }},
      {"K = 2^63 - 1", [](const Values& t) { return t.k == largest; }},
      {"no rest, N > 0", [](const Values& t) { return t.n > 0 && t.n % t.k == 0; }},
      {"the longest rest", [](const Values& t) { return t.k > 1 && t.n % t.k == t.k - 1; }},
      {"C = 0", [](const Values& t) { return t.c == 0; }},
      {"D = 0", [](const Values& t) { return t.d == 0; }},
      {"C = 2^63 - 1", [](const Values& t) { return t.c == largest; }},
      {"C = K * D > 0", [](const Values& t) { return t.c > 0 && wide(t.k) * t.d == t.c; }},
      {"C = r * D > 0", [](const Values& t) { return t.c > 0 && wide(t.n % t.k) * t.d == t.c; }},
      {"K * D = 2^63 - 1", [](const Values& t) { return wide(t.k) * t.d == largest; }},
      {"the total 2^63 - 1", [](const Values& t) { return exactTotal(t) == largest; }},
  };
  for (int seed = 1; seed <= 120 && !wanted.empty(); seed++) {
    Values t = generated({"mode=wide", "wide-" + std::to_string(seed)});
    EXPECT_LE(exactTotal(t), largest);
    std::erase_if(wanted, [&](const Kind& kind) { return kind.holds(t); });
  }
  EXPECT_TRUE(wanted.empty()) << "never drawn: " << wanted.front().what;
}

TEST(GroupedCostGenerator, RefusesBadCommandLines) {
  const std::vector<std::vector<std::string>> commandLines = {
      {"mode=square"},
      {"n=-1"},
      {"k=0"},
      {"c=x"},
      {"n=1", "n=2"},
      {"=5"},
      {"size=3"},
      {"mode=bits", "bits=0"},
      {"mode=bits", "bits=64"},
      {"mode=bits", "n=5"},
      {"mode=wide", "bits=5"},
      {"mode=groups"},
      {"mode=groups", "q=-1"},
      {"mode=groups", "q=5", "rest=middle"},
      {"mode=groups", "q=5", "price=free"},
      {"mode=limit", "slack=-1"},
      {"mode=limit", "slack=9223372036854775808"},
      // Bounds whose draws nearly never fit in 64 bits.
      {"n=9223372036854775807", "k=2", "c=9223372036854775807", "d=9223372036854775807"},
  };
  for (const auto& args : commandLines) {
    std::string what;
    for (const auto& word : args) what += " " + word;
    EXPECT_TRUE(package::refusedAsFailure(generate(args))) << what;
  }
}

}  // namespace
