// Convex position witness: exact answers of both solutions on hand-made tests,
// the checker's verdicts on valid and invalid answers, and both solutions on
// random small point sets judged by a brute-force oracle and by the checker.
#include "run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using package::answers;

using Point = std::pair<long long, long long>;

std::string text(const std::vector<Point>& points) {
  std::ostringstream out;
  out << points.size() << "\n";
  for (const auto& [x, y] : points) out << x << " " << y << "\n";
  return out.str();
}

// ---------------------------------------------------------------------------
// Hand-made tests, one column per solution. The reference ends every line;
// the second solution writes no final line end.

struct Case {
  const char* what;
  std::string input;
  const char* scan;  // nullptr: the input is only meant for the second solution
  const char* dedup;
};

// n points (x, x^2), x = 0 .. n-1: all in convex position, sorted order is
// input order.
std::string parabola(int n) {
  std::vector<Point> points;
  for (long long x = 0; x < n; x++) points.push_back({x, x * x});
  return text(points);
}

TEST(ConvexWitnessSolutions, AnswerHandMadeTests) {
  const Case cases[] = {
      {"square, pivot first", "4 0 0 1 0 1 1 0 1", "2\n1 3\n", "2\n1 3"},
      {"square, pivot last", "4 1 1 0 1 1 0 0 0", "2\n4 1\n", "2\n4 1"},
      {"square, pivot third", "4 1 0 0 1 0 0 1 1", "2\n3 4\n", "2\n3 4"},
      {"square and centre", "5 0 0 2 0 1 1 2 2 0 2", "1\n3\n", "1\n3"},
      {"midpoint of the side on the first ray", "5 0 0 2 0 2 2 0 2 1 0", "1\n5\n", "1\n5"},
      {"midpoint of the side on the last ray", "5 0 1 0 0 2 0 2 2 0 2", "1\n1\n", "1\n1"},
      {"midpoint of the top side", "5 0 0 2 0 2 2 0 2 1 2", "1\n5\n", "1\n5"},
      {"collinear on the first ray", "4 0 0 1 0 2 0 0 1", "1\n2\n", "1\n2"},
      {"collinear on the last ray", "4 0 0 2 0 1 1 2 2", "1\n3\n", "1\n3"},
      {"repeated corner", "4 0 0 1 0 0 1 1 0", "1\n2\n", "1\n4"},
      {"repeat after a smaller non-corner", "5 0 0 1 1 2 0 0 2 2 0", "1\n2\n", "1\n5"},
      {"repeated pivot", "4 0 0 3 0 0 0 0 3", "1\n3\n", "1\n3"},
      {"pivot is the lowest of the leftmost", "3 0 3 0 0 4 1", "2\n2 1\n", "2\n2 1"},
      {"leftmost column collinear", "4 0 5 0 0 0 2 3 1", "1\n3\n", "1\n3"},
      {"all collinear", "4 2 2 0 0 3 3 1 1", "1\n1\n", "1\n1"},
      {"all on one vertical line", "3 0 3 0 1 0 2", "1\n3\n", "1\n3"},
      {"all the same point", "3 7 7 7 7 7 7", "1\n2\n", "1\n2"},
      {"triangle", "3 0 0 5 1 2 7", "2\n1 3\n", "2\n1 3"},
      {"negative coordinates", "4 -5 -5 -1 -9 3 -2 -2 -4", "1\n4\n", "1\n4"},
      {"coordinates near 1e9", "4 -1000000000 -1000000000 1000000000 -1000000000 1000000000 1000000000 0 0",
       "1\n4\n", "1\n4"},
      // Distances from the pivot fit in 64 bits, but products in the turn
      // test wrap; the turn values themselves come out exact.
      {"turn products wrap, all corners", "4 2645274425 -830433516 9717250 1574797754 454388843 2904015009 0 0",
       "2\n4 3\n", "2\n4 3"},
      {"turn products wrap, one inside",
       "4 1917047932 -2200958830 840593089 2865763417 0 0 1564436942 -991890504", "1\n4\n", "1\n4"},
      {"any whitespace separates", "4\n0\t0\r\n1 0\n\n1 1   0 1\n", "2\n1 3\n", "2\n1 3"},
      {"tokens after the points are ignored", "3 0 0 5 1 2 7 9 9", "2\n1 3\n", "2\n1 3"},
      {"repeat answered before the input ends", "4 0 0 1 1 0 0", nullptr, "1\n3"},
      {"the full 100010 points", parabola(100010), "2\n1 3\n", "2\n1 3"},
  };
  for (const auto& c : cases) {
    if (c.scan) {
      EXPECT_TRUE(answers("convex-witness-scan", c.input, c.scan)) << c.what;
    }
    EXPECT_TRUE(answers("convex-witness-dedup", c.input, c.dedup)) << c.what;
  }
}

// ---------------------------------------------------------------------------
// The checker, run on files in a scratch folder.

// The checker's exit code; its reason goes to `reason`.
int judge(const package::Scratch& files, const std::string& input, const std::string& output,
          const std::string& answer, std::string* reason = nullptr) {
  auto result = package::runChecker("convex-witness-checker", files, input, output, answer);
  if (reason) *reason = result.err;
  return result.signal ? -result.signal : result.exitCode;
}

struct Verdict {
  const char* what;
  std::string input;
  std::string output;
  int exitCode;
};

constexpr const char* square = "4 0 0 1 0 1 1 0 1";
constexpr const char* squareAndCentre = "5 0 0 2 0 1 1 2 2 0 2";
constexpr const char* repeatedCorner = "4 0 0 1 0 0 1 1 0";
constexpr const char* collinear = "4 0 0 1 1 2 2 3 3";
constexpr const char* triangle = "3 0 0 5 1 2 7";
constexpr const char* pentagon = "5 0 0 2 -1 4 0 3 3 1 3";
constexpr const char* hexagon = "6 0 0 2 -1 4 0 4 2 2 3 0 2";
// The fourth point lies 1 below or above the diagonal of a 10^18 square: the
// cross products that decide it are far outside 64 bits.
constexpr const char* hugeInside = "4 0 0 1000000000000000000 0 1000000000000000000 1000000000000000000 "
                                   "500000000000000000 499999999999999999";
constexpr const char* hugeCorner = "4 0 0 1000000000000000000 0 1000000000000000000 1000000000000000000 "
                                   "500000000000000000 500000000000000001";

TEST(ConvexWitnessChecker, JudgesValidAndInvalidAnswers) {
  const Verdict cases[] = {
      {"square: diagonal", square, "2\n1 3\n", 0},
      {"square: diagonal backwards", square, "2\n3 1", 0},
      {"square: other diagonal", square, "2 2 4", 0},
      {"square: adjacent corners", square, "2\n1 2\n", 1},
      {"square: one corner twice", square, "2\n1 1\n", 1},
      {"square: a corner named as inside", square, "1\n1\n", 1},
      {"centre named", squareAndCentre, "1\n3\n", 0},
      {"corner named as inside", squareAndCentre, "1\n5\n", 1},
      {"two corners while the centre is inside", squareAndCentre, "2\n1 4\n", 1},
      {"earlier copy of a repeated corner", repeatedCorner, "1\n2", 0},
      {"later copy of a repeated corner", repeatedCorner, "1\n4", 0},
      {"unrepeated corner beside a repeat", repeatedCorner, "1\n3", 1},
      {"collinear: middle point", collinear, "1\n2\n", 0},
      {"collinear: other middle point", collinear, "1\n3\n", 0},
      {"collinear: end point", collinear, "1\n4\n", 1},
      {"collinear: two corners", collinear, "2\n1 3\n", 1},
      {"every copy of one point", "3 7 7 7 7 7 7", "1\n3\n", 0},
      {"triangle: any two corners", triangle, "2\n2 3\n", 0},
      {"triangle: any two corners, backwards", triangle, "2\n3 1\n", 0},
      {"triangle: one corner twice", triangle, "2\n2 2\n", 1},
      {"triangle: corner named as inside", triangle, "1\n2\n", 1},
      {"pentagon: two steps", pentagon, "2\n1 3\n", 0},
      {"pentagon: two steps the other way", pentagon, "2\n1 4\n", 0},
      {"pentagon: adjacent", pentagon, "2\n1 5\n", 1},
      {"hexagon: two steps", hexagon, "2\n5 1\n", 0},
      {"hexagon: three steps", hexagon, "2\n1 4\n", 1},
      {"huge: point inside", hugeInside, "1\n4\n", 0},
      {"huge: two corners while a point is inside", hugeInside, "2\n1 3\n", 1},
      {"huge: all corners", hugeCorner, "2\n1 3\n", 0},
      {"huge: corner named as inside", hugeCorner, "1\n4\n", 1},
      {"empty output", square, "", 1},
      {"blank output", square, " \n", 1},
      {"count without numbers", squareAndCentre, "1\n", 1},
      {"one number for two", square, "2\n1\n", 1},
      {"extra token", squareAndCentre, "1\n3\n4\n", 1},
      {"count 0", squareAndCentre, "0\n", 1},
      {"count 3", square, "3\n1 2 3\n", 1},
      {"number 0", squareAndCentre, "1\n0\n", 1},
      {"number n + 1", squareAndCentre, "1\n6\n", 1},
      {"negative number", squareAndCentre, "1\n-3\n", 1},
      {"leading zero", squareAndCentre, "1\n03\n", 1},
      {"plus sign", squareAndCentre, "+1\n3\n", 1},
      {"not a number", squareAndCentre, "1\nthree\n", 1},
      {"fraction", squareAndCentre, "1\n3.0\n", 1},
      {"huge number", squareAndCentre, "1\n99999999999999999999\n", 1},
      {"input with n = 2", "2 0 0 1 1", "1\n1\n", 3},
      {"input cut short", "4 0 0 1 0 1", "1\n1\n", 3},
      {"input coordinate beyond 10^18", "3 0 0 1 1 2000000000000000000 0", "1\n2\n", 3},
  };
  package::Scratch files;
  for (const auto& c : cases) {
    std::string reason;
    // The reference answer must not matter: always give the one for the
    // square, which names neither a centre nor a copy.
    EXPECT_EQ(judge(files, c.input, c.output, "2\n1 3\n", &reason), c.exitCode)
        << c.what << "\ninput: " << c.input << "\noutput: " << package::visible(c.output) << "\n"
        << reason;
  }
}

// ---------------------------------------------------------------------------
// Random point sets, judged by brute force: a point is no corner when it
// repeats another point or lies in a closed triangle or on a segment of
// three or two other points.

long long cross(Point o, Point a, Point b) {
  return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
}

bool onSegment(Point p, Point a, Point b) {
  return cross(a, b, p) == 0 && std::min(a.first, b.first) <= p.first && p.first <= std::max(a.first, b.first) &&
         std::min(a.second, b.second) <= p.second && p.second <= std::max(a.second, b.second);
}

bool inTriangle(Point p, Point a, Point b, Point c) {
  long long s = cross(a, b, p), t = cross(b, c, p), u = cross(c, a, p);
  return (s >= 0 && t >= 0 && u >= 0) || (s <= 0 && t <= 0 && u <= 0);
}

bool isCorner(const std::vector<Point>& points, size_t i) {
  Point p = points[i];
  std::vector<Point> others;
  for (size_t j = 0; j < points.size(); j++) {
    if (j == i) continue;
    if (points[j] == p) return false;
    others.push_back(points[j]);
  }
  size_t m = others.size();
  for (size_t a = 0; a < m; a++)
    for (size_t b = a + 1; b < m; b++) {
      if (onSegment(p, others[a], others[b])) return false;
      for (size_t c = b + 1; c < m; c++)
        if (cross(others[a], others[b], others[c]) != 0 && inTriangle(p, others[a], others[b], others[c]))
          return false;
    }
  return true;
}

// A parsed answer: the count and the 1-based numbers.
struct Named {
  std::vector<long long> numbers;
  bool operator==(const Named&) const = default;
};

// Whether `named` is a witness: one non-corner, or, when all are corners,
// two corners with exactly one point strictly on one side of their line.
bool isWitness(const std::vector<Point>& points, const Named& named) {
  long long n = (long long)points.size();
  for (long long j : named.numbers)
    if (j < 1 || j > n) return false;
  if (named.numbers.size() == 1) return !isCorner(points, size_t(named.numbers[0] - 1));
  if (named.numbers.size() != 2) return false;
  for (size_t i = 0; i < points.size(); i++)
    if (!isCorner(points, i)) return false;
  Point a = points[size_t(named.numbers[0] - 1)], b = points[size_t(named.numbers[1] - 1)];
  if (a == b) return false;
  int left = 0, right = 0;
  for (const Point& p : points) {
    long long c = cross(a, b, p);
    left += c > 0;
    right += c < 0;
  }
  return left == 1 || right == 1;
}

// Parses "1\nj" or "2\na b", followed by `end`, and nothing else.
std::optional<Named> parse(const std::string& out, const std::string& end) {
  std::istringstream in(out);
  long long count = 0;
  Named named;
  if (!(in >> count) || (count != 1 && count != 2)) return std::nullopt;
  named.numbers.resize(size_t(count));
  for (auto& j : named.numbers)
    if (!(in >> j)) return std::nullopt;
  std::string exact = std::to_string(count) + "\n" + std::to_string(named.numbers[0]);
  if (count == 2) exact += " " + std::to_string(named.numbers[1]);
  if (out != exact + end) return std::nullopt;
  return named;
}

std::string format(const Named& named) {
  std::string out = std::to_string(named.numbers.size()) + "\n" + std::to_string(named.numbers[0]);
  if (named.numbers.size() == 2) out += " " + std::to_string(named.numbers[1]);
  return out + "\n";
}

// The later copy of the first point whose coordinates were seen before.
std::optional<long long> firstRepeat(const std::vector<Point>& points) {
  std::set<Point> seen;
  for (size_t i = 0; i < points.size(); i++)
    if (!seen.insert(points[i]).second) return (long long)i + 1;
  return std::nullopt;
}

// n from 3 to 9 on a 7 x 7 grid, so collinear and repeated points are
// common; `large` stretches the grid to +-10^9 and sometimes moves a
// coordinate by 1, which keeps near-collinear triples about.
std::vector<Point> randomPoints(std::mt19937& rng, bool large) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  auto coordinate = [&]() -> long long {
    long long k = pick(-3, 3);
    if (!large) return k;
    long long v = k * 333333333;
    if (pick(0, 3) == 0) v += k > 0 ? -1 : 1;
    return v;
  };
  std::vector<Point> points(size_t(pick(3, 9)));
  for (auto& p : points) p = {coordinate(), coordinate()};
  return points;
}

// A random candidate answer for the checker: mostly well formed, right or
// wrong as it happens.
Named randomAnswer(std::mt19937& rng, long long n) {
  auto pick = [&](long long low, long long high) { return std::uniform_int_distribution<long long>(low, high)(rng); };
  Named named;
  named.numbers.resize(size_t(pick(1, 2)));
  for (auto& j : named.numbers) j = pick(1, n);
  return named;
}

void checkRandomTests(unsigned seed, int count, bool large) {
  std::mt19937 rng(seed);
  package::Scratch files;
  for (int i = 0; i < count; i++) {
    std::vector<Point> points = randomPoints(rng, large);
    std::string input = text(points);
    SCOPED_TRACE("random test " + std::to_string(i) + ", input:\n" + input);

    auto scan = package::runProgram("convex-witness-scan", input);
    auto dedup = package::runProgram("convex-witness-dedup", input);
    ASSERT_TRUE(scan.exitedCleanly());
    ASSERT_TRUE(dedup.exitedCleanly());
    auto scanNamed = parse(scan.out, "\n");
    auto dedupNamed = parse(dedup.out, "");
    ASSERT_TRUE(scanNamed) << package::visible(scan.out);
    ASSERT_TRUE(dedupNamed) << package::visible(dedup.out);
    ASSERT_TRUE(isWitness(points, *scanNamed)) << package::visible(scan.out);
    ASSERT_TRUE(isWitness(points, *dedupNamed)) << package::visible(dedup.out);

    // Without repeats both name the same points; with one, the second
    // solution names the later copy of the first repeat.
    if (auto repeat = firstRepeat(points)) {
      ASSERT_EQ(*dedupNamed, Named{{*repeat}}) << package::visible(dedup.out);
    } else {
      ASSERT_EQ(*scanNamed, *dedupNamed) << package::visible(scan.out) << " / " << package::visible(dedup.out);
    }

    // Each run of the checker costs a process: it judges the solutions'
    // answers on every third test, and a random candidate on another third.
    std::string reason;
    if (i % 3 == 0) {
      ASSERT_EQ(judge(files, input, scan.out, scan.out, &reason), 0) << package::visible(scan.out) << "\n" << reason;
      if (*scanNamed != *dedupNamed) {
        ASSERT_EQ(judge(files, input, dedup.out, scan.out, &reason), 0) << package::visible(dedup.out) << "\n"
                                                                         << reason;
      }
    } else if (i % 3 == 1) {
      Named candidate = randomAnswer(rng, (long long)points.size());
      ASSERT_EQ(judge(files, input, format(candidate), scan.out, &reason), isWitness(points, candidate) ? 0 : 1)
          << "candidate " << package::visible(format(candidate)) << "\n" << reason;
    }
  }
}

TEST(ConvexWitnessRandom, SmallGridPointSets) { checkRandomTests(20261215, 500, false); }

TEST(ConvexWitnessRandom, LargeCoordinatePointSets) { checkRandomTests(20261216, 150, true); }

}  // namespace
