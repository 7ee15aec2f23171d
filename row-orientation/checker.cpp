// Row orientation checker. The verdict ("Yes" or "No") must be the answer's;
// a "Yes" must be followed by a count k and k distinct row numbers whose
// reversal leaves every column of the table with pairwise distinct values.
// Any valid set of rows is accepted, in any order. The answer's own list is
// checked the same way, so that a broken answer fails the check, and an
// output that proves a "No" answer wrong fails it too.
#include "checker.h"

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

using Table = std::vector<std::vector<long long>>;

Table readTable(checker::Stream& input) {
  int n = static_cast<int>(input.integer("n", 0, 1000000));
  int m = static_cast<int>(input.integer("m", 0, 1000000));
  // Grown as the values arrive, so that a short file fails before a huge
  // table is allocated.
  Table rows;
  for (int r = 0; r < n; r++) {
    rows.emplace_back();
    for (int c = 0; c < m; c++) rows.back().push_back(input.integer("table value", INT_MIN, INT_MAX));
  }
  return rows;
}

bool readVerdict(checker::Stream& stream) {
  std::string_view verdict = stream.next("\"Yes\" or \"No\"");
  if (verdict != "Yes" && verdict != "No") stream.error("expected \"Yes\" or \"No\", found " + stream.quoted(verdict));
  return verdict == "Yes";
}

// Reads the count and the rows after a "Yes" and rejects, with the stream's
// own verdict, a list that is malformed or that leaves a column repeated.
void readChoice(checker::Stream& stream, const Table& rows) {
  int n = static_cast<int>(rows.size());
  int k = static_cast<int>(stream.integer("row count", 0, n));
  std::vector<bool> reversed(n);
  for (int i = 0; i < k; i++) {
    int r = static_cast<int>(stream.integer("row number", 1, n));
    if (reversed[r - 1]) stream.error("row " + std::to_string(r) + " is listed twice");
    reversed[r - 1] = true;
  }
  stream.end();

  int m = n == 0 ? 0 : static_cast<int>(rows[0].size());
  for (int c = 0; c < m; c++) {
    std::set<long long> column;
    for (int r = 0; r < n; r++) {
      long long x = reversed[r] ? rows[r][m - 1 - c] : rows[r][c];
      if (!column.insert(x).second) {
        stream.error("column " + std::to_string(c + 1) + " holds " + std::to_string(x) +
                     " twice after the reversals (again in row " + std::to_string(r + 1) + ")");
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  return checker::run(argc, argv, [](checker::Stream& input, checker::Stream& output, checker::Stream& answer) {
    Table rows = readTable(input);
    bool expected = readVerdict(answer);
    if (expected) readChoice(answer, rows);
    else answer.end();

    bool found = readVerdict(output);
    if (!found) {
      output.end();
      if (expected) checker::wrong("output says \"No\", but the rows can be oriented");
      return;
    }
    readChoice(output, rows);
    if (!expected) checker::fail("answer says \"No\", but the output's rows are a valid choice");
  });
}
