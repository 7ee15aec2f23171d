// Grid downscaling: a 2000 x 2000 grid of 'X' and '.', the blow-up of a
// random 1000 x 500 grid into blocks of 2 rows by 4 columns. Random rows of
// 500 cells and columns of 1000 cells never repeat their neighbours, so the
// small grid is the answer. 2000 has many divisors for the searches to try.
#include "builder.h"

#include <random>
#include <string>
#include <vector>

const int N = 2000, M = 2000;
const int H = 2, W = 4;

std::mt19937 rng(404);

int main(int argc, char** argv) {
  if (builder::describe(argc, argv, "2000 x 2000 grid of 'X' and '.', a random 1000 x 500 grid in 2 x 4 blocks"))
    return 0;

  int rows = N / H, columns = M / W;
  std::vector<std::string> small(rows, std::string(columns, '.'));
  for (auto& row : small)
    for (char& cell : row) cell = rng() % 2 == 1 ? 'X' : '.';

  builder::put(N);
  builder::put(' ');
  builder::put(M);
  builder::put('\n');
  for (int i = 0; i < N; i++) {
    for (int j = 0; j < M; j++) builder::put(small[i / H][j / W]);
    builder::put('\n');
  }
  return builder::finish();
}
