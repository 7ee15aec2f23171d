// Detour polyline, reference solution: 2a units up, then b - a units right
// and back again. The length is 2b and the end lies 2a from the start, so the
// ratio is b : a. For a = b one diagonal segment is enough.
#include <iostream>

int main() {
  int a, b;
  std::cin >> a >> b;
  if (b == a) {
    std::cout << 2 << " " << 0 << " " << 0 << " " << 1000000 << " " << 1000000 << "\n";
    return 0;
  }

  // 32-bit arithmetic that wraps; done on unsigned so an overflow is defined.
  int up = (int)((unsigned)a + (unsigned)a);
  int side = (int)((unsigned)b - (unsigned)a);
  std::cout << 4 << " " << 0 << " " << 0 << " " << 0 << " " << up << " " << side << " " << up << " " << 0
            << " " << up << "\n";
  return 0;
}
