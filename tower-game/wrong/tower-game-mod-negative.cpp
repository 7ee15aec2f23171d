// Missed negative case: N % 2 == 1 tests for odd N, but the remainder of a negative odd N is -1.
#include <iostream>

int main() {
  std::ios_base::sync_with_stdio(false);
  int n;
  std::cin >> n;
  if (n % 2 == 1) std::cout << "Tibbon";
  else std::cout << "Quelm";
  return 0;
}
