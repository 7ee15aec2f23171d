// One test for the grid downscaling problem: a grid of n rows and m columns
// that is the blow-up of a smaller random grid into h x w blocks, perhaps with
// one cell changed afterwards.
//
//   gen-grid-downscaling mode=MODE n=N m=M [h=H] [w=W] [chars=K] [at=AT] [seed words...]
//
// Options:
//   mode   random | blowup | deviate | thue-morse | wide (default blowup)
//   n, m   rows and columns, 1 to 1,000,000 each and at most 4,000,000
//          cells in all; in mode=random the largest sizes to pick from
//   h, w   block height and width, divisors of n and m (blowup, deviate,
//          thue-morse); a random divisor when not given, 1 in thue-morse
//   chars  how many characters the small grid draws its cells from, taken in
//          the order . X # a b c ... z, then the other printable characters
//          from '!' to '~' (1 to 94); the default is 2 for blowup, 1 for
//          deviate and 1 to 3 at random for random
//   at     first | last | random: the changed cell of mode=deviate is the
//          top-left one, the bottom-right one or any (default random)
//
// Modes:
//   blowup   a random (n/h) x (m/w) grid over `chars` characters, every cell
//            blown up into an h x w block: the answer is that small grid,
//            or a smaller one where its own neighbouring rows or columns
//            happen to be equal
//   deviate  the same blow-up with one cell changed to another character (one
//            of the first max(chars, 2)); with chars=1 every cell but that one
//            holds '.', so no block size above 1 x 1 passes and a block
//            search has to look at the whole grid to find that out
//   thue-morse  no randomness: cell (r, c) is '.' or 'X' by the parity of
//            the number of one bits of r / h plus that of c / w, the
//            Thue-Morse sequence along both sides blown up into h x w blocks.
//            Any two rows are equal or complements of each other, and so are
//            any two columns; where a side has a power of two of blocks,
//            1024 or more, a polynomial hash with an odd base that wraps
//            modulo 2^64 gives a row (column) and its complement one value
//   random   small tests for stress runs: sizes picked in 1..n and 1..m, then
//            a blow-up by random divisors, and in half the tests one random
//            cell changed
//   wide     small tests of every kind the validator admits (no other
//            option): each side one cell, small, rich in divisors or prime,
//            now and then one long row or column of a few thousand cells;
//            the cells drawn from 'X' and '.', from a few or many of the 94
//            printable characters (with '!' and '~', the first and the last,
//            in many tests) or from all of them; a blow-up by random
//            divisors with up to three cells changed afterwards
//
// The test is printed in the canonical layout: "n m", then the n rows.
#include "options.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// The validator's bounds on the grid.
const long long maxSide = 1000000;
const long long maxCells = 4000000;

// Cell characters in the order `chars` takes them: the solutions that only
// tell 'X' from the rest see no difference between '.' and '#'.
const int maxChars = 94;
const std::string cellChars =
    ".X#abcdefghijklmnopqrstuvwxyz!\"$%&'()*+,-/0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWYZ[\\]^_`{|}~";

std::vector<int> divisors(int k) {
  std::vector<int> result;
  for (int d = 1; d <= k; d++)
    if (k % d == 0) result.push_back(d);
  return result;
}

int randomDivisor(int k) {
  std::vector<int> d = divisors(k);
  return d[static_cast<size_t>(rnd.next(static_cast<int>(d.size())))];
}

// The grid as printed rows, each ended by '\n', in one string: far cheaper
// than a string per row when a million rows hold a few cells each.
struct Grid {
  int n = 0, m = 0;
  std::string text;

  char& at(int r, int c) {
    return text[static_cast<size_t>(r) * static_cast<size_t>(m + 1) + static_cast<size_t>(c)];
  }
};

// A random (n/h) x (m/w) grid over the given cell characters, every cell
// blown up into an h x w block.
Grid blowUp(int n, int m, int h, int w, const std::string& chars) {
  int rows = n / h, cols = m / w;
  std::string small(static_cast<size_t>(rows) * static_cast<size_t>(cols), ' ');
  for (char& cell : small) cell = chars[static_cast<size_t>(rnd.next(static_cast<int>(chars.size())))];

  Grid grid{n, m, std::string(static_cast<size_t>(n) * static_cast<size_t>(m + 1), '\n')};
  for (int r = 0; r < n; r++)
    for (int c = 0; c < m; c++)
      grid.at(r, c) = small[static_cast<size_t>(r / h) * static_cast<size_t>(cols) + static_cast<size_t>(c / w)];
  return grid;
}

// Changes cell (r, c) to another of the given characters, at least two.
void change(Grid& grid, int r, int c, const std::string& chars) {
  char& cell = grid.at(r, c);
  char other = cell;
  while (other == cell) other = chars[static_cast<size_t>(rnd.next(static_cast<int>(chars.size())))];
  cell = other;
}

// The first `chars` cell characters, and the first max(chars, 2) for a change.
std::string firstChars(int chars) { return cellChars.substr(0, static_cast<size_t>(chars)); }
std::string changeChars(int chars) { return firstChars(chars < 2 ? 2 : chars); }

// A side of a wide test: one cell, small, rich in divisors or prime.
int wideSide() {
  const int rich[] = {4, 6, 8, 12, 16, 24, 30, 36};
  const int primes[] = {2, 3, 5, 7, 11, 13};
  switch (rnd.next(4)) {
    case 0: return 1;
    case 1: return rnd.next(1, 12);
    case 2: return rich[rnd.next(8)];
    default: return primes[rnd.next(6)];
  }
}

// The characters of a wide test: 'X' and '.', 'X' and others, a random
// choice of the printable ones (often with the first and the last), or all.
std::string wideChars() {
  std::string all = cellChars;
  shuffle(all.begin(), all.end());
  switch (rnd.next(5)) {
    case 0: return ".X";
    case 1: return "X" + all.substr(0, static_cast<size_t>(rnd.next(1, 3)));  // perhaps 'X' twice
    case 2: return all.substr(0, static_cast<size_t>(rnd.next(1, 6)));
    case 3: return "!~" + all.substr(0, static_cast<size_t>(rnd.next(0, 4)));
    default: return all;
  }
}

Grid wideGrid() {
  // The first draw after seeding hardly depends on the last character of
  // the command line, where the seed words wide-1, wide-2, ... differ:
  // it is skipped.
  rnd.next(2);
  int n = wideSide(), m = wideSide();
  if (rnd.next(16) == 0) {
    // One long row or column.
    int length = rnd.next(100, 4000);
    n = 1, m = length;
    if (rnd.next(2)) std::swap(n, m);
  }
  std::string chars = wideChars();
  Grid grid = blowUp(n, m, randomDivisor(n), randomDivisor(m), chars);
  // Up to three changed cells, each to another character of the test, or
  // to a new one where the test has a single character.
  std::string changes = chars;
  if (changes.find_first_not_of(changes[0]) == std::string::npos) changes += changes[0] == '~' ? '!' : '~';
  int changed = rnd.next(2) ? 0 : rnd.next(1, 3);
  for (int i = 0; i < changed; i++) change(grid, rnd.next(n), rnd.next(m), changes);
  return grid;
}

int blockSide(Options& options, const char* name, int side) {
  int value = static_cast<int>(options.number(name, 1, side, 0));
  if (value == 0) return randomDivisor(side);
  if (side % value != 0) quitf(_fail, "option %s=%d does not divide %d", name, value, side);
  return value;
}

// The Thue-Morse sequence at k: the parity of the number of one bits of k.
int thueMorse(int k) {
  int parity = 0;
  for (; k > 0; k &= k - 1) parity ^= 1;
  return parity;
}

// Cell (r, c) is 'X' when t(r / h) + t(c / w) is odd, t being Thue-Morse.
Grid thueMorseGrid(int n, int m, int h, int w) {
  Grid grid{n, m, std::string(static_cast<size_t>(n) * static_cast<size_t>(m + 1), '\n')};
  for (int r = 0; r < n; r++)
    for (int c = 0; c < m; c++) grid.at(r, c) = thueMorse(r / h) ^ thueMorse(c / w) ? 'X' : '.';
  return grid;
}

void print(const Grid& grid) {
  std::printf("%d %d\n", grid.n, grid.m);
  std::fwrite(grid.text.data(), 1, grid.text.size(), stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice("mode", {"random", "blowup", "deviate", "thue-morse", "wide"}, "blowup");
  if (mode == "wide") {
    options.done();
    print(wideGrid());
    return 0;
  }
  int n = static_cast<int>(options.number("n", 1, maxSide));
  int m = static_cast<int>(options.number("m", 1, maxSide));
  if (static_cast<long long>(n) * m > maxCells)
    quitf(_fail, "n * m = %lld cells is more than %lld", static_cast<long long>(n) * m, maxCells);

  if (mode == "random") {
    int chars = static_cast<int>(options.number("chars", 1, maxChars, 0));
    options.done();
    if (chars == 0) chars = rnd.next(1, 3);
    int rows = rnd.next(1, n), cols = rnd.next(1, m);
    Grid grid = blowUp(rows, cols, randomDivisor(rows), randomDivisor(cols), firstChars(chars));
    if (rnd.next(2) == 0) change(grid, rnd.next(rows), rnd.next(cols), changeChars(chars));
    print(grid);
    return 0;
  }

  if (mode == "thue-morse") {
    int h = static_cast<int>(options.number("h", 1, n, 1));
    int w = static_cast<int>(options.number("w", 1, m, 1));
    options.done();
    if (n % h != 0 || m % w != 0) quitf(_fail, "h=%d or w=%d does not divide its side", h, w);
    print(thueMorseGrid(n, m, h, w));
    return 0;
  }

  int h = blockSide(options, "h", n);
  int w = blockSide(options, "w", m);
  int chars = static_cast<int>(options.number("chars", 1, maxChars, mode == "deviate" ? 1 : 2));
  std::string at = mode == "deviate" ? options.choice("at", {"first", "last", "random"}, "random") : "";
  options.done();

  Grid grid = blowUp(n, m, h, w, firstChars(chars));
  if (at == "first") change(grid, 0, 0, changeChars(chars));
  if (at == "last") change(grid, n - 1, m - 1, changeChars(chars));
  if (at == "random") change(grid, rnd.next(n), rnd.next(m), changeChars(chars));
  print(grid);
  return 0;
}
