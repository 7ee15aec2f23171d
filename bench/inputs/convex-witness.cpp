// Convex position witness: the most points the contract allows, 100,010,
// distinct and uniform in the square of coordinates up to 10^9 in size.
#include "builder.h"

#include <random>
#include <set>
#include <utility>

const int N = 100010;
const int LIMIT = 1000000000;

std::mt19937 rng(303);

int main(int argc, char** argv) {
  if (builder::describe(argc, argv, "100,010 distinct random points, |x|, |y| <= 10^9")) return 0;

  std::uniform_int_distribution<int> coordinate(-LIMIT, LIMIT);
  std::set<std::pair<int, int>> taken;
  builder::put(N);
  builder::put('\n');
  while (static_cast<int>(taken.size()) < N) {
    int x = coordinate(rng), y = coordinate(rng);
    if (!taken.insert({x, y}).second) continue;
    builder::put(x);
    builder::put(' ');
    builder::put(y);
    builder::put('\n');
  }
  return builder::finish();
}
