// Grid downscaling: the five solutions on hand-made grids, the reference's
// assertion on an empty side, every solution against an oracle that tries
// every block size on random small grids, and the problem's generator.
#include "run.h"

#include <algorithm>
#include <csignal>
#include <functional>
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

const char* const programs[] = {"grid-downscale-periods", "grid-downscale-prefix2d", "grid-downscale-bisect",
                                "grid-downscale-scan", "grid-downscale-direct"};

// One test, with the exact answer of each program, in the order of `programs`.
struct Case {
  const char* what;
  std::string input;
  std::string expected[5];
};

TEST(GridDownscaling, AnswersHandMadeTests) {
  // 12 rows of one column: the column form of XXX...XXX...
  const std::string tallRow = "12 1\nX\nX\nX\n.\n.\n.\nX\nX\nX\n.\n.\n.\n";
  const std::string rrssss = "6 3\nX.X\nX.X\n.XX\n.XX\n.XX\n.XX\n";
  const std::string rrssssSmall = "3 3\nX.X\n.XX\n.XX\n";
  const std::string checkers = "3 4\nX.X.\n.X.X\nX.X.\n";
  const Case cases[] = {
      {"1 x 1 of 'X'", "1 1\nX\n", {"1 1\nX\n", "1 1\nX\n", "1 1\nX\n", "1 1\nX\n", "1 1\nX\n"}},
      {"1 x 1 of another character", "1 1\n#\n", {"1 1\n#\n", "1 1\n#\n", "1 1\n#\n", "1 1\n#\n", "1 1\n#\n"}},
      {"one repeated character", "4 6\n######\n######\n######\n######\n",
       {"1 1\n#\n", "1 1\n#\n", "1 1\n#\n", "1 1\n#\n", "1 1\n#\n"}},
      {"all 'X', prime sizes", "3 5\nXXXXX\nXXXXX\nXXXXX\n",
       {"1 1\nX\n", "1 1\nX\n", "1 1\nX\n", "1 1\nX\n", "1 1\nX\n"}},
      {"equal rows, different columns", "2 2\nX.\nX.\n", {"1 2\nX.\n", "1 2\nX.\n", "1 2\nX.\n", "1 2\nX.\n", "1 2\nX.\n"}},
      {"rows r r s s s s: height 2, not 3 or 6", rrssss,
       {rrssssSmall, rrssssSmall, rrssssSmall, rrssssSmall, rrssssSmall}},
      {"prime n with a row change: every row kept", "5 2\nXX\nXX\nXX\n..\n..\n",
       {"5 1\nX\nX\nX\n.\n.\n", "5 1\nX\nX\nX\n.\n.\n", "5 1\nX\nX\nX\n.\n.\n", "5 1\nX\nX\nX\n.\n.\n",
        "5 1\nX\nX\nX\n.\n.\n"}},
      {"no equal neighbours: unchanged", checkers, {checkers, checkers, checkers, checkers, checkers}},
      {"any whitespace separates", "2\t4 \r\n\n X.X.  X.X.", {"1 4\nX.X.\n", "1 4\nX.X.\n", "1 4\nX.X.\n", "1 4\nX.X.\n", "1 4\nX.X.\n"}},
      // Above the smallest passing count 4 lie 6 (no multiple of 4) and 12.
      {"XXX...XXX...: the search probes 3, 6, 12", "1 12\nXXX...XXX...\n",
       {"1 4\nX.X.\n", "1 4\nX.X.\n", "1 12\nXXX...XXX...\n", "1 4\nX.X.\n", "1 4\nX.X.\n"}},
      {"the same down a column", tallRow,
       {"4 1\nX\n.\nX\n.\n", "4 1\nX\n.\nX\n.\n", tallRow, "4 1\nX\n.\nX\n.\n", "4 1\nX\n.\nX\n.\n"}},
      {"...XXXXXX... twice", "2 12\n...XXXXXX...\n...XXXXXX...\n",
       {"1 4\n.XX.\n", "1 4\n.XX.\n", "1 12\n...XXXXXX...\n", "1 4\n.XX.\n", "1 4\n.XX.\n"}},
      // Passing counts 2, 4, 6, 12: the search stops at 4.
      {"XXXXXX......: the search stops between", "1 12\nXXXXXX......\n",
       {"1 2\nX.\n", "1 2\nX.\n", "1 4\nXX..\n", "1 2\nX.\n", "1 2\nX.\n"}},
      // Above 4 lies only 8, a multiple: the search finds the smallest.
      {"prime power: the search finds the smallest", "1 8\nXX..XX..\n",
       {"1 4\nX.X.\n", "1 4\nX.X.\n", "1 4\nX.X.\n", "1 4\nX.X.\n", "1 4\nX.X.\n"}},
      {".# has no 'X'", "1 2\n.#\n", {"1 2\n.#\n", "1 1\n.\n", "1 1\n.\n", "1 1\n.\n", "1 2\n.#\n"}},
      {"..## has no 'X'", "1 4\n..##\n", {"1 2\n.#\n", "1 1\n.\n", "1 1\n.\n", "1 1\n.\n", "1 2\n.#\n"}},
      {"'#', '.' and 'X'", "4 4\n##XX\n##XX\n..XX\n..XX\n",
       {"2 2\n#X\n.X\n", "1 2\n#X\n", "1 2\n#X\n", "1 2\n#X\n", "2 2\n#X\n.X\n"}},
      {"'X' and a letter other than '.'", "2 4\nooXX\nooXX\n",
       {"1 2\noX\n", "1 2\noX\n", "1 2\noX\n", "1 2\noX\n", "1 2\noX\n"}},
  };
  for (const auto& c : cases)
    for (int p = 0; p < 5; p++) EXPECT_TRUE(answers(programs[p], c.input, c.expected[p])) << c.what;
}

TEST(GridDownscalingPeriods, EmptySideFailsTheAssertion) {
  for (const char* input : {"0 3\n", "3 0\n", "0 0\n"}) {
    auto result = package::runProgram("grid-downscale-periods", input);
    EXPECT_EQ(result.signal, SIGABRT) << input;
    EXPECT_EQ(result.exitCode, -1) << input;
    EXPECT_EQ(result.out, "") << input;
    EXPECT_NE(result.err.find("Assertion"), std::string::npos) << input << result.err;
    EXPECT_NE(result.err.find("empty"), std::string::npos) << input << result.err;
  }
}

using Grid = std::vector<std::string>;
using Same = std::function<bool(char, char)>;

bool exact(char a, char b) { return a == b; }
bool bothMarkedOrNot(char a, char b) { return (a == 'X') == (b == 'X'); }

// Every cell matches the top-left cell of its h x w block.
bool blowsUp(const Grid& grid, int h, int w, const Same& same) {
  for (int r = 0; r < int(grid.size()); r++)
    for (int c = 0; c < int(grid[r].size()); c++)
      if (!same(grid[r][c], grid[r / h * h][c / w * w])) return false;
  return true;
}

// The small grid of blocks h x w: the top-left cell of every block.
Grid shrink(const Grid& grid, int h, int w) {
  Grid small;
  for (int r = 0; r < int(grid.size()); r += h) {
    small.emplace_back();
    for (int c = 0; c < int(grid[r].size()); c += w) small.back() += grid[r][c];
  }
  return small;
}

std::string answerText(const Grid& small) {
  std::string text = std::to_string(small.size()) + " " + std::to_string(small[0].size()) + "\n";
  for (const auto& row : small) text += row + "\n";
  return text;
}

// The fewest cells over every block size whose blocks are uniform.
Grid oracle(const Grid& grid, const Same& same) {
  int n = int(grid.size()), m = int(grid[0].size());
  int bestH = 1, bestW = 1;
  for (int h = 1; h <= n; h++)
    for (int w = 1; w <= m; w++)
      if (n % h == 0 && m % w == 0 && blowsUp(grid, h, w, same) && h * w > bestH * bestW) {
        bestH = h;
        bestW = w;
      }
  return shrink(grid, bestH, bestW);
}

// Every divisor of len above k is a multiple of k.
bool onlyMultiplesAbove(int len, int k) {
  for (int d = k + 1; d <= len; d++)
    if (len % d == 0 && d % k != 0) return false;
  return true;
}

std::string inputText(const Grid& grid) {
  std::string text = std::to_string(grid.size()) + " " + std::to_string(grid[0].size()) + "\n";
  for (const auto& row : grid) text += row + "\n";
  return text;
}

// A blow-up of a smaller random grid by a random divisor of each side (often
// 4 or 6 on sides 8 to 12), sometimes with one cell changed afterwards.
Grid randomGrid(std::mt19937& rng) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  auto divisorOf = [&](int k) {
    std::vector<int> ds;
    for (int d = 1; d <= k; d++)
      if (k % d == 0) ds.push_back(d);
    return ds[pick(0, int(ds.size()) - 1)];
  };
  const char* alphabets[] = {"X.", "X.", "X.", "X#", "oX", "X.#", "X.#"};
  std::string alphabet = alphabets[pick(0, 6)];
  int n = pick(1, 12), m = pick(1, 12);
  int h = divisorOf(n), w = divisorOf(m);
  Grid base(n / h, std::string(m / w, ' '));
  for (auto& row : base)
    for (auto& cell : row) cell = alphabet[pick(0, int(alphabet.size()) - 1)];
  Grid grid(n, std::string(m, ' '));
  for (int r = 0; r < n; r++)
    for (int c = 0; c < m; c++) grid[r][c] = base[r / h][c / w];
  if (pick(0, 3) == 0) grid[pick(0, n - 1)][pick(0, m - 1)] = alphabet[pick(0, int(alphabet.size()) - 1)];
  return grid;
}

// The printed answer as a grid, or nothing when it is not a size line and
// that many rows of that many characters.
std::optional<Grid> parseAnswer(const std::string& out) {
  std::istringstream in(out);
  std::string line;
  if (!std::getline(in, line)) return {};
  int rows = 0, cols = 0;
  std::istringstream sizes(line);
  if (!(sizes >> rows >> cols) || rows <= 0 || cols <= 0) return {};
  if (line != std::to_string(rows) + " " + std::to_string(cols)) return {};
  Grid small;
  while (std::getline(in, line)) small.push_back(line);
  if (int(small.size()) != rows || out.back() != '\n') return {};
  for (const auto& row : small)
    if (int(row.size()) != cols) return {};
  return small;
}

TEST(GridDownscaling, MatchesEveryBlockSizeOnRandomGrids) {
  std::mt19937 rng(20261206);
  int bisectLarger = 0, markedOnlyDiffers = 0;
  for (int i = 0; i < 120; i++) {
    Grid grid = randomGrid(rng);
    std::string input = inputText(grid);
    int n = int(grid.size()), m = int(grid[0].size());

    std::string exactAnswer = answerText(oracle(grid, exact));
    ASSERT_TRUE(answers("grid-downscale-periods", input, exactAnswer)) << "random grid " << i;
    ASSERT_TRUE(answers("grid-downscale-direct", input, exactAnswer)) << "random grid " << i;

    // On grids of 'X' and one other character this is the exact answer too.
    Grid marked = oracle(grid, bothMarkedOrNot);
    std::string markedAnswer = answerText(marked);
    if (markedAnswer != exactAnswer) markedOnlyDiffers++;
    ASSERT_TRUE(answers("grid-downscale-prefix2d", input, markedAnswer)) << "random grid " << i;
    ASSERT_TRUE(answers("grid-downscale-scan", input, markedAnswer)) << "random grid " << i;

    // The bisecting search prints a grid that blows up to the input; each side
    // is the smallest whenever every larger divisor is a multiple of it.
    auto result = package::runProgram("grid-downscale-bisect", input);
    ASSERT_TRUE(result.exitedCleanly()) << input << result.err;
    auto small = parseAnswer(result.out);
    ASSERT_TRUE(small) << input << "printed\n" << result.out;
    int rows = int(small->size()), cols = int((*small)[0].size());
    ASSERT_TRUE(n % rows == 0 && m % cols == 0) << input << "printed\n" << result.out;
    int h = n / rows, w = m / cols;
    ASSERT_TRUE(blowsUp(grid, h, w, bothMarkedOrNot) && *small == shrink(grid, h, w))
        << input << "printed\n" << result.out;
    int fewestRows = int(marked.size()), fewestCols = int(marked[0].size());
    if (onlyMultiplesAbove(n, fewestRows)) {
      ASSERT_EQ(rows, fewestRows) << input;
    }
    if (onlyMultiplesAbove(m, fewestCols)) {
      ASSERT_EQ(cols, fewestCols) << input;
    }
    if (rows != fewestRows || cols != fewestCols) bisectLarger++;
  }
  // The grids reach both kinds of departure.
  EXPECT_GT(bisectLarger, 0);
  EXPECT_GT(markedOnlyDiffers, 0);
}

}  // namespace

// The generator gen-grid-downscaling: its command line, what each mode
// makes, and that every test it prints passes the validator.
namespace {

using package::RunResult;

RunResult generate(const std::vector<std::string>& args) {
  return package::runProgram("gen-grid-downscaling", "", {.args = args});
}

// The grid of a generated test: the size line, then the rows.
Grid generatedGrid(const std::vector<std::string>& args) {
  RunResult result = generate(args);
  EXPECT_TRUE(result.exitedCleanly()) << result.err;
  std::istringstream in(result.out);
  int n = 0, m = 0;
  in >> n >> m;
  Grid grid(static_cast<size_t>(n));
  for (auto& row : grid) in >> row;
  EXPECT_EQ(inputText(grid), result.out);
  return grid;
}

// The cells of the grid, each counted once.
std::string cellsOf(const Grid& grid) {
  std::set<char> cells;
  for (const auto& row : grid) cells.insert(row.begin(), row.end());
  return std::string(cells.begin(), cells.end());
}

// The cells that differ from the most common cell of their h x w block.
std::vector<std::pair<int, int>> oddCells(const Grid& grid, int h, int w) {
  std::vector<std::pair<int, int>> odd;
  for (int top = 0; top < int(grid.size()); top += h)
    for (int left = 0; left < int(grid[0].size()); left += w) {
      std::map<char, int> count;
      for (int r = top; r < top + h; r++)
        for (int c = left; c < left + w; c++) count[grid[r][c]]++;
      auto fewer = [](const auto& a, const auto& b) { return a.second < b.second; };
      char usual = std::max_element(count.begin(), count.end(), fewer)->first;
      for (int r = top; r < top + h; r++)
        for (int c = left; c < left + w; c++)
          if (grid[r][c] != usual) odd.emplace_back(r, c);
    }
  return odd;
}

TEST(GridDownscalingGenerator, SameCommandLineSameTestOtherSeedOtherTest) {
  const std::vector<std::string> lines[] = {
      {"mode=blowup", "n=40", "m=60", "chars=3"},
      {"mode=deviate", "n=40", "m=60", "h=4", "w=6", "chars=2"},
      {"mode=random", "n=12", "m=12"},
      {"mode=wide"},
  };
  for (const auto& line : lines) {
    std::string once = generate(line).out;
    EXPECT_EQ(generate(line).out, once);
    auto seeded = line;
    seeded.push_back("7");
    EXPECT_NE(generate(seeded).out, once) << seeded[0];
  }
}

TEST(GridDownscalingGenerator, BlowupRepeatsEachCellOverItsBlock) {
  struct Shape {
    int n, m, h, w, chars;
  };
  const Shape shapes[] = {{1, 1, 1, 1, 2}, {1, 60, 1, 6, 2}, {60, 1, 4, 1, 3}, {36, 48, 6, 8, 3},
                          {36, 48, 36, 48, 2}, {36, 48, 1, 1, 5}, {30, 30, 5, 5, 29}, {60, 60, 2, 2, 94}};
  for (const auto& s : shapes) {
    Grid grid = generatedGrid({"mode=blowup", "n=" + std::to_string(s.n), "m=" + std::to_string(s.m),
                               "h=" + std::to_string(s.h), "w=" + std::to_string(s.w),
                               "chars=" + std::to_string(s.chars)});
    ASSERT_EQ(int(grid.size()), s.n);
    ASSERT_EQ(int(grid[0].size()), s.m);
    EXPECT_TRUE(blowsUp(grid, s.h, s.w, exact)) << s.n << " x " << s.m;
    // The cells come from the first `chars` of . X # a b ... z and the other
    // printable characters; a small grid of 36 or more cells draws every one
    // of three characters, and one of 900 cells every one of all 94.
    std::string allowed = std::string(".X#abcdefghijklmnopqrstuvwxyz").substr(0, size_t(s.chars));
    if (s.chars <= 29) {
      EXPECT_EQ(cellsOf(grid).find_first_not_of(allowed), std::string::npos) << cellsOf(grid);
    }
    if (s.chars == 3 && (s.n / s.h) * (s.m / s.w) >= 36) {
      EXPECT_EQ(cellsOf(grid), "#.X");
    }
    if (s.chars == 94) {
      EXPECT_EQ(cellsOf(grid).size(), 94u);
    }
  }
  // Without h and w the blocks are random divisors: some test has blocks.
  bool reduced = false;
  for (int seed = 1; seed <= 10; seed++) {
    Grid small = oracle(generatedGrid({"n=12", "m=12", std::to_string(seed)}), exact);
    reduced = reduced || small.size() * small[0].size() < 144;
  }
  EXPECT_TRUE(reduced);
}

TEST(GridDownscalingGenerator, DeviateChangesOneCellWhereAsked) {
  // On one character: every cell '.' but the asked one.
  Grid first = generatedGrid({"mode=deviate", "n=6", "m=10", "at=first"});
  EXPECT_EQ(oddCells(first, 6, 10), (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(first[1][1], '.');
  Grid last = generatedGrid({"mode=deviate", "n=6", "m=10", "at=last"});
  EXPECT_EQ(oddCells(last, 6, 10), (std::vector<std::pair<int, int>>{{5, 9}}));
  EXPECT_EQ(last[0][0], '.');
  EXPECT_EQ(cellsOf(last), ".X");
  // On a blow-up: one cell of one block differs from the rest of it, and the
  // changed cells fall in different places for different seeds.
  std::set<std::pair<int, int>> places;
  for (int seed = 1; seed <= 20; seed++) {
    Grid grid = generatedGrid({"mode=deviate", "n=12", "m=18", "h=3", "w=6", "chars=3", std::to_string(seed)});
    auto odd = oddCells(grid, 3, 6);
    ASSERT_EQ(odd.size(), 1u) << inputText(grid);
    places.insert(odd[0]);
  }
  EXPECT_GT(places.size(), 10u);
}

TEST(GridDownscalingGenerator, RandomPicksSmallSizesAndSometimesOneOddCell) {
  std::set<int> rows, cols;
  int reducible = 0;
  const int tests = 100;
  for (int seed = 1; seed <= tests; seed++) {
    Grid grid = generatedGrid({"mode=random", "n=12", "m=7", std::to_string(seed)});
    int n = int(grid.size()), m = int(grid[0].size());
    ASSERT_TRUE(n >= 1 && n <= 12 && m >= 1 && m <= 7) << n << " x " << m;
    EXPECT_EQ(cellsOf(grid).find_first_not_of(".X#"), std::string::npos);
    rows.insert(n);
    cols.insert(m);
    Grid small = oracle(grid, exact);
    if (small.size() * small[0].size() < size_t(n * m)) reducible++;
  }
  EXPECT_EQ(rows.size(), 12u);
  EXPECT_EQ(cols.size(), 7u);
  // Blow-ups by random divisors, a change in half of them: both kinds occur.
  EXPECT_GT(reducible, 0);
  EXPECT_LT(reducible, tests);
}

TEST(GridDownscalingGenerator, TestsPassTheValidator) {
  std::vector<std::vector<std::string>> lines = {
      {"mode=blowup", "n=1", "m=1"},
      {"mode=deviate", "n=1", "m=1", "at=last"},
      {"mode=blowup", "n=997", "m=4", "h=997", "chars=29"},
      {"mode=deviate", "n=360", "m=840", "h=60", "w=84", "chars=3"},
      {"mode=random", "n=12", "m=12", "3"},
  };
  // The largest grids: 4,000,000 cells, the longest sides.
  if (!PACKAGE_SANITIZE) {
    lines.push_back({"mode=blowup", "n=2000", "m=2000", "h=1", "w=1"});
    lines.push_back({"mode=blowup", "n=1000000", "m=4", "h=1", "w=1"});
    lines.push_back({"mode=deviate", "n=4", "m=1000000", "at=last"});
  }
  for (const auto& line : lines) {
    RunResult test = generate(line);
    ASSERT_TRUE(test.exitedCleanly()) << line[1] << test.err;
    RunResult verdict = package::runProgram("grid-downscaling-validator", test.out);
    EXPECT_EQ(verdict.exitCode, 0) << line[0] << " " << line[1] << " " << line[2] << ": " << verdict.err;
    EXPECT_EQ(verdict.err, "");
  }
}

// The wide tests of the package run (seed words wide-1, wide-2, ...): every
// one valid, and between them one row, one column, a long side, grids that
// reduce and grids that do not, grids of one character, and the first and
// the last printable character.
TEST(GridDownscalingGenerator, WideTestsReachEveryKindOfValidGrid) {
  int oneRow = 0, oneColumn = 0, longSide = 0, reduced = 0, unreduced = 0, oneCharacter = 0;
  long long lowest = 126, highest = 33;
  for (int seed = 1; seed <= 200; seed++) {
    Grid grid = generatedGrid({"mode=wide", "wide-" + std::to_string(seed)});
    auto reached = package::boundsReached("grid-downscaling-validator", inputText(grid));
    lowest = std::min(lowest, reached["MIN_CELL_CODE"]);
    highest = std::max(highest, reached["MAX_CELL_CODE"]);
    size_t n = grid.size(), m = grid[0].size();
    oneRow += n == 1;
    oneColumn += m == 1;
    longSide += std::max(n, m) >= 100;
    Grid small = oracle(grid, exact);
    (small.size() * small[0].size() < n * m ? reduced : unreduced)++;
    oneCharacter += cellsOf(grid).size() == 1;
  }
  EXPECT_GT(oneRow, 10);
  EXPECT_GT(oneColumn, 10);
  EXPECT_GT(longSide, 2);
  EXPECT_GT(reduced, 40);
  EXPECT_GT(unreduced, 40);
  EXPECT_GT(oneCharacter, 5);
  EXPECT_EQ(lowest, 33);
  EXPECT_EQ(highest, 126);
}

TEST(GridDownscalingGenerator, RefusesBadOptions) {
  const std::vector<std::string> lines[] = {
      {},
      {"n=4"},
      {"n=0", "m=4"},
      {"n=4", "m=1000001"},
      {"n=1000001", "m=1"},
      {"n=2001", "m=2000"},
      {"n=6", "m=4", "h=4"},
      {"n=6", "m=4", "h=0"},
      {"n=6", "m=4", "w=8"},
      {"n=6", "m=4", "chars=0"},
      {"n=6", "m=4", "chars=95"},
      {"n=six", "m=4"},
      {"n=6", "n=6", "m=4"},
      {"mode=stripes", "n=6", "m=4"},
      {"mode=deviate", "n=6", "m=4", "at=middle"},
      {"mode=blowup", "n=6", "m=4", "at=last"},
      {"mode=random", "n=6", "m=4", "h=2"},
      {"n=6", "m=4", "seed=1"},
      {"mode=wide", "n=6"},
  };
  for (const auto& line : lines) {
    std::string shown;
    for (const auto& word : line) shown += word + " ";
    EXPECT_TRUE(package::refusedAsFailure(generate(line))) << shown;
  }
}

}  // namespace
