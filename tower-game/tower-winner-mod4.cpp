// Tower game, alternative solution: the second player wins only when N mod 4
// is 2, so multiples of 4 go to the first player, unlike the parity rule.
#include <iostream>

int solve() {
  int n;
  std::cin >> n;
  // The two lowest bits of the two's complement value: -2 ends in 10 as well.
  if ((n & 3) == 2) std::cout << "Quelm";
  else std::cout << "Tibbon";
  return 0;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  solve();
  return 0;
}
