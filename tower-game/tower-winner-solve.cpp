// Tower game, reference solution: the first player wins exactly when N is
// odd. The name is printed without a line end.
#include <iostream>

int solve() {
  int n;
  std::cin >> n;
  // The lowest bit of the two's complement value, so negative odd N count too.
  if (n & 1) std::cout << "Tibbon";
  else std::cout << "Quelm";
  return 0;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  solve();
  return 0;
}
