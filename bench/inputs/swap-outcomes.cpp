// Swap outcome count: a word of 10^7 random lowercase letters.
#include "builder.h"

#include <random>

const int N = 10000000;

std::mt19937 rng(505);

int main(int argc, char** argv) {
  if (builder::describe(argc, argv, "a word of 10^7 random letters")) return 0;
  builder::out.reserve(N + 1);
  for (int i = 0; i < N; i++) builder::put(static_cast<char>('a' + rng() % 26));
  builder::put('\n');
  return builder::finish();
}
