// Perimeter comparison: two polygons of 10^6 vertices each, the most a
// polygon may have. The first winds once around the origin with a random
// radius between 4 * 10^8 and 5 * 10^8 at each of 10^6 evenly spaced angles;
// the second is the first turned by a half-turn, so its edges have the same
// lengths in the same order and the perimeters are equal.
#include "builder.h"

#include <cmath>
#include <random>
#include <vector>

const int N = 1000000;

std::mt19937 rng(606);

int main(int argc, char** argv) {
  if (builder::describe(argc, argv, "two polygons of 10^6 vertices, the second the first turned by a half-turn"))
    return 0;

  std::uniform_real_distribution<double> radius(4e8, 5e8);
  std::vector<long long> x(N), y(N);
  for (int i = 0; i < N; i++) {
    double angle = 2 * M_PI * i / N, r = radius(rng);
    x[i] = std::llround(r * std::cos(angle));
    y[i] = std::llround(r * std::sin(angle));
  }
  for (int sign : {1, -1}) {
    builder::put(N);
    builder::put('\n');
    for (int i = 0; i < N; i++) {
      builder::put(sign * x[i]);
      builder::put(' ');
      builder::put(sign * y[i]);
      builder::put('\n');
    }
  }
  return builder::finish();
}
