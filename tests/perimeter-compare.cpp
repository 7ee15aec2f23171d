// Perimeter comparison: the reference and its three alternatives on one table
// of hand-made tests, on differences built to straddle the two tolerances and
// the rounding points of the double sums, on large perimeters summed in two
// orders, and on random congruent pairs judged by an edge-vector oracle; the
// validator's band around the tolerance; and the structures the test
// generator promises.
#include "run.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using package::answers;

// The four programs, in the order of the expectation columns below.
const char* const programs[] = {"perimeter-compare", "perimeter-compare-stream",
                                "perimeter-compare-stream-int32", "edge-vector-compare"};

struct pt {
  long long x, y;
};
using polygon = std::vector<pt>;

std::string text(const polygon& p) {
  std::string s = std::to_string(p.size()) + "\n";
  for (const pt& v : p) s += std::to_string(v.x) + " " + std::to_string(v.y) + "\n";
  return s;
}

std::string both(const polygon& a, const polygon& b) {
  return text(a) + text(b);
}

// One row of expectations: 'Y' for "Yes\n", 'N' for "No\n", '-' where the
// row does not judge that program: the test is outside its contract, or its
// answer there hangs on roundings that the row does not pin down.
testing::AssertionResult verdicts(const std::string& input, const std::string& expected) {
  for (size_t i = 0; i < 4; i++) {
    if (expected[i] == '-') continue;
    auto result = answers(programs[i], input, expected[i] == 'Y' ? "Yes\n" : "No\n");
    if (!result) return result;
  }
  return testing::AssertionSuccess();
}

struct Case {
  const char* what;
  std::string input;
  const char* expected;  // perimeter-compare, -stream, -stream-int32, edge-vector-compare
};

polygon square(long long x, long long y, long long side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

TEST(PerimeterCompareTable, AnswersHandMadeTests) {
  const polygon triangle = {{0, 0}, {4, 0}, {0, 3}};
  const polygon ell = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}};
  const polygon ellTurned = {{0, 0}, {0, 3}, {-1, 3}, {-1, 1}, {-2, 1}, {-2, 0}};
  const Case cases[] = {
      {"same polygon twice", both(triangle, triangle), "YYYY"},
      {"clockwise and counter-clockwise", both(triangle, {{0, 0}, {0, 3}, {4, 0}}), "YYYY"},
      {"started at another vertex", both(ell, {{1, 1}, {1, 2}, {0, 2}, {0, 0}, {3, 0}, {3, 1}}), "YYYY"},
      {"translated, negative coordinates", both(ell, {{-7, -9}, {-4, -9}, {-4, -8}, {-6, -8}, {-6, -7}, {-7, -7}}),
       "YYYY"},
      {"half-turn", both(ell, {{0, 0}, {-3, 0}, {-3, -1}, {-1, -1}, {-1, -2}, {0, -2}}), "YYYY"},
      {"1 by 2 and 2 by 1 rectangles", both({{0, 0}, {1, 0}, {1, 2}, {0, 2}}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}),
       "YYYN"},
      {"asymmetric shape and its quarter-turn", both(ell, ellTurned), "YYYN"},
      {"square and its quarter-turn", both(square(0, 0, 2), {{0, 0}, {0, 2}, {-2, 2}, {-2, 0}}), "YYYY"},
      {"3-4-5 triangle and square of side 3", both(triangle, square(0, 0, 3)), "YYYN"},
      {"rhombi with sides sqrt 65 and sqrt 68",
       both({{0, 0}, {7, 4}, {14, 0}, {7, -4}}, {{0, 0}, {8, 2}, {16, 0}, {8, -2}}), "NNNN"},
      {"extra vertex splitting an edge", both(square(0, 0, 2), {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}), "YYYN"},
      {"segment and rectangle of equal perimeter", both({{0, 0}, {3, 4}}, {{0, 0}, {2, 0}, {2, 3}, {0, 3}}),
       "YYYN"},
      {"single vertices", both({{5, 5}}, {{-3, 7}}), "YYYY"},
      {"single vertex and a square", both({{0, 0}}, square(0, 0, 1)), "NNNN"},
      {"single vertex and a repeated vertex", both({{0, 0}}, {{3, 3}, {3, 3}}), "YYYN"},
      {"both counts 0", "0 0", "Y--Y"},
      {"count 0 and a single vertex", "0 1 5 5", "Y--N"},
      {"any whitespace separates", "3\t0 0\r\n4 0\n\n0 3  3 0 0 0 3 4 0", "YYYY"},
      {"square of side 2e9, other start", both(square(-1000000000, -1000000000, 2000000000),
                                               {{1000000000, 1000000000}, {-1000000000, 1000000000},
                                                {-1000000000, -1000000000}, {1000000000, -1000000000}}),
       "YYNY"},
      // 46340^2 still fits in 32 bits, and the two squares are added in 64.
      {"differences of 46340", both({{0, 0}, {46340, 0}, {46340, 46340}}, {{9, 9}, {46349, 46349}, {9, 46349}}),
       "YYYY"},
      {"differences of 46341", both({{0, 0}, {46341, 0}, {0, 1}}, {{0, 0}, {0, 1}, {46341, 0}}), "YYNY"},
      {"identical squares of side 50000", both(square(0, 0, 50000), square(0, 0, 50000)), "YYNY"},
      // A difference of 65536 squares to 0 in 32 bits.
      {"edge of 65536 and a single vertex", both({{0, 0}, {65536, 0}}, {{0, 0}}), "NNYN"},
      {"65536 by 1 rectangle and a unit segment", both({{0, 0}, {65536, 0}, {65536, 1}, {0, 1}}, {{0, 0}, {1, 0}}),
       "NNYN"},
  };
  for (const auto& c : cases) EXPECT_TRUE(verdicts(c.input, c.expected)) << c.what;
}

// A rhombus (0,0), (n,5), (2n,0), (n,-5) against the kite (0,0), (n,1), (2n,0),
// (n,-7): 5^2 + 5^2 = 1^2 + 7^2, so the perimeters agree to first order and
// the rhombus is longer by
//   D = 2 (2 r25 - r1 - r49) = 2 * 24 * 48 / ((r1 + r25) (r25 + r49) (r1 + r49)),
// about 288 / n^3, where rk = sqrt(n^2 + k). The right-hand form has no
// cancellation, so in long double its relative error is below 1e-17.
polygon kite(long long n, long long up, long long down) {
  return {{0, 0}, {n, up}, {2 * n, 0}, {n, -down}};
}

long double kiteExcess(long long n) {
  auto r = [&](long long k) { return sqrtl((long double)(n * n + k)); };
  return 2304.0L / ((r(1) + r(25)) * (r(25) + r(49)) * (r(1) + r(49)));
}

TEST(PerimeterComparePrecision, DifferencesAroundBothTolerances) {
  const long double narrow = 1e-9, wide = 1e-8;  // the doubles nearest, widened exactly
  for (double target : {0.5e-9, 0.9e-9, 1.1e-9, 5e-9, 9e-9, 1.1e-8, 1e-7}) {
    long long n = std::llround(std::cbrt(288 / target));
    long double d = kiteExcess(n);
    ASSERT_NEAR((double)(d / target), 1.0, 0.01) << "n = " << n;
    // Each program rounds its difference by at most a few units in the last
    // place of a double at the perimeter; the verdicts below are clear of that.
    long double bound = 4 * (4 * n + 40) * std::ldexp(1.0L, -52);
    ASSERT_GT(fabsl(d - narrow), bound) << "n = " << n;
    ASSERT_GT(fabsl(d - wide), bound) << "n = " << n;

    std::string expected = {d < narrow ? 'Y' : 'N', d < wide ? 'Y' : 'N', d < wide ? 'Y' : 'N', 'N'};
    polygon rhombus = kite(n, 5, 5), other = kite(n, 1, 7);
    EXPECT_TRUE(verdicts(both(rhombus, other), expected)) << "difference " << target << ", n = " << n;
    EXPECT_TRUE(verdicts(both(other, rhombus), expected)) << "difference " << target << ", n = " << n;
  }
}

// A square of side n and the rhombus (0,0), (n,1), (n+1,n+1), (1,n), whose
// side is sqrt(n^2 + 1): the perimeters differ by 4 / (sqrt(n^2 + 1) + n).
// The square sums exceed 2^53, so they must reach the root without passing
// through double. Only the reference is judged: at these sizes the streaming
// programs' double sums are off by far more than their tolerance.
TEST(PerimeterComparePrecision, LargeRhombiWithSidesOneApartInSquare) {
  for (long long n : {150000000LL, 400000000LL, 1000000000LL}) {
    long double d = 4 / (sqrtl((long double)(n * n + 1)) + n);
    // The reference rounds four roots near n and three sums below 4n, each by
    // half a unit in the last place at most: 16 n 2^-64 in all.
    ASSERT_GT(d - 16 * n * std::ldexp(1.0L, -64), 1e-9L) << "n = " << n;
    polygon rhombus = {{0, 0}, {n, 1}, {n + 1, n + 1}, {1, n}};
    EXPECT_TRUE(verdicts(both(square(0, 0, n), rhombus), "N--N")) << "n = " << n;
    EXPECT_TRUE(verdicts(both(rhombus, square(0, 0, n)), "N--N")) << "n = " << n;
  }
}

// A long strip of q edges of 40000 along the bottom and the top, closed at
// the right end by k diagonal steps (1,1). The same polygon is given starting
// where the diagonals begin and where they end, which sums them first or last. Near 1e8 a double's unit in the last place is
// 2^-26 (about 1.5e-8): every diagonal added there in double rounds to
// 94906266 * 2^-26, which exceeds sqrt 2 by about 5.6e-9, so k - 2 such
// additions drift by about 2e-7 while the other order stays within a few
// units. All differences are at most 40000, so the 32-bit squares are exact.
polygon strip(long long q, long long k) {
  const long long step = 40000, w = q * step;
  polygon p;
  for (long long i = 0; i < q; i++) p.push_back({i * step, 0});
  for (long long i = 0; i <= k; i++) p.push_back({w + i, i});
  for (long long i = 0; i <= q; i++) p.push_back({w - i * step, k});
  return p;
}

polygon startAt(polygon p, pt v) {
  auto at = std::find_if(p.begin(), p.end(), [&](const pt& u) { return u.x == v.x && u.y == v.y; });
  std::rotate(p.begin(), at, p.end());
  return p;
}

TEST(PerimeterComparePrecision, SameEdgesSummedInAnotherOrder) {
  struct Size {
    long long q;
    const char* expected;
  };
  const long long k = 40;
  // Perimeters about 1e8 and 1e6 (unit in the last place of a double about 1.2e-10).
  for (Size size : {Size{1250, "YNNY"}, Size{12, "YYYY"}}) {
    polygon p = strip(size.q, k);
    long long w = size.q * 40000;
    polygon diagonalsFirst = startAt(p, {w, 0}), diagonalsLast = startAt(p, {w + k, k});
    EXPECT_TRUE(verdicts(both(diagonalsFirst, diagonalsLast), size.expected)) << "q = " << size.q;
    EXPECT_TRUE(verdicts(both(diagonalsLast, diagonalsFirst), size.expected)) << "q = " << size.q;
  }
}

// Where the streaming programs round. A long strip (total length L, integer
// edges of at most 40000, summed exactly) is closed by two slanted edges:
// (n,5) and (n,-5) in polygon a, (n,7) and (n,-1) in polygon b, so the
// perimeters are x = L + 2 r25 and y = L + r49 + r1 (rk = sqrt(n^2 + k)),
// with L near 1e8 where doubles are 2^-26 (about 1.5e-8) apart. They differ
// by about 6.5e-9, inside 1e-8, but only the first perimeter is stored to a
// double before the comparison: a then b moves x away from y ("No"), b then a
// stays inside ("Yes"). The slanted edges are the last loop edge and the
// closing edge, whose sums stay extended. (n was found by a search; the
// assertions check the numbers, including those of the tempting mistakes.)
polygon stripClosedBy(long long n, long long up, long long down) {
  const long long step = 40000, w = 1250 * step, top = (20 - up + down) / 2;
  polygon p;
  for (long long x = 0; x <= w; x += step) p.push_back({x, 0});
  for (long long x = w; x > -2 * n; x -= step) p.push_back({x, top});
  p.push_back({-2 * n, top});
  p.push_back({-2 * n, down - up});
  p.push_back({-n, down});
  return p;
}

TEST(PerimeterComparePrecision, OnlyTheFirstPerimeterIsStoredToDouble) {
  const long long n = 2806;
  const polygon a = stripClosedBy(n, 5, 5), b = stripClosedBy(n, 7, 1);
  const long double strip = 2 * 1250 * 40000 + 2 * n + 20;
  auto r = [&](long long k) { return sqrtl((long double)(n * n + k)); };
  auto stored = [](long double v) { return (long double)(double)v; };
  long double x = strip + 2 * r(25), y = strip + r(49) + r(1);
  const long double wide = 1e-8, margin = 5e-10;
  ASSERT_GT(fabsl(stored(x) - y), wide + margin);
  ASSERT_LT(fabsl(stored(y) - x), wide - margin);
  // Were the first perimeter kept extended, a then b would say "Yes", and so
  // it would with the last loop sum stored as well; were the second perimeter
  // stored too, b then a would say "No".
  ASSERT_LT(fabsl(x - y), wide - margin);
  ASSERT_LT(fabsl(stored(stored(strip + r(25)) + r(25)) - (stored(strip + r(49)) + r(1))), wide - margin);
  ASSERT_GT(fabsl(stored(y) - stored(x)), wide + margin);
  EXPECT_TRUE(verdicts(both(a, b), "NNNN"));
  EXPECT_TRUE(verdicts(both(b, a), "NYYN"));
}

// Edge vectors up to direction, as a sorted list of the representative of
// each {e, -e} that is not lexicographically smaller than its negation.
std::vector<std::pair<long long, long long>> edgeSet(const polygon& p) {
  std::vector<std::pair<long long, long long>> e;
  for (size_t i = 0; i < p.size(); i++) {
    const pt& u = p[i];
    const pt& v = p[(i + 1) % p.size()];
    std::pair<long long, long long> d = {v.x - u.x, v.y - u.y}, back = {-d.first, -d.second};
    e.push_back(std::max(d, back));
  }
  std::sort(e.begin(), e.end());
  return e;
}

long double perimeter(const polygon& p) {
  long double sum = 0;
  for (size_t i = 0; i < p.size(); i++) {
    const pt& u = p[i];
    const pt& v = p[(i + 1) % p.size()];
    sum += sqrtl((long double)((v.x - u.x) * (v.x - u.x) + (v.y - u.y) * (v.y - u.y)));
  }
  return sum;
}

// Random small polygons against a copy moved by a random rigid motion of the
// grid (translation, quarter turns, reversal, another start vertex), against
// a polygon of the same edge vectors in another order, or against a copy with
// one vertex moved by one unit. The length-based programs must say "Yes" to
// the first two; the edge-vector program must follow the oracle.
TEST(PerimeterCompareRandom, CongruentAndReorderedPairs) {
  std::mt19937 rng(20261208);
  auto pick = [&](long long low, long long high) {
    return std::uniform_int_distribution<long long>(low, high)(rng);
  };
  for (int test = 0; test < 120; test++) {
    long long range = pick(0, 1) ? 3 : 1000;
    polygon a;
    for (long long i = pick(1, 8); i > 0; i--) a.push_back({pick(-range, range), pick(-range, range)});

    polygon b;
    long long kind = pick(0, 5);
    if (kind <= 2) {
      // Rigid motion: turn, translate, maybe reverse, start elsewhere.
      long long turns = pick(0, 3), tx = pick(-1000, 1000), ty = pick(-1000, 1000);
      for (pt v : a) {
        for (long long t = 0; t < turns; t++) v = {-v.y, v.x};
        b.push_back({v.x + tx, v.y + ty});
      }
      if (pick(0, 1)) std::reverse(b.begin(), b.end());
      std::rotate(b.begin(), b.begin() + pick(0, (long long)b.size() - 1), b.end());
    } else if (kind <= 4) {
      // The same edge vectors, shuffled and walked from a random point.
      std::vector<pt> edges;
      for (size_t i = 0; i < a.size(); i++)
        edges.push_back({a[(i + 1) % a.size()].x - a[i].x, a[(i + 1) % a.size()].y - a[i].y});
      std::shuffle(edges.begin(), edges.end(), rng);
      pt v = {pick(-1000, 1000), pick(-1000, 1000)};
      for (const pt& e : edges) {
        b.push_back(v);
        v = {v.x + e.x, v.y + e.y};
      }
    } else {
      b = a;
      pt& v = b[(size_t)pick(0, (long long)b.size() - 1)];
      (pick(0, 1) ? v.x : v.y) += pick(0, 1) ? 1 : -1;
    }

    std::string lengths = "YYY";
    if (kind == 5) {
      // Perimeters below 3e4 carry errors far below 1e-12; leave near ties out.
      long double d = fabsl(perimeter(a) - perimeter(b));
      lengths = d < 1e-12L ? "YYY" : d > 1e-7L ? "NNN" : "---";
    }
    std::string expected = lengths + (edgeSet(a) == edgeSet(b) ? 'Y' : 'N');
    std::string input = both(a, b);
    ASSERT_TRUE(verdicts(input, expected)) << "random test " << test << ":\n" << input;
  }
}

// The validator refuses differences in the band (5e-10, 15e-10) around the
// tolerance. A segment (K, 1) walked there and back against (K, 0) is longer
// by 2 (sqrt(K^2 + 1) - K), about 1 / K; two such pairs with K1 and K2, each
// polygon taking the longer of one, differ by the difference of two of those.
// Right outside either edge the validator admits the test and the reference
// answers as the exact difference says; right inside, it refuses it.
polygon segmentThereAndBack(long long k, long long up) {
  return {{-k / 2, 0}, {k - k / 2, up}};
}

polygon twoSegments(long long k1, long long up1, long long k2, long long up2) {
  return {{-k1 / 2, 0}, {k1 - k1 / 2, up1}, {-k1 / 2, 0}, {k2 - k1 / 2, up2}};
}

TEST(PerimeterCompareValidator, BandAroundTheTolerance) {
  struct Edge {
    const char* difference;
    polygon a, b;
    const char* verdict;  // the reference's, or nullptr: refused
  };
  const Edge cases[] = {
      {"5e-10 - 1.0e-20", twoSegments(100006906, 1, 105270810, 0), twoSegments(100006906, 0, 105270810, 1), "Yes\n"},
      {"5e-10 + 2.5e-19", segmentThereAndBack(1999999999, 1), segmentThereAndBack(1999999999, 0), nullptr},
      {"1e-9 - 2.5e-28", segmentThereAndBack(1000000000, 1), segmentThereAndBack(1000000000, 0), nullptr},
      {"1.5e-9 - 7.5e-19", segmentThereAndBack(666666667, 1), segmentThereAndBack(666666667, 0), nullptr},
      {"1.5e-9 + 1.5e-18", segmentThereAndBack(666666666, 1), segmentThereAndBack(666666666, 0), "No\n"},
  };
  for (const Edge& c : cases) {
    for (const std::string& input : {both(c.a, c.b), both(c.b, c.a)}) {
      auto result = package::runProgram("perimeter-compare-validator", input);
      if (c.verdict) {
        EXPECT_EQ(result.exitCode, 0) << c.difference << ": " << result.err;
        EXPECT_TRUE(answers("perimeter-compare", input, c.verdict)) << c.difference;
      } else {
        EXPECT_EQ(result.exitCode, 3) << c.difference;
        EXPECT_NE(result.err.find("inside the excluded band"), std::string::npos) << c.difference << ": " << result.err;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The generator gen-perimeter-compare: the same command line gives the same
// test; equal mode keeps every squared edge length (exact integers), near
// mode differs only in its last four edges, by the gap asked for; the square
// mode's sides are one apart in square; the reference gives the verdicts the
// construction fixes; the validator accepts every mode; bad command lines get
// testlib's failure verdict.

namespace {

const long long bigCount = PACKAGE_SANITIZE ? 2000 : 1000000;

std::vector<std::string> split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

package::RunResult generate(const std::string& line) {
  package::RunOptions options;
  options.args = split(line);
  return package::runProgram("gen-perimeter-compare", "", options);
}

std::string generatedTest(const std::string& line) {
  auto result = generate(line);
  EXPECT_TRUE(result.exitedCleanly()) << line << ": " << result.err;
  return result.out;
}

std::pair<polygon, polygon> polygonsOf(const std::string& test) {
  std::istringstream in(test);
  std::pair<polygon, polygon> result;
  for (polygon* p : {&result.first, &result.second}) {
    size_t count = 0;
    in >> count;
    p->resize(count);
    for (pt& v : *p) in >> v.x >> v.y;
  }
  EXPECT_TRUE(in) << "fewer vertices than the counts say";
  return result;
}

// The squared lengths of the edges, in order, from edge `from` on.
std::vector<long long> squares(const polygon& p, size_t from = 0) {
  std::vector<long long> result;
  for (size_t i = from; i < p.size(); i++) {
    const pt &u = p[i], &v = p[(i + 1) % p.size()];
    result.push_back((v.x - u.x) * (v.x - u.x) + (v.y - u.y) * (v.y - u.y));
  }
  return result;
}

std::vector<long long> sorted(std::vector<long long> values) {
  std::sort(values.begin(), values.end());
  return values;
}

bool isSquare(long long s) {
  long long r = std::llround(std::sqrt((double)s));
  for (long long q = std::max(0LL, r - 2); q <= r + 2; q++)
    if (q * q == s) return true;
  return false;
}

bool withinRange(const polygon& p, long long range) {
  return std::all_of(p.begin(), p.end(), [&](const pt& v) { return std::abs(v.x) <= range && std::abs(v.y) <= range; });
}

TEST(PerimeterCompareGenerator, SameCommandLineSameTestAndSeedWordsVary) {
  for (const char* line : {"mode=equal n=50", "mode=near n=20", "mode=square side=1000", "mode=random n=9 m=4",
                           "mode=mix n=8"}) {
    std::string test = generatedTest(std::string(line) + " 1");
    EXPECT_EQ(generatedTest(std::string(line) + " 1"), test) << line;
    EXPECT_NE(generatedTest(std::string(line) + " 2"), test) << line;
  }
}

TEST(PerimeterCompareGenerator, EqualModeKeepsEveryEdgeLength) {
  const std::vector<std::string> lines = {"n=1 1", "n=2 2", "n=3 len=1 3", "n=7 exact=1 len=3 4", "n=2000 len=2000 5",
                                          "n=2001 len=2000 turn=0 6", "n=1000 exact=1 len=1000000 7",
                                          "n=8 exact=1 len=1000000000 8", "n=500 len=100 range=5000 9",
                                          "n=" + std::to_string(bigCount) + " len=1000 exact=1 10"};
  for (const std::string& line : lines) {
    auto [a, b] = polygonsOf(generatedTest("mode=equal " + line));
    long long n = std::stoll(line.substr(2));
    ASSERT_EQ((long long)a.size(), n) << line;
    ASSERT_EQ((long long)b.size(), n) << line;
    EXPECT_EQ(sorted(squares(a)), sorted(squares(b))) << line;
    if (line.find("turn=0") != std::string::npos) {
      EXPECT_EQ(edgeSet(a), edgeSet(b)) << line;
    }
    if (line.find("exact=1") != std::string::npos) {
      for (long long s : squares(a)) ASSERT_TRUE(isSquare(s)) << line << ": " << s;
    }
    if (line.find("range=5000") != std::string::npos) {
      EXPECT_TRUE(withinRange(a, 5000) && withinRange(b, 5000)) << line;
    }
  }
  // Turned groups give other edge vectors.
  auto [a, b] = polygonsOf(generatedTest("mode=equal n=100 1"));
  EXPECT_NE(edgeSet(a), edgeSet(b));
}

// The last four edges are (k, +-5) twice in the longer polygon and (k, +-1),
// (k, +-7) in the other, turned; all edges before them have the same lengths.
TEST(PerimeterCompareGenerator, NearModeDiffersByTheGapInItsLastFourEdges) {
  for (long long gap : {1LL, 300LL, 3000LL, 5000LL, 30000LL, 500000LL, 1000000000LL}) {
    for (std::string rest : {" n=4 1", " n=100 len=100 swap=1 2", " n=1001 len=1000 exact=1 3"}) {
      std::string line = "mode=near gap=" + std::to_string(gap) + rest;
      auto [a, b] = polygonsOf(generatedTest(line));
      if (rest.find("swap=1") != std::string::npos) std::swap(a, b);
      ASSERT_EQ(a.size(), b.size()) << line;
      ASSERT_GE(a.size(), 4u) << line;
      size_t body = a.size() - 4;
      std::vector<long long> shared = squares(a), other = squares(b);
      shared.resize(body), other.resize(body);
      EXPECT_EQ(sorted(shared), sorted(other)) << line;
      std::vector<long long> kiteA = sorted(squares(a, body)), kiteB = sorted(squares(b, body));
      long long k = std::llround(std::sqrt((double)(kiteA[0] - 25)));
      EXPECT_EQ(kiteA, (std::vector<long long>(4, k * k + 25))) << line;
      EXPECT_EQ(kiteB, (std::vector<long long>{k * k + 1, k * k + 1, k * k + 49, k * k + 49})) << line;
      EXPECT_NEAR((double)(kiteExcess(k) / (gap * 1e-12L)), 1.0, 0.01) << line << ": k = " << k;
    }
  }
}

TEST(PerimeterCompareGenerator, SquareModeSidesAreOneApartInSquare) {
  for (long long side : {1LL, 1000LL, 150000000LL, 1999999999LL}) {
    for (int swap = 0; swap <= 1; swap++) {
      std::string line = "mode=square side=" + std::to_string(side) + " swap=" + std::to_string(swap) + " 1";
      auto [a, b] = polygonsOf(generatedTest(line));
      if (swap) std::swap(a, b);
      EXPECT_EQ(squares(a), std::vector<long long>(4, side * side)) << line;
      EXPECT_EQ(squares(b), std::vector<long long>(4, side * side + 1)) << line;
    }
  }
}

TEST(PerimeterCompareGenerator, RandomModeDrawsTheCountsAskedFor) {
  auto [a, b] = polygonsOf(generatedTest("mode=random n=300 m=7 range=3 1"));
  EXPECT_EQ(a.size(), 300u);
  EXPECT_EQ(b.size(), 7u);
  EXPECT_TRUE(withinRange(a, 3) && withinRange(b, 3));
  std::set<std::pair<long long, long long>> seen;
  for (const pt& v : a) seen.insert({v.x, v.y});
  EXPECT_EQ(seen.size(), 49u);  // 300 draws cover the 7 x 7 square
}

// The tests are built so that the reference's rounding (at most half a unit
// in the last place per root and per addition) stays far from the
// tolerance; its verdicts must be the constructed ones.
TEST(PerimeterCompareGenerator, ReferenceGivesTheConstructedVerdicts) {
  const std::pair<const char*, const char*> cases[] = {
      {"mode=equal n=2000 len=2000 1", "Yes\n"},      {"mode=equal n=2001 len=2000 turn=0 swap=1 2", "Yes\n"},
      {"mode=equal n=10 len=10000000 3", "Yes\n"},    {"mode=equal n=1000 len=1000000 exact=1 4", "Yes\n"},
      {"mode=near n=4 gap=300 5", "Yes\n"},           {"mode=near n=1000 len=1000 gap=300 swap=1 6", "Yes\n"},
      {"mode=near n=4 gap=3000 swap=1 7", "No\n"},    {"mode=near n=1000 len=1000 exact=1 gap=5000 8", "No\n"},
      {"mode=near n=100 len=100 gap=1500 9", "No\n"}, {"mode=square side=1000000000 10", "No\n"},
      {"mode=square side=100000000 swap=1 11", "No\n"},
  };
  for (auto [line, verdict] : cases) EXPECT_TRUE(answers("perimeter-compare", generatedTest(line), verdict)) << line;
}

TEST(PerimeterCompareGenerator, ValidatorAcceptsEveryMode) {
  std::vector<std::string> lines = {"mode=equal n=1 1", "mode=near n=4 1", "mode=square side=1100000000 1",
                                    "mode=random n=1 m=1 1", "mode=equal n=5 len=1000000000 exact=1 1",
                                    "mode=near n=" + std::to_string(bigCount) + " exact=1 1"};
  for (int seed = 1; seed <= 30; seed++) lines.push_back("mode=mix n=8 " + std::to_string(seed));
  for (const std::string& line : lines) {
    auto result = package::runProgram("perimeter-compare-validator", generatedTest(line));
    EXPECT_EQ(result.exitCode, 0) << line << ": " << result.err;
    EXPECT_EQ(result.err, "") << line;
  }
}

// Mode wide draws again whatever the validator would refuse; over a hundred
// seeds it makes every count from 1 to 12, both answers, and coordinates at
// both ends of the range.
TEST(PerimeterCompareGenerator, WideModeMakesValidTestsOfEveryKind) {
  std::set<size_t> counts;
  std::set<std::string> verdicts;
  std::set<long long> extremes;
  for (int seed = 1; seed <= 100; seed++) {
    std::string line = "mode=wide " + std::to_string(seed), test = generatedTest(line);
    auto result = package::runProgram("perimeter-compare-validator", test);
    ASSERT_EQ(result.exitCode, 0) << line << ": " << result.err;
    verdicts.insert(package::runProgram("perimeter-compare", test).out);
    auto [a, b] = polygonsOf(test);
    for (const polygon* p : {&a, &b}) {
      counts.insert(p->size());
      for (const pt& v : *p) {
        for (long long c : {v.x, v.y}) {
          if (std::abs(c) == 1000000000) extremes.insert(c);
        }
      }
    }
  }
  EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(verdicts, (std::set<std::string>{"Yes\n", "No\n"}));
  EXPECT_EQ(extremes, (std::set<long long>{-1000000000, 1000000000}));
}

TEST(PerimeterCompareGenerator, RefusesBadCommandLines) {
  for (const char* line : {"", "n=4", "mode=circle", "mode=equal n=0", "mode=equal n=1000001", "mode=random n=3 m=0",
                           "mode=equal len=0", "mode=equal range=1000000001", "mode=equal exact=2", "mode=equal turn=-1",
                           "mode=near n=3", "mode=near gap=0", "mode=near gap=1000000001", "mode=square n=5",
                           "mode=square side=2000000000", "mode=square side=1000 range=100", "mode=equal n=4 size=3",
                           "mode=equal n=1000 len=1000000 range=10", "mode=equal n=4 n=4"}) {
    auto result = generate(line);
    EXPECT_EQ(result.exitCode, 3) << line;
    EXPECT_EQ(result.out, "") << line;
    EXPECT_EQ(result.err.rfind("FAIL", 0), 0u) << line << ": " << result.err;
  }
}

}  // namespace
