// 16-bit type: N is read into a short, so values beyond [-32768, 32767] are clamped to its ends and lose their parity.
#include <iostream>

int main() {
  std::ios_base::sync_with_stdio(false);
  short n;
  std::cin >> n;
  if (n & 1) std::cout << "Tibbon";
  else std::cout << "Quelm";
  return 0;
}
