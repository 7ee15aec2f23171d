// Precision: N is read into a float, whose 24-bit significand rounds every odd N beyond 2^24 to an even value.
#include <cmath>
#include <iostream>

int main() {
  std::ios_base::sync_with_stdio(false);
  float n;
  std::cin >> n;
  if (std::fmod(n, 2.0f) != 0) std::cout << "Tibbon";
  else std::cout << "Quelm";
  return 0;
}
