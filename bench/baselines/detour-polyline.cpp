// Parse-only baseline of the detour polyline problem: reads a and b as the
// reference does, with the streams at their defaults.
#include <iostream>

int main() {
  int a, b;
  std::cin >> a >> b;
  return 0;
}
