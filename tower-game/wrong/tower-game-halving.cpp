// Missed special case N = 0: parity by stripping factors of two one at a time, a loop that never ends for 0.
#include <iostream>

int main() {
  std::ios_base::sync_with_stdio(false);
  int n;
  std::cin >> n;
  int twos = 0;
  while (n % 2 == 0) {
    n /= 2;
    twos++;
  }
  if (twos == 0) std::cout << "Tibbon";
  else std::cout << "Quelm";
  return 0;
}
