// Convex position witness: exact answers of both solutions on hand-made tests,
// the checker's verdicts on valid and invalid answers, both solutions on
// random small point sets judged by a brute-force oracle and by the checker,
// and the structures the test generator promises.
#include "run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// ---------------------------------------------------------------------------
// The generator gen-convex-witness: the same command line gives the same
// test, each mode makes the structure it promises (checked on an exact hull
// of its output), the validator accepts what it prints, and command lines
// outside its options get testlib's failure verdict.

namespace {

__extension__ typedef __int128 int128;

const int bigN = PACKAGE_SANITIZE ? 2000 : 100010;

std::vector<std::string> split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

package::RunResult generate(const std::string& line) {
  return package::runProgram("gen-convex-witness", "", {.args = split(line)});
}

std::string generatedTest(const std::string& line) {
  auto result = generate(line);
  EXPECT_TRUE(result.exitedCleanly()) << line << ": " << result.err;
  return result.out;
}

// The points of a test in the canonical layout, which the validator checks
// elsewhere; here only the count is held to the first line.
std::vector<Point> pointsOf(const std::string& test) {
  std::istringstream in(test);
  size_t n = 0;
  in >> n;
  std::vector<Point> points(n);
  for (auto& [x, y] : points) in >> x >> y;
  EXPECT_TRUE(in) << "fewer points than the count says";
  return points;
}

int128 turn(Point o, Point a, Point b) {
  return (int128)(a.first - o.first) * (b.second - o.second) - (int128)(a.second - o.second) * (b.first - o.first);
}

// The strict corners of the hull of the distinct points, counter-clockwise
// (monotone chain; points in line with their neighbours are dropped).
std::vector<Point> hull(std::vector<Point> points) {
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<Point> h;
  for (int pass = 0; pass < 2; pass++) {
    size_t start = h.size();
    for (const Point& p : points) {
      while (h.size() >= start + 2 && turn(h[h.size() - 2], h.back(), p) <= 0) h.pop_back();
      h.push_back(p);
    }
    h.pop_back();
    std::reverse(points.begin(), points.end());
  }
  return h;
}

// Where a point lies against a counter-clockwise convex polygon: strictly
// inside (1), on its boundary (0) or outside (-1).
int side(const std::vector<Point>& h, Point p) {
  int result = 1;
  for (size_t i = 0; i < h.size(); i++) {
    int128 t = turn(h[i], h[(i + 1) % h.size()], p);
    if (t < 0) return -1;
    if (t == 0) result = 0;
  }
  return result;
}

std::set<Point> cornerSet(const std::vector<Point>& points) {
  std::vector<Point> h = hull(points);
  return {h.begin(), h.end()};
}

// The points that are no corner of the hull (every copy of a repeated point).
std::vector<Point> nonCorners(const std::vector<Point>& points) {
  std::set<Point> corners = cornerSet(points);
  std::map<Point, int> copies;
  for (const Point& p : points) copies[p]++;
  std::vector<Point> result;
  for (const Point& p : points)
    if (!corners.count(p) || copies[p] > 1) result.push_back(p);
  return result;
}

TEST(ConvexWitnessGenerator, SameCommandLineSameTestAndSeedWordsVary) {
  for (const char* line : {"mode=random n=50", "mode=convex n=40", "mode=inside n=30 extra=3", "mode=edge n=20 extra=5",
                           "mode=repeat n=20 extra=4", "mode=line n=30", "mode=sliver n=8 extra=0", "mode=far n=30",
                           "mode=mix n=8", "mode=wide", "mode=wide n=40"}) {
    std::string test = generatedTest(std::string(line) + " 1");
    EXPECT_EQ(generatedTest(std::string(line) + " 1"), test) << line;
    EXPECT_NE(generatedTest(std::string(line) + " 2"), test) << line;
    EXPECT_NE(generatedTest(std::string(line) + " 1 x"), test) << line;
  }
}

TEST(ConvexWitnessGenerator, ConvexModeMakesOnlyCorners) {
  for (const std::string& line : std::vector<std::string>{"n=3 1", "n=4 2", "n=5 range=100 3", "n=1000 4",
                                                          "n=2000 range=3000000 5", "n=" + std::to_string(bigN) + " 6"}) {
    std::vector<Point> points = pointsOf(generatedTest("mode=convex " + line));
    EXPECT_EQ(hull(points).size(), points.size()) << line;
    EXPECT_TRUE(nonCorners(points).empty()) << line;
  }
}

TEST(ConvexWitnessGenerator, InsideModePutsKPointsStrictlyInside) {
  for (auto [line, extra] : {std::pair{"n=4 extra=1 1", 1}, {"n=10 extra=7 2", 7}, {"n=1000 extra=1 3", 1},
                             {"n=2000 extra=20 4", 20}}) {
    std::vector<Point> points = pointsOf(generatedTest(std::string("mode=inside ") + line));
    std::vector<Point> h = hull(points), inner = nonCorners(points);
    EXPECT_EQ(h.size(), points.size() - size_t(extra)) << line;
    ASSERT_EQ(inner.size(), size_t(extra)) << line;
    for (const Point& p : inner) EXPECT_EQ(side(h, p), 1) << line << ": " << p.first << " " << p.second;
  }
}

// The edge points lie on the hull's boundary, one run on its leftmost line.
TEST(ConvexWitnessGenerator, EdgeModePutsKPointsOnHullEdges) {
  for (auto [line, extra] : {std::pair{"n=4 extra=1 1", 1}, {"n=10 extra=5 2", 5}, {"n=30 extra=10 3", 10},
                             {"n=2000 extra=1000 4", 1000}}) {
    std::vector<Point> points = pointsOf(generatedTest(std::string("mode=edge ") + line));
    std::vector<Point> h = hull(points), onEdges = nonCorners(points);
    EXPECT_EQ(h.size(), points.size() - size_t(extra)) << line;
    ASSERT_EQ(onEdges.size(), size_t(extra)) << line;
    EXPECT_EQ(std::set<Point>(points.begin(), points.end()).size(), points.size()) << line;
    long long left = std::min_element(points.begin(), points.end())->first;
    bool onLeft = false;
    for (const Point& p : onEdges) {
      EXPECT_EQ(side(h, p), 0) << line << ": " << p.first << " " << p.second;
      onLeft = onLeft || p.first == left;
    }
    EXPECT_TRUE(onLeft) << line;
  }
}

TEST(ConvexWitnessGenerator, RepeatModeCopiesCorners) {
  for (auto [line, extra] : {std::pair{"n=4 extra=1 1", 1}, {"n=6 extra=3 2", 3}, {"n=1000 extra=100 3", 100}}) {
    std::vector<Point> points = pointsOf(generatedTest(std::string("mode=repeat ") + line));
    std::set<Point> distinct(points.begin(), points.end());
    EXPECT_EQ(distinct.size(), points.size() - size_t(extra)) << line;
    EXPECT_EQ(hull(points).size(), distinct.size()) << line;
  }
}

TEST(ConvexWitnessGenerator, LineModeMakesDistinctCollinearPoints) {
  for (std::string line : {"n=3 1", "n=50 range=30 2", "n=1000 3"}) {
    std::vector<Point> points = pointsOf(generatedTest("mode=line " + line));
    EXPECT_EQ(std::set<Point>(points.begin(), points.end()).size(), points.size()) << line;
    for (const Point& p : points) EXPECT_EQ(turn(points[0], points[1], p), 0) << line;
  }
}

// All points but one lie within a few lattice rows of the line through two
// of them more than 10^9 apart: their orientation values are small, the
// products in them near 10^18. Without inner points a triangle and one
// point beside it are four corners.
TEST(ConvexWitnessGenerator, SliverModeHugsALongEdge) {
  for (auto [n, extra] : {std::pair{4, 0}, {5, 0}, {6, 1}, {8, 0}, {12, 3}}) {
    for (int seed = 1; seed <= 3; seed++) {
      std::string line = "mode=sliver n=" + std::to_string(n) + " extra=" + std::to_string(extra) + " " +
                         std::to_string(seed);
      std::vector<Point> points = pointsOf(generatedTest(line));
      ASSERT_EQ(points.size(), size_t(n));
      bool found = false;
      for (size_t a = 0; a < points.size() && !found; a++)
        for (size_t b = 0; b < points.size() && !found; b++) {
          long long dx = points[b].first - points[a].first, dy = points[b].second - points[a].second;
          if ((int128)dx * dx + (int128)dy * dy < (int128)1000000000000000000) continue;
          int near = 0;
          for (const Point& p : points) {
            int128 t = turn(points[a], points[b], p);
            near += -4 * n <= t && t <= 4 * n;
          }
          found = near == n - 1;
        }
      EXPECT_TRUE(found) << line;
      EXPECT_GE(nonCorners(points).size(), size_t(extra)) << line;
      if (n == 4 && extra == 0) {
        EXPECT_EQ(hull(points).size(), 4u) << line;
      }
    }
  }
}

TEST(ConvexWitnessGenerator, FarAndRandomModesKeepTheirSquares) {
  for (const Point& p : pointsOf(generatedTest("mode=far n=500 spread=3 1")))
    for (long long v : {p.first, p.second}) EXPECT_GE(std::abs(v), 1000000000 - 3) << v;
  for (const Point& p : pointsOf(generatedTest("mode=far n=500 range=1000 spread=10 2")))
    for (long long v : {p.first, p.second}) EXPECT_TRUE(std::abs(v) >= 990 && std::abs(v) <= 1000) << v;
  std::set<Point> seen;
  for (const Point& p : pointsOf(generatedTest("mode=random n=500 range=2 3"))) {
    EXPECT_LE(std::max(std::abs(p.first), std::abs(p.second)), 2);
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 25u);  // 500 draws cover the 5 x 5 square
}

TEST(ConvexWitnessGenerator, ValidatorAcceptsEveryMode) {
  std::vector<std::string> lines = {"mode=random n=3 range=1 1", "mode=convex n=3 1", "mode=inside n=4 1",
                                    "mode=edge n=4 1", "mode=repeat n=4 1", "mode=line n=3 1",
                                    "mode=sliver n=3 1", "mode=far n=3 1", "mode=far n=100 range=1 spread=5 1"};
  for (const char* mode : {"random", "convex", "inside", "edge", "repeat", "line", "sliver", "far"})
    lines.push_back(std::string("mode=") + mode + " n=" + std::to_string(bigN) + " extra=" +
                    std::to_string(bigN / 3) + " 2");
  for (int seed = 1; seed <= 30; seed++) lines.push_back("mode=mix n=8 " + std::to_string(seed));
  for (const std::string& line : lines) {
    auto result = package::runProgram("convex-witness-validator", generatedTest(line));
    EXPECT_EQ(result.exitCode, 0) << line << ": " << result.err;
    EXPECT_EQ(result.err, "") << line;
  }
}

// The wide tests of the package run (seed words wide-1, wide-2, ...): every
// one valid, and between them three points, more than the default twelve,
// every point a corner, repeated points, points on a hull edge, all points
// in one place or on one line, and coordinates -10^9 and 10^9.
TEST(ConvexWitnessGenerator, WideTestsReachEveryKindOfValidTest) {
  int allCorners = 0, repeated = 0, onEdge = 0, onePlace = 0, inLine = 0, many = 0;
  long long fewest = 100010, lowest = 0, highest = 0;
  for (int seed = 1; seed <= 200; seed++) {
    std::string test = generatedTest("mode=wide wide-" + std::to_string(seed));
    auto reached = package::boundsReached("convex-witness-validator", test);
    fewest = std::min(fewest, reached["MIN_N"]);
    lowest = std::min(lowest, reached["-MAX_COORDINATE"]);
    highest = std::max(highest, reached["MAX_COORDINATE"]);
    std::vector<Point> points = pointsOf(test);
    std::vector<Point> h = hull(points);
    std::set<Point> distinct(points.begin(), points.end());
    many += points.size() > 12;
    allCorners += nonCorners(points).empty();
    repeated += distinct.size() < points.size();
    onePlace += distinct.size() == 1;
    inLine += distinct.size() >= 3 && h.size() == 2;
    if (h.size() >= 3) {
      for (const Point& p : distinct) onEdge += side(h, p) == 0 && !cornerSet(points).count(p);
    }
  }
  EXPECT_EQ(fewest, 3);
  EXPECT_EQ(lowest, -1000000000);
  EXPECT_EQ(highest, 1000000000);
  EXPECT_GT(many, 20);
  EXPECT_GT(allCorners, 15);
  EXPECT_GT(repeated, 40);
  EXPECT_GT(onEdge, 10);
  EXPECT_GT(onePlace, 5);
  EXPECT_GT(inLine, 5);
}

TEST(ConvexWitnessGenerator, RefusesBadCommandLines) {
  for (const char* line : {"", "n=10", "mode=cube n=10", "mode=convex", "mode=convex n=2", "mode=convex n=100011",
                           "mode=convex n=10 range=0", "mode=convex n=10 range=1000000001", "mode=convex n=10 colour=red",
                           "mode=convex n=ten", "mode=convex n=10 n=11", "mode=inside n=10 extra=8",
                           "mode=edge n=4 extra=-1", "mode=far n=10 spread=-1", "mode=convex n=1000 range=10",
                           "mode=edge n=100 range=20", "mode=line n=10 range=2", "mode=sliver n=10 range=999",
                           "mode=wide n=2", "mode=wide n=10 range=5"}) {
    auto result = generate(line);
    EXPECT_EQ(result.exitCode, 3) << line;
    EXPECT_EQ(result.out, "") << line;
    EXPECT_EQ(result.err.rfind("FAIL", 0), 0u) << line << ": " << result.err;
  }
}

}  // namespace
