// Row orientation tests: a table of n rows of m integers, printed as the
// validator wants it ("n m", then one row per line).
//
//   gen-row-orientation mode=MODE n=N m=M [options] [seed words]
//
//   n=1..1003, m=1..100000   the counts; n * m may not exceed 100000
//   sizes=exact|upto         upto: n and m are upper bounds, the counts are
//                            drawn in 1..n and 1..m (default exact)
//   mode=random              every cell drawn from the pool of values=K values
//                            (default n): repeated values everywhere, mostly
//                            "No" once there are more rows than values
//   mode=planted             solvable: the columns of a hidden table each hold
//                            n distinct values of the pool (values=K >= n,
//                            default n, where every value is in every column
//                            and every row is tied to many others); each row
//                            is then printed reversed with probability 1/2
//   mode=chain               solvable: the rows in a random order, each tied to
//                            the next by one shared value in a random mirrored
//                            pair of columns, all other values distinct: one
//                            group of n rows whose orientations follow from one
//                            another down the whole chain (m = 1 leaves every
//                            row alone)
//   break=none|column|pair|ends|cycle
//                            planted and chain: one cell changed afterwards,
//                            which makes the table unsolvable (default none):
//     column  a value that two rows hold in one column, and no row in the
//             mirrored one, goes into that column of a third row
//     pair    a value gets a third occurrence in its mirrored pair of columns
//             without three in one column, or a middle value (odd m) a second
//             row; where the hidden orientations allow it, the constraints
//             that remain fit them
//     ends    a row that shares a value with a row in the same column gets it
//             at the mirrored position too, so it holds it at both ends of
//             the pair
//     cycle   (chain, m >= 4) the last row of the chain gets a value of the
//             first row where it closes an odd cycle of constraints
//   mode=mirrored-bits       one random row of two values whose mirrored cells
//                            differ (m even), in every row: each pair of rows
//                            is tied the same way at every cell, never both
//                            ways, and a cell of one row equals half the cells
//                            of another, in no order a guess can follow
//   mode=mixed               one of the three modes, drawn from the seed, with
//                            a pool of 2..n+1 values (random) or n..n+2
//                            (planted) and any break that applies (planted,
//                            chain), left out where the table has no place
//                            for it: many kinds of small tests from one line
//   mode=wide                small tests of every kind the validator admits
//                            (no other option): up to 8 rows of up to 8
//                            values, one row, one column, now and then the
//                            most rows (1003) or rows of up to 2000
//                            values; a mode as in mixed (random with a pool
//                            of 1..n+2 values); the pool's values one run of
//                            consecutive ones, or spread over the whole int
//                            range, INT_MIN and INT_MAX among them in many
//   low=L, step=S            pool value k (0 <= k < K) is printed as L + k * S
//                            (defaults 1 and 1); the largest must fit in int.
//                            The chain draws from a pool of n * m values.
//
// A break fails with exit code 3 where the table has no place for it: column
// and ends need a value that two rows hold in one column (and column a third
// row), pair a value held twice in a pair of columns or an odd m, cycle a
// chain of two rows or more and m >= 4.
//
// Words without '=' only change the seed.
#include "options.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const long long MAX_ROWS = 1003;
const long long MAX_VALUES = 100000;

using Table = std::vector<std::vector<long long>>;  // pool indices
using Cell = std::pair<int, int>;                    // (row, column)

int n, m;
Table table;             // as printed: row r is the hidden row, reversed when flip[r] is 1
std::vector<int> flip;   // the hidden orientation of every row
std::vector<int> order;  // chain mode: the rows from the first to the last of the chain
std::vector<std::vector<int>> linkColumns;  // chain mode: the columns of a row that tie it to its neighbours

int mirror(int c) { return m - 1 - c; }

// `count` distinct indices below `values`, in random order.
std::vector<long long> distinctDraws(int count, long long values) {
  std::vector<long long> drawn;
  if (values <= 4LL * count) {
    std::vector<long long> all(static_cast<size_t>(values));
    for (long long k = 0; k < values; k++) all[static_cast<size_t>(k)] = k;
    for (int i = 0; i < count; i++) {
      auto j = static_cast<size_t>(rnd.next(static_cast<long long>(i), values - 1));
      std::swap(all[static_cast<size_t>(i)], all[j]);
      drawn.push_back(all[static_cast<size_t>(i)]);
    }
    return drawn;
  }
  std::map<long long, bool> taken;
  while (static_cast<int>(drawn.size()) < count) {
    long long k = rnd.next(values);
    if (!taken[k]) drawn.push_back(k);
    taken[k] = true;
  }
  return drawn;
}

void randomTable(long long values) {
  table.assign(n, std::vector<long long>(m));
  for (auto& row : table)
    for (long long& x : row) x = rnd.next(values);
}

// mode=mirrored-bits: the same row in every row, each cell the other value
// than its mirror.
void mirroredBitsTable() {
  if (m % 2 != 0) quitf(_fail, "mode=mirrored-bits needs an even m (%d)", m);
  std::vector<long long> row(m);
  for (int c = 0; c < m / 2; c++) {
    row[c] = rnd.next(2);
    row[m - 1 - c] = 1 - row[c];
  }
  table.assign(n, row);
}

// Turns the hidden table into the printed one.
void reverseSome() {
  flip.assign(n, 0);
  for (int r = 0; r < n; r++) {
    flip[r] = rnd.next(2);
    if (flip[r]) std::reverse(table[r].begin(), table[r].end());
  }
}

void plantedTable(long long values) {
  table.assign(n, std::vector<long long>(m));
  for (int c = 0; c < m; c++) {
    std::vector<long long> column = distinctDraws(n, values);
    for (int r = 0; r < n; r++) table[r][c] = column[r];
  }
  reverseSome();
}

bool isLink(int r, int c) {
  for (int linked : linkColumns[r])
    if (linked == c) return true;
  return false;
}

// Row x, already tied to the row before it, gets one value in common with
// row y: in the hidden table one holds it in column c and the other in the
// mirrored column, so they take that value to different columns.
void tie(int x, int y) {
  int c = rnd.next(m / 2);
  int cx = rnd.next(2) ? c : mirror(c);
  if (isLink(x, cx)) cx = mirror(cx);
  int cy = mirror(cx);
  table[y][cy] = table[x][cx];
  linkColumns[x].push_back(cx);
  linkColumns[y].push_back(cy);
}

void chainTable() {
  // Every cell its own value first; the ties then overwrite one cell each.
  std::vector<long long> fresh(static_cast<size_t>(n) * m);
  for (size_t k = 0; k < fresh.size(); k++) fresh[k] = static_cast<long long>(k);
  shuffle(fresh.begin(), fresh.end());
  table.assign(n, std::vector<long long>(m));
  for (int r = 0; r < n; r++)
    for (int c = 0; c < m; c++) table[r][c] = fresh[static_cast<size_t>(r) * m + c];

  order.resize(n);
  for (int r = 0; r < n; r++) order[r] = r;
  shuffle(order.begin(), order.end());
  linkColumns.assign(n, {});
  if (m >= 2)
    for (int i = 1; i < n; i++) tie(order[i - 1], order[i]);
  reverseSome();
}

// Where each value sits within the mirrored pair of columns c, m - 1 - c.
std::map<long long, std::vector<Cell>> placesInPair(int c) {
  std::map<long long, std::vector<Cell>> places;
  for (int r = 0; r < n; r++) {
    places[table[r][c]].push_back({r, c});
    if (mirror(c) != c) places[table[r][mirror(c)]].push_back({r, mirror(c)});
  }
  return places;
}

// The values held exactly twice in a mirrored pair (c < m - 1 - c), by two
// different rows.
std::vector<std::vector<Cell>> valuesHeldTwice() {
  std::vector<std::vector<Cell>> twice;
  for (int c = 0; c < mirror(c); c++)
    for (const auto& [value, places] : placesInPair(c))
      if (places.size() == 2 && places[0].first != places[1].first) twice.push_back(places);
  return twice;
}

// A row other than the given ones, drawn at random; -1 when none fits.
// `wanted`: only rows of that hidden orientation (-1: any).
int otherRow(const std::vector<int>& excluded, int wanted) {
  std::vector<int> rows;
  for (int r = 0; r < n; r++) {
    bool skipped = std::find(excluded.begin(), excluded.end(), r) != excluded.end();
    if (!skipped && (wanted < 0 || flip[r] == wanted)) rows.push_back(r);
  }
  return rows.empty() ? -1 : rows[rnd.next(static_cast<int>(rows.size()))];
}

// Three rows in one column of a pair, none in the mirrored one.
bool breakColumn() {
  std::vector<std::vector<Cell>> candidates;
  for (const auto& places : valuesHeldTwice())
    if (places[0].second == places[1].second) candidates.push_back(places);
  if (candidates.empty() || n < 3) return false;
  const auto& places = candidates[rnd.next(static_cast<int>(candidates.size()))];
  int b = otherRow({places[0].first, places[1].first}, -1);
  int c = places[0].second;
  table[b][c] = table[places[0].first][c];
  return true;
}

// A third occurrence in a pair of columns, no column with three. Where the
// new occurrence shares a column with one other, it joins a row of the
// opposite hidden orientation if there is one, so that the constraint it
// adds still fits them.
bool breakPair() {
  std::vector<std::vector<Cell>> candidates = valuesHeldTwice();
  if (m % 2 == 1 && n >= 2)
    for (int r = 0; r < n; r++) candidates.push_back({{r, m / 2}});
  shuffle(candidates.begin(), candidates.end());
  for (int strict = 1; strict >= 0; strict--) {
    for (const auto& places : candidates) {
      auto [r1, c1] = places[0];
      std::vector<int> holders = {r1};
      if (places.size() == 2) holders.push_back(places[1].first);
      // Both in one column: the third goes into the mirrored one, and no
      // column pairs it with another row.
      bool oneColumn = places.size() == 2 && places[1].second == c1;
      int b = otherRow(holders, oneColumn || !strict ? -1 : 1 - flip[r1]);
      if (b < 0) continue;
      table[b][oneColumn ? mirror(c1) : c1] = table[r1][c1];
      return true;
    }
  }
  return false;
}

// Row r1 holds a value that row r2 holds in the same column; r1 gets it at
// the mirrored position too.
bool breakEnds() {
  std::vector<std::vector<Cell>> candidates;
  for (const auto& places : valuesHeldTwice())
    if (places[0].second == places[1].second) candidates.push_back(places);
  if (candidates.empty()) return false;
  const auto& places = candidates[rnd.next(static_cast<int>(candidates.size()))];
  int r1 = places[rnd.next(2)].first, c = places[0].second;
  table[r1][mirror(c)] = table[r1][c];
  return true;
}

// The last row of the chain takes a value of the first row to the same
// column of the hidden table: the chain ties the two rows' orientations, and
// the new constraint demands the other relation.
bool breakCycle() {
  if (order.empty() || m < 4 || n < 2) return false;
  int a = order[0], b = order[n - 1];
  std::vector<int> columns;
  for (int q = 0; q < m; q++)
    if (q != mirror(q) && !isLink(a, q)) columns.push_back(q);
  shuffle(columns.begin(), columns.end());
  for (int q : columns) {
    // Column q of the printed row a is this column of the hidden table.
    int hidden = flip[a] ? mirror(q) : q;
    int p = flip[b] ? mirror(hidden) : hidden;
    if (isLink(b, p)) continue;
    table[b][p] = table[a][q];
    return true;
  }
  return false;  // not reached: m >= 4 leaves a pair of columns free of b's tie
}

// Changes one cell as `how` says; false when the table has no place for it.
bool breakTable(const std::string& how) {
  if (how == "column") return breakColumn();
  if (how == "pair") return breakPair();
  if (how == "ends") return breakEnds();
  if (how == "cycle") return breakCycle();
  return true;
}

// The links of a printed chain row are stored in hidden columns: turn them
// into printed ones.
void printedLinks() {
  for (int r = 0; r < n; r++)
    if (flip[r])
      for (int& c : linkColumns[r]) c = mirror(c);
}

// Prints the table, pool value k as value(k).
template <typename Value>
void print(Value value) {
  std::string text = std::to_string(n) + " " + std::to_string(m) + "\n";
  for (const auto& row : table) {
    for (int c = 0; c < m; c++) {
      if (c > 0) text += ' ';
      text += std::to_string(value(row[c]));
    }
    text += '\n';
  }
  std::fputs(text.c_str(), stdout);
}

// The values of a wide test's pool of `size`: consecutive ones from a small
// start, or distinct ones anywhere in the int range, perhaps with both
// extremes at random places.
std::vector<long long> widePool(long long size) {
  std::vector<long long> pool;
  int kind = rnd.next(3);
  if (kind == 0) {
    long long low = rnd.next(-3, 3);
    for (long long k = 0; k < size; k++) pool.push_back(low + k);
    return pool;
  }
  std::map<long long, bool> taken;
  if (kind == 2) {
    for (long long extreme : {static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)})
      if (static_cast<long long>(pool.size()) < size) pool.push_back(extreme), taken[extreme] = true;
  }
  while (static_cast<long long>(pool.size()) < size) {
    long long x = rnd.next(static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX));
    if (!taken[x]) pool.push_back(x);
    taken[x] = true;
  }
  shuffle(pool.begin(), pool.end());
  return pool;
}

// mode=wide: sizes, mode, pool and break drawn from the seed.
void wideTest() {
  // The first draw after seeding hardly depends on the last character of
  // the command line, where the seed words wide-1, wide-2, ... differ:
  // it is skipped.
  rnd.next(2);
  int shape = rnd.next(16);
  n = rnd.next(1, 8), m = rnd.next(1, 8);
  if (shape < 2) n = 1;
  if (shape >= 2 && shape < 4) m = 1;
  if (shape == 4) n = static_cast<int>(MAX_ROWS), m = rnd.next(1, 3);
  if (shape == 5) n = rnd.next(1, 3), m = rnd.next(100, 2000);
  const char* const modes[] = {"random", "planted", "chain"};
  std::string mode = modes[rnd.next(3)];
  const char* const breaks[] = {"none", "column", "pair", "ends", "cycle"};
  std::string broken = "none";
  long long values = static_cast<long long>(n) * m;  // chain
  if (mode == "random") values = rnd.next(1, n + 2);
  if (mode == "planted") values = rnd.next(n, n + 3), broken = breaks[rnd.next(4)];
  if (mode == "chain") broken = breaks[rnd.next(5)];

  if (mode == "random") randomTable(values);
  if (mode == "planted") plantedTable(values);
  if (mode == "mirrored-bits") mirroredBitsTable();
  if (mode == "chain") {
    chainTable();
    printedLinks();
  }
  breakTable(broken);  // where the table has no place for it, it stays as it is
  std::vector<long long> pool = widePool(values);
  print([&](long long k) { return pool[static_cast<size_t>(k)]; });
}

// mode=mixed: a mode, its pool and its break drawn from the seed.
void drawMixed(std::string& mode, long long& values, std::string& broken) {
  const char* const modes[] = {"random", "planted", "chain"};
  mode = modes[rnd.next(3)];
  const char* const breaks[] = {"none", "column", "pair", "ends", "cycle"};
  if (mode == "random") values = rnd.next(2, n + 1);
  if (mode == "planted") values = rnd.next(n, n + 2);
  if (mode == "planted") broken = breaks[rnd.next(4)];
  if (mode == "chain") broken = breaks[rnd.next(5)];
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice("mode", {"random", "planted", "chain", "mirrored-bits", "mixed", "wide"}, "random");
  if (mode == "wide") {
    options.done();
    wideTest();
    return 0;
  }
  n = static_cast<int>(options.number("n", 1, MAX_ROWS));
  m = static_cast<int>(options.number("m", 1, MAX_VALUES));
  if (static_cast<long long>(n) * m > MAX_VALUES) quitf(_fail, "n * m = %lld exceeds %lld", 1LL * n * m, MAX_VALUES);
  bool upto = options.choice("sizes", {"exact", "upto"}, "exact") == "upto";
  // The largest pool the test may draw from.
  long long values = std::max(static_cast<long long>(n) * m, n + 2LL);
  if (mode == "random" || mode == "planted") values = options.number("values", 1, 1LL << 32, n);
  std::string broken = "none";
  if (mode == "planted" || mode == "chain")
    broken = options.choice("break", {"none", "column", "pair", "ends", "cycle"}, "none");
  long long low = options.number("low", INT_MIN, INT_MAX, 1);
  long long step = options.number("step", 1, UINT_MAX, 1);
  options.done();
  if (values - 1 > (INT_MAX - low) / step)
    quitf(_fail, "the largest value %lld + %lld * %lld exceeds %d", low, values - 1, step, INT_MAX);

  if (upto) {
    n = rnd.next(1, n);
    m = rnd.next(1, m);
  }
  bool mixed = mode == "mixed";
  if (mixed) drawMixed(mode, values, broken);
  if (mode == "planted" && values < n) quitf(_fail, "mode=planted needs values >= n (%lld < %d)", values, n);

  if (mode == "random") randomTable(values);
  if (mode == "planted") plantedTable(values);
  if (mode == "mirrored-bits") mirroredBitsTable();
  if (mode == "chain") {
    chainTable();
    printedLinks();
  }
  // A mixed test whose table has no place for its break stays solvable.
  if (!breakTable(broken) && !mixed)
    quitf(_fail, "break=%s: this table has no place for it (see the options)", broken.c_str());
  print([&](long long k) { return low + k * step; });
}
