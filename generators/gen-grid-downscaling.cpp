// One test for the grid downscaling problem: a grid of n rows and m columns
// that is the blow-up of a smaller random grid into h x w blocks, perhaps with
// one cell changed afterwards.
//
//   gen-grid-downscaling mode=MODE n=N m=M [h=H] [w=W] [chars=K] [at=AT] [seed words...]
//
// Options:
//   mode   random | blowup | deviate (default blowup)
//   n, m   rows and columns, 1 to 1,000,000 each and at most 4,000,000
//          cells in all; in mode=random the largest sizes to pick from
//   h, w   block height and width, divisors of n and m (blowup, deviate);
//          a random divisor when not given
//   chars  how many characters the small grid draws its cells from, taken in
//          the order . X # a b c ... z (1 to 29); the default is 2 for
//          blowup, 1 for deviate and 1 to 3 at random for random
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
//   random   small tests for stress runs: sizes picked in 1..n and 1..m, then
//            a blow-up by random divisors, and in half the tests one random
//            cell changed
//
// The test is printed in the canonical layout: "n m", then the n rows.
#include "options.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The validator's bounds on the grid.
const long long maxSide = 1000000;
const long long maxCells = 4000000;

// Cell characters in the order `chars` takes them: the solutions that only
// tell 'X' from the rest see no difference between '.' and '#'.
const std::string cellChars = ".X#abcdefghijklmnopqrstuvwxyz";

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

// A random (n/h) x (m/w) grid over the first `chars` cell characters, every
// cell blown up into an h x w block.
Grid blowUp(int n, int m, int h, int w, int chars) {
  int rows = n / h, cols = m / w;
  std::string small(static_cast<size_t>(rows) * static_cast<size_t>(cols), ' ');
  for (char& cell : small) cell = cellChars[static_cast<size_t>(rnd.next(chars))];

  Grid grid{n, m, std::string(static_cast<size_t>(n) * static_cast<size_t>(m + 1), '\n')};
  for (int r = 0; r < n; r++)
    for (int c = 0; c < m; c++)
      grid.at(r, c) = small[static_cast<size_t>(r / h) * static_cast<size_t>(cols) + static_cast<size_t>(c / w)];
  return grid;
}

// Changes cell (r, c) to another of the first max(chars, 2) characters.
void change(Grid& grid, int r, int c, int chars) {
  int choices = chars < 2 ? 2 : chars;
  char& cell = grid.at(r, c);
  char other = cell;
  while (other == cell) other = cellChars[static_cast<size_t>(rnd.next(choices))];
  cell = other;
}

int blockSide(Options& options, const char* name, int side) {
  int value = static_cast<int>(options.number(name, 1, side, 0));
  if (value == 0) return randomDivisor(side);
  if (side % value != 0) quitf(_fail, "option %s=%d does not divide %d", name, value, side);
  return value;
}

void print(const Grid& grid) {
  std::printf("%d %d\n", grid.n, grid.m);
  std::fwrite(grid.text.data(), 1, grid.text.size(), stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice("mode", {"random", "blowup", "deviate"}, "blowup");
  int n = static_cast<int>(options.number("n", 1, maxSide));
  int m = static_cast<int>(options.number("m", 1, maxSide));
  if (static_cast<long long>(n) * m > maxCells)
    quitf(_fail, "n * m = %lld cells is more than %lld", static_cast<long long>(n) * m, maxCells);

  if (mode == "random") {
    int chars = static_cast<int>(options.number("chars", 1, 29, 0));
    options.done();
    if (chars == 0) chars = rnd.next(1, 3);
    int rows = rnd.next(1, n), cols = rnd.next(1, m);
    Grid grid = blowUp(rows, cols, randomDivisor(rows), randomDivisor(cols), chars);
    if (rnd.next(2) == 0) change(grid, rnd.next(rows), rnd.next(cols), chars);
    print(grid);
    return 0;
  }

  int h = blockSide(options, "h", n);
  int w = blockSide(options, "w", m);
  int chars = static_cast<int>(options.number("chars", 1, 29, mode == "deviate" ? 1 : 2));
  std::string at = mode == "deviate" ? options.choice("at", {"first", "last", "random"}, "random") : "";
  options.done();

  Grid grid = blowUp(n, m, h, w, chars);
  if (at == "first") change(grid, 0, 0, chars);
  if (at == "last") change(grid, n - 1, m - 1, chars);
  if (at == "random") change(grid, rnd.next(n), rnd.next(m), chars);
  print(grid);
  return 0;
}
