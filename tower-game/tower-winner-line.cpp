// Tower game, accepted solution: the parity rule of the reference, with the
// name followed by a line end.
#include <iostream>

int main() {
  int n;
  std::cin >> n;
  if (n & 1) std::cout << "Tibbon\n";
  else std::cout << "Quelm\n";
  return 0;
}
