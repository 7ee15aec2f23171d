// Row orientation: exact answers of the four solutions on hand-made tests,
// the reference and the hash-container solution against a brute force over
// every choice of reversed rows, the two single-limit alternatives against
// the reference, the checker on valid and invalid answers of every kind, and
// the generator's tables: deterministic, valid, and of the structure each
// mode and break promises.
#include "run.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using package::answers;
using package::visible;

const char* const maps = "row-orientation-maps";
const char* const hashing = "row-orientation-hashing";
const char* const noPairLimit = "row-orientation-no-pair-limit";
const char* const noColumnLimit = "row-orientation-no-column-limit";

// ---------------------------------------------------------------------------
// Tables and the brute force.

struct Table {
  int n = 0, m = 0;
  std::vector<std::vector<int>> rows;

  std::string text() const {
    std::ostringstream out;
    out << n << " " << m << "\n";
    for (const auto& row : rows) {
      for (int x : row) out << x << " ";
      out << "\n";
    }
    return out.str();
  }

  // The value that lands in column c when the rows in `mask` are reversed.
  int at(int r, int c, unsigned mask) const { return mask >> r & 1 ? rows[r][m - 1 - c] : rows[r][c]; }

  // (column, value) pairs that occur more than once after the reversals.
  std::set<std::pair<int, int>> repeats(unsigned mask) const {
    std::set<std::pair<int, int>> repeated;
    for (int c = 0; c < m; c++) {
      std::set<int> column;
      for (int r = 0; r < n; r++)
        if (!column.insert(at(r, c, mask)).second) repeated.insert({c, at(r, c, mask)});
    }
    return repeated;
  }
};

// Rows r and s are tied when they hold a common value within one mirrored
// pair of columns (c and m - 1 - c); a solvable table fixes the relative
// orientation of tied rows. Returns the lowest row of every row's group.
std::vector<int> groupLeaders(const Table& table) {
  std::vector<int> leader(table.n);
  std::iota(leader.begin(), leader.end(), 0);
  auto find = [&](int r) {
    while (leader[r] != r) r = leader[r];
    return r;
  };
  for (int c = 0; c + c <= table.m - 1; c++) {
    for (int r = 0; r < table.n; r++) {
      for (int s = r + 1; s < table.n; s++) {
        const auto& a = table.rows[r];
        const auto& b = table.rows[s];
        int d = table.m - 1 - c;
        if (a[c] == b[c] || a[c] == b[d] || a[d] == b[c] || a[d] == b[d]) {
          int x = find(r), y = find(s);
          leader[std::max(x, y)] = std::min(x, y);
        }
      }
    }
  }
  for (int r = 0; r < table.n; r++) leader[r] = find(r);
  return leader;
}

// The answer as the reference prints it: "No\n" when no choice of reversed
// rows makes every column distinct, otherwise the one valid choice that
// keeps the lowest row of every group.
std::string oracle(const Table& table) {
  std::vector<int> leader = groupLeaders(table);
  std::optional<unsigned> chosen;
  bool solvable = false;
  for (unsigned mask = 0; mask < 1u << table.n; mask++) {
    if (!table.repeats(mask).empty()) continue;
    solvable = true;
    bool leadersKept = true;
    for (int r = 0; r < table.n; r++)
      if (mask >> leader[r] & 1) leadersKept = false;
    if (!leadersKept) continue;
    EXPECT_FALSE(chosen) << "two valid choices keep every group's lowest row on\n" << table.text();
    chosen = mask;
  }
  if (!solvable) return "No\n";
  EXPECT_TRUE(chosen) << "no valid choice keeps every group's lowest row on\n" << table.text();
  std::vector<int> reversed;
  for (int r = 0; r < table.n; r++)
    if (chosen && *chosen >> r & 1) reversed.push_back(r + 1);
  std::string text = "Yes\n" + std::to_string(reversed.size()) + "\n";
  for (int r : reversed) text += std::to_string(r) + " ";
  return text + "\n";
}

// A small table of 1..8 rows and 1..5 columns. Half are drawn from 3 or 4
// values, so columns collide all the time; the other half are planted: every
// column of a solvable table is distinct, rows are reversed at random, and a
// few cells are then overwritten, which makes the tables with three
// occurrences in a pair, odd cycles and long chains of constraints that the
// first kind rarely reaches once there are more rows than values. Values sit
// at the bottom, the middle or the top of the int range.
Table randomTable(std::mt19937& rng) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  Table table;
  table.n = pick(1, 8);
  table.m = pick(1, 5);
  table.rows.assign(table.n, std::vector<int>(table.m));
  int range;
  if (pick(0, 1) == 0) {
    range = pick(3, 4);
    for (auto& row : table.rows)
      for (int& x : row) x = pick(1, range);
  } else {
    range = table.n + pick(0, 2);
    std::vector<int> values(range);
    std::iota(values.begin(), values.end(), 1);
    for (int c = 0; c < table.m; c++) {
      std::shuffle(values.begin(), values.end(), rng);
      for (int r = 0; r < table.n; r++) table.rows[r][c] = values[r];
    }
    for (auto& row : table.rows)
      if (pick(0, 1)) std::reverse(row.begin(), row.end());
    for (int i = pick(0, 2); i > 0; i--) table.rows[pick(0, table.n - 1)][pick(0, table.m - 1)] = pick(1, range);
  }
  const int bases[] = {0, INT_MIN, INT_MAX - range};
  int base = bases[pick(0, 2)];
  for (auto& row : table.rows)
    for (int& x : row) x = static_cast<int>(static_cast<long long>(x) - 1 + base);
  return table;
}

// Puts a value found nowhere else into three places of one mirrored pair of
// columns: three rows of one column, or two rows of one column and one row
// of the other (two rows of a middle column). These are the tables on which
// one of the single-limit alternatives departs from the reference.
void crowd(Table& table, std::mt19937& rng) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  if (table.n < 2) return;
  // Random tables keep their values below INT_MAX.
  int fresh = INT_MIN;
  for (const auto& row : table.rows)
    for (int x : row) fresh = std::max(fresh, x + 1);
  std::vector<int> order(table.n);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), rng);
  int c = pick(0, table.m - 1);
  bool spread = pick(0, 1) == 1;
  table.rows[order[0]][c] = fresh;
  table.rows[order[1]][c] = fresh;
  if (table.n >= 3) table.rows[order[2]][spread ? table.m - 1 - c : c] = fresh;
}

// ---------------------------------------------------------------------------
// Answers.

// The rows of a "Yes" answer, or nothing for any other text.
std::optional<std::vector<int>> listedRows(const std::string& answer) {
  std::istringstream in(answer);
  std::string verdict;
  int k;
  if (!(in >> verdict) || verdict != "Yes" || !(in >> k)) return std::nullopt;
  std::vector<int> rows(k);
  for (int& r : rows) in >> r;
  return rows;
}

unsigned maskOf(const std::vector<int>& rows) {
  unsigned mask = 0;
  for (int r : rows) mask |= 1u << (r - 1);
  return mask;
}

// Sorts the "<row> " chunks after the second line end, so that comparing two
// answers ignores only the order of their rows. Text after the last blank
// is left in place, so that it still shows in the comparison.
std::string rowsSorted(const std::string& text) {
  size_t listAt = text.find('\n', text.find('\n') + 1);
  if (listAt == std::string::npos) return text;
  std::vector<std::string> chunks;
  size_t start = listAt + 1;
  for (size_t blank; (blank = text.find(' ', start)) != std::string::npos; start = blank + 1)
    chunks.push_back(text.substr(start, blank - start + 1));
  std::sort(chunks.begin(), chunks.end());
  std::string sorted = text.substr(0, listAt + 1);
  for (const auto& chunk : chunks) sorted += chunk;
  return sorted + text.substr(start);
}

// Success when the hash-container solution's run printed `expected`, as the
// reference would put it, in its own bytes: "No" without a line end, or
// "Yes" and the count on lines of their own and then the same rows, each
// followed by a blank, in any order and without a final line end.
testing::AssertionResult hashingPrinted(const package::RunResult& result, const std::string& input,
                                        const std::string& expected) {
  std::string wanted = expected.substr(0, expected.size() - 1);
  if (result.exitedCleanly() && rowsSorted(result.out) == rowsSorted(wanted)) return testing::AssertionSuccess();
  auto failure = testing::AssertionFailure();
  failure << hashing << " on input \"" << visible(input) << "\"\n  expected \"" << visible(wanted)
          << "\" (rows in any order)\n  printed  \"" << visible(result.out) << "\"";
  if (!result.exitedCleanly()) failure << "\n  exit code " << result.exitCode << ", signal " << result.signal;
  return failure;
}

testing::AssertionResult hashingAnswers(const std::string& input, const std::string& expected) {
  return hashingPrinted(package::runProgram(hashing, input), input, expected);
}

// ---------------------------------------------------------------------------
// The checker, run on files in a private temporary folder.

class CheckerFiles {
 public:
  // The checker's exit code; its one-line reason lands in `reason`.
  int judge(const std::string& input, const std::string& output, const std::string& answer, std::string& reason) {
    package::RunResult result = package::runChecker("row-orientation-checker", scratch_, input, output, answer);
    reason = result.err;
    return result.signal == 0 && !result.timedOut ? result.exitCode : -1;
  }

  testing::AssertionResult judges(const std::string& input, const std::string& output, const std::string& answer,
                                  int expected) {
    std::string reason;
    int code = judge(input, output, answer, reason);
    if (code == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "checker gave " << code << " (expected " << expected << ", " << reason
                                       << ") for input \"" << visible(input) << "\", output \"" << visible(output)
                                       << "\", answer \"" << visible(answer) << "\"";
  }

 private:
  package::Scratch scratch_;
};

// ---------------------------------------------------------------------------
// Hand-made tests.

struct Case {
  const char* what;
  std::string input;
  const char* maps;           // also what the hash-container solution must print, rows in any order
  bool mapsOnly;              // n = 0 or m = 0, which only the map-based solutions accept
  const char* noPairLimit;    // nullptr: the reference's answer
  const char* noColumnLimit;  // nullptr: the reference's answer
};

// Rows 0, 1, ... chained by constraints: rows 2i and 2i + 1 share a value in
// the first column, rows 2i + 1 and 2i + 2 one in the second, so every other
// row is reversed and the colouring recurses n levels deep.
std::string chain(int n) {
  std::string text = std::to_string(n) + " 2\n";
  for (int i = 0; i < n; i++) text += std::to_string(i / 2) + " " + std::to_string(n + (i + 1) / 2) + "\n";
  return text;
}

std::string everyOtherRow(int n) {
  std::string text = "Yes\n" + std::to_string(n / 2) + "\n";
  for (int r = 2; r <= n; r += 2) text += std::to_string(r) + " ";
  return text + "\n";
}

TEST(RowOrientation, AnswersHandMadeTests) {
  const Case cases[] = {
      {"no rows", "0 3", "Yes\n0\n\n", true, nullptr, nullptr},
      {"rows of length 0", "3 0", "Yes\n0\n\n", true, nullptr, nullptr},
      {"no rows of length 0", "0 0", "Yes\n0\n\n", true, nullptr, nullptr},
      {"one row repeating a value", "1 3 5 5 5", "Yes\n0\n\n", false, nullptr, nullptr},
      {"one value", "1 1 -7", "Yes\n0\n\n", false, nullptr, nullptr},
      {"two equal rows: one is reversed", "2 2 1 2 1 2", "Yes\n1\n2 \n", false, nullptr, nullptr},
      {"shared middle value", "2 3 1 9 2 3 9 4", "No\n", false, "Yes\n1\n2 \n", nullptr},
      {"one value per row, equal", "2 1 5 5", "No\n", false, "Yes\n1\n2 \n", nullptr},
      {"one value per row, distinct", "3 1 5 6 -5", "Yes\n0\n\n", false, nullptr, nullptr},
      {"two in a column, a third in the mirrored one", "3 2 1 2 1 3 4 1", "No\n", false, "Yes\n1\n2 \n", nullptr},
      {"value at both ends of a row and at the start of another", "2 3 6 1 6 6 2 3", "No\n", false,
       "Yes\n1\n2 \n", nullptr},
      {"value at both ends of a row and at the end of another", "2 3 6 1 6 2 3 6", "No\n", false, "Yes\n1\n2 \n",
       nullptr},
      {"value at both ends of a row, alone in its columns", "2 3 7 1 7 2 7 3", "Yes\n0\n\n", false, nullptr, nullptr},
      {"odd cycle of opposite orientations", "3 4 1 5 6 2 1 7 8 3 4 5 9 3", "No\n", false, nullptr, nullptr},
      {"first and last column tie rows to equal orientations", "2 2 7 1 2 7", "Yes\n0\n\n", false, nullptr,
       nullptr},
      {"three rows in a column, none mirrored", "3 2 7 1 7 2 7 3", "No\n", false, nullptr, "Yes\n0\n\n"},
      {"three rows in a column and one mirrored", "4 2 7 1 7 2 7 3 4 7", "No\n", false, nullptr, nullptr},
      {"three rows in a middle column", "3 3 1 7 2 3 7 4 5 7 6", "No\n", false, nullptr, nullptr},
      {"four occurrences over a mirrored pair, two per column", "2 2 1 1 1 1", "No\n", false, "Yes\n1\n2 \n",
       nullptr},
      {"chain of equal and opposite constraints", "4 2 1 2 1 3 4 3 4 5", "Yes\n2\n2 4 \n", false, nullptr,
       nullptr},
      {"groups keep their lowest rows", "6 2 9 8 1 2 3 1 3 5 6 7 6 10", "Yes\n2\n4 6 \n", false, nullptr,
       nullptr},
      {"extreme values", "2 2 -2147483648 2147483647 -2147483648 5", "Yes\n1\n2 \n", false, nullptr, nullptr},
      {"layout and trailing tokens carry no meaning", "2\n2\t1 2\r\n\n 1  2\n99 99", "Yes\n1\n2 \n", false,
       nullptr, nullptr},
      {"1003 rows in a chain", chain(1003), nullptr, false, nullptr, nullptr},
  };
  std::string longest = everyOtherRow(1003);
  for (const auto& c : cases) {
    std::string expected = c.maps ? c.maps : longest;
    EXPECT_TRUE(answers(maps, c.input, expected)) << c.what;
    if (!c.mapsOnly) {
      EXPECT_TRUE(hashingAnswers(c.input, expected)) << c.what;
    }
    EXPECT_TRUE(answers(noPairLimit, c.input, c.noPairLimit ? c.noPairLimit : expected)) << c.what;
    EXPECT_TRUE(answers(noColumnLimit, c.input, c.noColumnLimit ? c.noColumnLimit : expected)) << c.what;
  }
}

// A constrained group of 200,000 rows: the colouring recursion is that deep,
// far beyond an 8 MiB stack.
TEST(RowOrientation, ColoursLongChainsOnAnEightMegabyteStack) {
  package::RunOptions options;
  options.stackLimitBytes = 8 << 20;
  std::string input = chain(200000);
  std::string expected = everyOtherRow(200000);
  for (const char* name : {maps, noPairLimit, noColumnLimit}) {
    package::RunResult result = package::runProgram(name, input, options);
    EXPECT_TRUE(result.exitedCleanly()) << name << ": exit " << result.exitCode << ", signal " << result.signal;
    EXPECT_TRUE(result.out == expected) << name << " printed " << result.out.size() << " bytes";
  }
}

// ---------------------------------------------------------------------------
// Random tables.

// The reference prints the brute force's answer byte for byte, the hash
// container solution the same verdict and rows, and the checker accepts
// their "Yes" answers.
void compareWithBruteForce(unsigned seed, int tables) {
  std::mt19937 rng(seed);
  CheckerFiles files;
  int solvable = 0;
  for (int i = 0; i < tables; i++) {
    Table table = randomTable(rng);
    std::string input = table.text();
    std::string expected = oracle(table);
    package::RunResult reference = package::runProgram(maps, input);
    ASSERT_TRUE(reference.exitedCleanly() && reference.out == expected)
        << "table " << i << ":\n"
        << input << "expected \"" << visible(expected) << "\", printed \"" << visible(reference.out) << "\"";
    package::RunResult second = package::runProgram(hashing, input);
    ASSERT_TRUE(hashingPrinted(second, input, expected)) << "table " << i;
    if (expected == "No\n") continue;
    solvable++;
    // The checker also checks the answer's own rows, so one run judges both.
    ASSERT_TRUE(files.judges(input, second.out, reference.out, 0)) << "table " << i;
  }
  // Both verdicts must be well represented.
  EXPECT_GT(solvable, tables / 5);
  EXPECT_LT(solvable, tables * 4 / 5);
}

// 2000 tables in four parts, so that they can run side by side.
TEST(RowOrientationRandom, ReferenceAndHashingMatchBruteForce1) { compareWithBruteForce(4401, 500); }
TEST(RowOrientationRandom, ReferenceAndHashingMatchBruteForce2) { compareWithBruteForce(4402, 500); }
TEST(RowOrientationRandom, ReferenceAndHashingMatchBruteForce3) { compareWithBruteForce(4404, 500); }
TEST(RowOrientationRandom, ReferenceAndHashingMatchBruteForce4) { compareWithBruteForce(4405, 500); }

// Values that reach three occurrences within a mirrored pair of columns,
// where a middle column counts each occurrence twice.
std::set<std::pair<int, int>> overPairLimit(const Table& table) {
  std::set<std::pair<int, int>> over;  // (left column of the pair, value)
  for (int c = 0; c + c <= table.m - 1; c++) {
    std::map<int, int> count;
    for (const auto& row : table.rows) {
      count[row[c]]++;
      count[row[table.m - 1 - c]]++;
    }
    for (auto [v, k] : count)
      if (k > 2) over.insert({c, v});
  }
  return over;
}

// Values held by three or more rows of one column: (column, value).
std::set<std::pair<int, int>> overColumnLimit(const Table& table) {
  std::set<std::pair<int, int>> over;
  for (int c = 0; c < table.m; c++) {
    std::map<int, int> count;
    for (const auto& row : table.rows) count[row[c]]++;
    for (auto [v, k] : count)
      if (k > 2) over.insert({c, v});
  }
  return over;
}

bool inColumn(const Table& table, int c, int v) {
  return std::any_of(table.rows.begin(), table.rows.end(), [&](const auto& row) { return row[c] == v; });
}

// Each alternative prints the reference's bytes except where a limit it
// leaves out decides the verdict: then it prints "No\n" or a "Yes" whose
// rows repeat only values over that limit, which the checker rejects.
TEST(RowOrientationRandom, SingleLimitAlternativesDepartOnlyOnTheirLimit) {
  std::mt19937 rng(4403);
  CheckerFiles files;
  int departures[2] = {0, 0};
  for (int i = 0; i < 600; i++) {
    Table table = randomTable(rng);
    if (i % 3) crowd(table, rng);
    std::string input = table.text();
    std::string reference = oracle(table);  // the reference's bytes, as the test above shows
    auto overPair = overPairLimit(table);
    auto overColumn = overColumnLimit(table);

    for (int which = 0; which < 2; which++) {
      const char* name = which == 0 ? noPairLimit : noColumnLimit;
      package::RunResult result = package::runProgram(name, input);
      ASSERT_TRUE(result.exitedCleanly()) << name << " on table " << i << ":\n" << input;
      bool mayDepart;
      if (which == 0) {
        // The column limit still stops it at any value in three rows of a column.
        mayDepart = !overPair.empty() && overColumn.empty();
      } else {
        // The pair limit still stops it at a value that also occurs in the
        // mirrored column, which for a middle column is the column itself.
        mayDepart = !overColumn.empty();
        for (auto [c, v] : overColumn)
          if (inColumn(table, table.m - 1 - c, v)) mayDepart = false;
      }
      if (reference != "No\n" || !mayDepart) {
        ASSERT_EQ(visible(result.out), visible(reference)) << name << " on table " << i << ":\n" << input;
        continue;
      }
      if (result.out == "No\n") continue;
      departures[which]++;
      auto rows = listedRows(result.out);
      ASSERT_TRUE(rows) << name << " on table " << i << " printed \"" << visible(result.out) << "\"\n" << input;
      for (auto [c, v] : table.repeats(maskOf(*rows))) {
        bool ignored = which == 0 ? overPair.count({std::min(c, table.m - 1 - c), v}) > 0
                                  : overColumn.count({c, v}) + overColumn.count({table.m - 1 - c, v}) > 0;
        ASSERT_TRUE(ignored) << name << " repeats " << v << " in column " << c + 1 << " on table " << i << ":\n"
                             << input << visible(result.out);
      }
      ASSERT_TRUE(files.judges(input, result.out, reference, 1)) << name << " on table " << i;
    }
  }
  EXPECT_GT(departures[0], 20) << "departures of " << noPairLimit;
  EXPECT_GT(departures[1], 20) << "departures of " << noColumnLimit;
}

// ---------------------------------------------------------------------------
// The checker's own cases.

TEST(RowOrientationChecker, JudgesAnswersOfEveryKind) {
  struct CheckerCase {
    const char* what;
    const char* input;
    const char* output;
    const char* answer;
    int verdict;  // 0 accepted, 1 wrong answer, 3 failure
  };
  const char* twins = "2 2 1 2 1 2";
  const char* chainOfFour = "4 2 1 2 1 3 4 3 4 5";
  const CheckerCase cases[] = {
      {"the answer's own rows", twins, "Yes\n1\n2 \n", "Yes\n1\n2 \n", 0},
      {"other valid rows", twins, "Yes\n1\n1", "Yes\n1\n2 \n", 0},
      {"rows in another order, any blanks", chainOfFour, "Yes 2\n4\t2", "Yes\n2\n2 4 \n", 0},
      {"the complementary rows", chainOfFour, "Yes\n2\n1 3 ", "Yes\n2\n2 4 \n", 0},
      {"no rows when none are needed", "2 2 7 1 2 7", "Yes\n0", "Yes\n0\n\n", 0},
      {"both No", "2 1 5 5", "No", "No\n", 0},
      {"No after a solvable test", twins, "No\n", "Yes\n1\n2 \n", 1},
      {"Yes after an unsolvable test, rows repeating a value", "2 1 5 5", "Yes\n1\n2 \n", "No\n", 1},
      {"rows that leave a column repeated", twins, "Yes\n0\n\n", "Yes\n1\n2 \n", 1},
      {"all rows reversed where that repeats a column", chainOfFour, "Yes\n4\n1 2 3 4", "Yes\n2\n2 4 \n", 1},
      {"count larger than the rows listed", twins, "Yes\n2\n2 ", "Yes\n1\n2 \n", 1},
      {"count smaller than the rows listed", chainOfFour, "Yes\n1\n2 4", "Yes\n2\n2 4 \n", 1},
      {"count above n", twins, "Yes\n3\n1 2 1", "Yes\n1\n2 \n", 1},
      {"negative count", twins, "Yes\n-1", "Yes\n1\n2 \n", 1},
      {"row 0", twins, "Yes\n1\n0", "Yes\n1\n2 \n", 1},
      {"row above n", twins, "Yes\n1\n3", "Yes\n1\n2 \n", 1},
      {"row listed twice", chainOfFour, "Yes\n2\n2 2", "Yes\n2\n2 4 \n", 1},
      {"row number with a leading zero", twins, "Yes\n1\n02", "Yes\n1\n2 \n", 1},
      {"row number that is not a number", twins, "Yes\n1\ntwo", "Yes\n1\n2 \n", 1},
      {"token after No", "2 1 5 5", "No 0", "No\n", 1},
      {"lower-case verdict", twins, "yes\n1\n2", "Yes\n1\n2 \n", 1},
      {"upper-case verdict", "2 1 5 5", "NO", "No\n", 1},
      {"empty output", twins, "", "Yes\n1\n2 \n", 1},
      {"Yes without a count", twins, "Yes", "Yes\n1\n2 \n", 1},
      {"valid rows where the answer says No", twins, "Yes\n1\n2", "No\n", 3},
      {"answer with rows that repeat a column", twins, "Yes\n1\n2", "Yes\n0\n\n", 3},
      {"answer that is no verdict", twins, "Yes\n1\n2", "Maybe\n", 3},
      {"test with a value missing", "2 2 1 2 1", "No", "No\n", 3},
  };
  CheckerFiles files;
  for (const auto& c : cases) EXPECT_TRUE(files.judges(c.input, c.output, c.answer, c.verdict)) << c.what;
}

// ---------------------------------------------------------------------------
// The generator: every table it prints passes the validator, and each mode
// and break has the structure it promises.

const char* const generator = "gen-row-orientation";

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

package::RunResult generate(const std::string& line) {
  return package::runProgram(generator, "", {.args = words(line)});
}

Table parseTable(const std::string& text) {
  std::istringstream in(text);
  Table table;
  in >> table.n >> table.m;
  table.rows.assign(table.n, std::vector<int>(table.m));
  for (auto& row : table.rows)
    for (int& x : row) in >> x;
  return table;
}

// The output of the generator's run for `line`, which the validator must
// accept.
std::string validated(const std::string& line, const package::RunResult& result) {
  EXPECT_TRUE(result.exitedCleanly()) << line << ": exit " << result.exitCode << ", " << result.err;
  package::RunResult verdict = package::runProgram("row-orientation-validator", result.out);
  EXPECT_EQ(verdict.exitCode, 0) << line << ": " << verdict.err;
  EXPECT_EQ(verdict.err, "") << line;
  return result.out;
}

std::string generatedText(const std::string& line) { return validated(line, generate(line)); }

Table generatedTable(const std::string& line) { return parseTable(generatedText(line)); }

// Where each value sits within the mirrored pair of columns c, m - 1 - c:
// (row, column) of every occurrence.
std::map<int, std::vector<std::pair<int, int>>> placesInPair(const Table& table, int c) {
  std::map<int, std::vector<std::pair<int, int>>> places;
  int d = table.m - 1 - c;
  for (int r = 0; r < table.n; r++) {
    places[table.rows[r][c]].push_back({r, c});
    if (d != c) places[table.rows[r][d]].push_back({r, d});
  }
  return places;
}

// The rows that share a value within a mirrored pair of columns, one entry
// per shared value, in a table where no value occurs more than twice there.
std::vector<std::pair<int, int>> ties(const Table& table) {
  std::vector<std::pair<int, int>> tied;
  for (int c = 0; c + c <= table.m - 1; c++)
    for (const auto& [value, places] : placesInPair(table, c))
      if (places.size() == 2 && places[0].first != places[1].first) tied.push_back({places[0].first, places[1].first});
  return tied;
}

int mostInPair(const Table& table) {
  size_t most = 0;
  for (int c = 0; c + c <= table.m - 1; c++)
    for (const auto& [value, places] : placesInPair(table, c)) most = std::max(most, places.size());
  return static_cast<int>(most);
}

// The reference's answer on a large table: "Yes" must come with rows that
// the checker accepts (it checks them against the table by itself).
testing::AssertionResult solvedByReference(const std::string& input, CheckerFiles& files) {
  package::RunResult reference = package::runProgram(maps, input);
  if (!reference.out.starts_with("Yes")) return testing::AssertionFailure() << "the reference printed " << reference.out;
  return files.judges(input, reference.out, reference.out, 0);
}

TEST(RowOrientationGenerator, SameCommandLineSameTestAnotherSeedAnotherTest) {
  const char* const lines[] = {
      "mode=random n=6 m=5 values=4",       "mode=planted n=30 m=7",
      "mode=chain n=30 m=7",                "mode=chain n=30 m=7 break=cycle",
      "mode=planted n=30 m=7 break=column", "mode=mixed n=7 m=6 sizes=upto",
      "mode=wide",
  };
  for (const char* line : lines) {
    std::string first = generatedText(line);
    EXPECT_EQ(generatedText(line), first) << line;
    EXPECT_NE(generatedText(std::string(line) + " 2"), first) << line;
  }
}

TEST(RowOrientationGenerator, RandomTablesDrawFromTheirPool) {
  std::set<int> seen;
  for (int seed = 1; seed <= 20; seed++) {
    Table table = generatedTable("mode=random n=9 m=4 values=3 low=-5 step=10 " + std::to_string(seed));
    ASSERT_EQ(table.n, 9);
    ASSERT_EQ(table.m, 4);
    for (const auto& row : table.rows) seen.insert(row.begin(), row.end());
  }
  EXPECT_EQ(seen, (std::set<int>{-5, 5, 15}));
}

// Small planted tables against the brute force, a large one through the
// reference and the checker. With as many values as rows, every value sits
// in every column of the hidden table, so twice in each mirrored pair.
TEST(RowOrientationGenerator, PlantedTablesAreSolvable) {
  for (int seed = 1; seed <= 30; seed++) {
    for (const char* options : {"n=7 m=5", "n=6 m=4 values=9"}) {
      Table table = generatedTable(std::string("mode=planted ") + options + " " + std::to_string(seed));
      EXPECT_NE(oracle(table), "No\n") << options << " " << seed << ":\n" << table.text();
    }
  }
  std::string line = PACKAGE_SANITIZE ? "mode=planted n=300 m=11" : "mode=planted n=1003 m=99";
  std::string input = generatedText(line);
  Table table = parseTable(input);
  for (int c = 0; c + c <= table.m - 1; c++) {
    auto places = placesInPair(table, c);
    EXPECT_EQ(static_cast<int>(places.size()), table.n) << "pair " << c;
    for (const auto& [value, at] : places) ASSERT_EQ(at.size(), c + c == table.m - 1 ? 1u : 2u) << value;
  }
  CheckerFiles files;
  EXPECT_TRUE(solvedByReference(input, files)) << line;
}

// A chain ties rows 1..n into one path: n - 1 shared values, each row tied
// to at most two others, every other value found nowhere else.
TEST(RowOrientationGenerator, ChainsTieAllRowsIntoOnePath) {
  CheckerFiles files;
  for (const char* line : {"mode=chain n=200 m=6", "mode=chain n=300 m=2 3", "mode=chain n=50 m=9 low=-2147483648 step=9"}) {
    std::string input = generatedText(line);
    Table table = parseTable(input);
    auto tied = ties(table);
    ASSERT_EQ(static_cast<int>(tied.size()), table.n - 1) << line;
    std::map<int, int> count;
    for (const auto& row : table.rows)
      for (int x : row) count[x]++;
    EXPECT_EQ(count.size(), static_cast<size_t>(table.n) * table.m - (table.n - 1)) << line;

    std::vector<int> degree(table.n), leader(table.n);
    std::iota(leader.begin(), leader.end(), 0);
    auto find = [&](int r) {
      while (leader[r] != r) r = leader[r];
      return r;
    };
    for (auto [r, s] : tied) {
      degree[r]++;
      degree[s]++;
      leader[find(r)] = find(s);
    }
    EXPECT_LE(*std::max_element(degree.begin(), degree.end()), 2) << line;
    for (int r = 0; r < table.n; r++) EXPECT_EQ(find(r), find(0)) << line << ": row " << r + 1 << " is apart";
    EXPECT_TRUE(solvedByReference(input, files)) << line;
  }
  for (int seed = 1; seed <= 20; seed++) {
    Table table = generatedTable("mode=chain n=7 m=4 " + std::to_string(seed));
    EXPECT_NE(oracle(table), "No\n") << seed << ":\n" << table.text();
  }
}

// Every break leaves a table with no valid choice of rows and the shape it
// names, and the solution that leaves out the matching limit or check takes
// it for solvable: three rows in one column fool the solution without the
// column limit; three occurrences spread over a pair, or a row holding a
// shared value at both ends, the one without the pair limit; an odd cycle
// within the limits, the one that never checks its colouring.
struct BreakCase {
  const char* options;
  const char* fooled;   // the solution that must answer "Yes"
  bool always;          // false: only where the hidden orientations allow it
};

void checkBrokenShape(const std::string& kind, const Table& table, const std::string& what) {
  bool found = false;
  for (int c = 0; c + c <= table.m - 1; c++) {
    for (const auto& [value, places] : placesInPair(table, c)) {
      int d = table.m - 1 - c;
      int left = 0, right = 0;
      std::set<int> rows;
      for (auto [r, col] : places) {
        (col == c ? left : right)++;
        rows.insert(r);
      }
      if (kind == "column") found = found || (c != d && std::max(left, right) == 3 && std::min(left, right) == 0);
      if (kind == "pair") found = found || (c == d ? left == 2 : std::max(left, right) == 2 && left + right == 3);
      if (kind == "ends") found = found || (c != d && left + right == 3 && rows.size() == 2);
    }
  }
  if (kind == "cycle") found = mostInPair(table) <= 2;
  EXPECT_TRUE(found) << what << ": no trace of break=" << kind << "\n" << table.text();
}

TEST(RowOrientationGenerator, BreaksMakeTablesUnsolvableAsTheySay) {
  const BreakCase cases[] = {
      {"mode=planted n=7 m=4 break=column", noColumnLimit, true},
      {"mode=chain n=7 m=2 break=column", noColumnLimit, true},
      {"mode=planted n=7 m=5 break=pair", noPairLimit, false},
      {"mode=chain n=7 m=3 break=pair", noPairLimit, false},
      {"mode=planted n=6 m=1 break=pair", noPairLimit, false},
      {"mode=planted n=7 m=4 break=ends", noPairLimit, true},
      {"mode=chain n=7 m=4 break=ends", "row-orientation-rows-not-occurrences", true},
      {"mode=chain n=7 m=4 break=cycle", "row-orientation-no-cycle-check", true},
      {"mode=chain n=2 m=5 break=cycle", "row-orientation-no-cycle-check", true},
  };
  for (const auto& c : cases) {
    std::string options = c.options;
    std::string kind = options.substr(options.rfind('=') + 1);
    int fooled = 0, tables = 0, seeds = PACKAGE_SANITIZE ? 6 : 15;
    for (int seed = 1; seed <= seeds; seed++) {
      std::string line = options + " " + std::to_string(seed);
      package::RunResult result = generate(line);
      if (result.exitCode == 3) continue;  // no place for the break in this table
      Table table = parseTable(validated(line, result));
      tables++;
      EXPECT_EQ(oracle(table), "No\n") << line << ":\n" << table.text();
      checkBrokenShape(kind, table, line);
      if (package::runProgram(c.fooled, table.text()).out.starts_with("Yes")) fooled++;
    }
    EXPECT_GE(tables, seeds * 4 / 5) << options;
    EXPECT_GE(fooled, c.always ? tables : tables * 4 / 5) << options << ": " << c.fooled;
  }
}

// The same on tables at full size, checked through the reference.
TEST(RowOrientationGenerator, BreaksHoldOnLargeTables) {
  const BreakCase cases[] = {
      {"mode=planted n=1003 m=10 break=column", noColumnLimit, true},
      {"mode=planted n=1003 m=11 break=pair", noPairLimit, true},
      {"mode=planted n=1003 m=1 break=pair", noPairLimit, true},
      {"mode=planted n=1003 m=10 break=ends", "row-orientation-rows-not-occurrences", true},
      {"mode=chain n=1003 m=8 break=cycle", "row-orientation-no-cycle-check", true},
  };
  for (const auto& c : cases) {
    std::string options = c.options;
    Table table = generatedTable(options);
    checkBrokenShape(options.substr(options.rfind('=') + 1), table, options);
    EXPECT_EQ(package::runProgram(maps, table.text()).out, "No\n") << options;
    EXPECT_TRUE(package::runProgram(c.fooled, table.text()).out.starts_with("Yes")) << options << ": " << c.fooled;
  }
}

TEST(RowOrientationGenerator, LowAndStepPlaceTheValues) {
  Table collide = generatedTable(PACKAGE_SANITIZE ? "mode=planted n=200 m=9 values=900000 low=0 step=2357"
                                                  : "mode=planted n=1003 m=99 values=900000 low=0 step=2357");
  for (const auto& row : collide.rows)
    for (int x : row) ASSERT_EQ(x % 2357, 0);

  Table extremes = generatedTable("mode=planted n=2 m=40 values=2 low=-2147483648 step=4294967295");
  std::set<int> values;
  for (const auto& row : extremes.rows) values.insert(row.begin(), row.end());
  EXPECT_EQ(values, (std::set<int>{INT_MIN, INT_MAX}));
  EXPECT_NE(oracle(Table{2, 6, {{INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX},
                                {INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX}}}),
            "No\n");

  Table top = generatedTable("mode=planted n=1 m=500 values=1 low=2147483647");
  EXPECT_EQ(top.rows[0], std::vector<int>(500, INT_MAX));
}

// sizes=upto draws the counts; mode=mixed draws every kind of table, of
// both verdicts, from one command line.
TEST(RowOrientationGenerator, MixedSmallTablesCoverBothVerdicts) {
  std::set<int> ns, ms;
  int solvable = 0, tables = 60;
  for (int seed = 1; seed <= tables; seed++) {
    Table table = generatedTable("mode=mixed n=7 m=6 sizes=upto " + std::to_string(seed));
    ASSERT_TRUE(table.n >= 1 && table.n <= 7 && table.m >= 1 && table.m <= 6) << seed;
    ns.insert(table.n);
    ms.insert(table.m);
    if (oracle(table) != "No\n") solvable++;
  }
  EXPECT_EQ(ns.size(), 7u);
  EXPECT_EQ(ms.size(), 6u);
  EXPECT_GT(solvable, tables / 5);
  EXPECT_LT(solvable, tables * 4 / 5);
}

// The wide tests of the package run (seed words wide-1, wide-2, ...): every
// one valid, and between them one row, one column, the most rows, rows of
// hundreds of values, a value twice within one row, INT_MIN and INT_MAX,
// and small tables of both verdicts.
TEST(RowOrientationGenerator, WideTablesReachEveryKindOfValidTable) {
  int oneRow = 0, oneColumn = 0, mostRows = 0, longRows = 0, repeatInRow = 0, solvable = 0, unsolvable = 0;
  long long lowest = 0, highest = 0;
  for (int seed = 1; seed <= 200; seed++) {
    package::RunResult result = generate("mode=wide wide-" + std::to_string(seed));
    ASSERT_TRUE(result.exitedCleanly()) << seed << ": " << result.err;
    const std::string& text = result.out;
    auto reached = package::boundsReached("row-orientation-validator", text);  // and valid
    lowest = std::min(lowest, reached["INT_MIN"]);
    highest = std::max(highest, reached["INT_MAX"]);
    Table table = parseTable(text);
    oneRow += table.n == 1;
    oneColumn += table.m == 1;
    mostRows += table.n == 1003;
    longRows += table.m >= 100;
    for (const auto& row : table.rows) {
      if (std::set<int>(row.begin(), row.end()).size() < row.size()) {
        repeatInRow++;
        break;
      }
    }
    if (table.n <= 8) (oracle(table) == "No\n" ? unsolvable : solvable)++;
  }
  EXPECT_GT(oneRow, 10);
  EXPECT_GT(oneColumn, 10);
  EXPECT_GT(mostRows, 3);
  EXPECT_GT(longRows, 3);
  EXPECT_GT(repeatInRow, 20);
  EXPECT_GT(solvable, 40);
  EXPECT_GT(unsolvable, 40);
  EXPECT_EQ(lowest, INT_MIN);
  EXPECT_EQ(highest, INT_MAX);
}

TEST(RowOrientationGenerator, RefusesBadOptions) {
  const char* const lines[] = {
      "",                                         // n and m are required
      "mode=random m=5",                          // n missing
      "mode=random n=0 m=5",                      // below 1
      "mode=random n=1004 m=1",                   // more rows than the fixed arrays hold
      "mode=random n=1003 m=100",                 // n * m above 100000
      "mode=random n=1 m=100001",                 // m above 100000
      "mode=random n=5 m=5 m=6",                  // given twice
      "mode=planted n=5 m=5 mode=chain",          // given twice
      "mode=spiral n=5 m=5",                      // no such mode
      "mode=random n=5 m=5 break=pair",           // random tables have no break
      "mode=chain n=5 m=5 values=9",              // chains draw their own values
      "mode=planted n=5 m=5 values=4",            // fewer values than rows
      "mode=planted n=5 m=5 break=twist",         // no such break
      "mode=random n=5 m=5 values=0",             // empty pool
      "mode=random n=5 m=5 values=3 low=2147483646",  // 2147483646 + 2 exceeds int
      "mode=random n=5 m=5 values=2 low=-2147483648 step=4294967296",
      "mode=random n=5 m=5 step=0",
      "mode=random n=5 m=5 sizes=some",
      "mode=random n=5 m=5 seed=3",               // misspelt options are not seed words
      "mode=random n=x m=5",
      "mode=chain n=5 m=3 break=cycle",           // an odd cycle needs m >= 4
      "mode=chain n=1 m=6 break=cycle",           // and two rows
      "mode=planted n=2 m=4 break=column",        // three rows in a column need three rows
      "mode=planted n=5 m=4 values=1000000 break=ends",  // no value shared by two rows
      "mode=wide n=5 m=5",                        // wide tests draw their own sizes
  };
  for (const char* line : lines) {
    EXPECT_TRUE(package::refusedAsFailure(generate(line))) << "'" << line << "'";
  }
}

}  // namespace
