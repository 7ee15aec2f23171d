// Row orientation: the largest table, 1003 rows of 1000 values, that has a
// solution and ties every row to others. A solved table is built first: in
// each mirrored pair of columns (c, 999 - c) the rows are paired at random,
// and the two rows of a pair share two values, one in column c of the first
// and column 999 - c of the second, the other the other way round. So every
// column holds distinct values and every value occurs exactly twice in its
// pair of columns (once for the row left unpaired). Then random rows are
// reversed; reversing them back solves the test, and every value yields a
// constraint between two rows.
#include "builder.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

const int N = 1003;
const int M = 1000;

std::mt19937 rng(202);

// Distinct ids spread over the whole 32-bit range: an odd multiplier is a
// bijection modulo 2^32.
int value(int id) { return static_cast<int>(static_cast<uint32_t>(id) * 2654435761u); }

int main(int argc, char** argv) {
  if (builder::describe(argc, argv, "1003 x 1000 table, every value twice in its mirrored pair of columns; "
                                    "solvable, about 500,000 constraints between rows"))
    return 0;

  std::vector<std::vector<int>> table(N, std::vector<int>(M));
  std::vector<int> rows(N);
  for (int r = 0; r < N; r++) rows[r] = r;
  int id = 1;
  for (int c = 0; c < M / 2; c++) {
    int c2 = M - 1 - c;
    std::shuffle(rows.begin(), rows.end(), rng);
    for (int i = 0; i + 1 < N; i += 2) {
      int a = rows[i], b = rows[i + 1];
      table[a][c] = table[b][c2] = value(id++);
      table[b][c] = table[a][c2] = value(id++);
    }
    int last = rows[N - 1];
    table[last][c] = value(id++);
    table[last][c2] = value(id++);
  }
  for (auto& row : table) {
    if (rng() % 2 == 1) std::reverse(row.begin(), row.end());
  }

  builder::put(N);
  builder::put(' ');
  builder::put(M);
  builder::put('\n');
  for (const auto& row : table) {
    for (int c = 0; c < M; c++) {
      if (c > 0) builder::put(' ');
      builder::put(row[c]);
    }
    builder::put('\n');
  }
  return builder::finish();
}
