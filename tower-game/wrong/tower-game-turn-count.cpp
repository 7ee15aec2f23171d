// Mistake: counts the blocks each player lays, (|N| + 1) / 2 and |N| / 2, in 32 bits, where |N| wraps for N = -2^31 and |N| + 1 for N = 2^31 - 1: both ends of the range get the wrong winner.
#include <iostream>

// 32-bit int arithmetic wraps modulo 2^32 here, as the contestant's ints do
// on the judge's machine; it goes through unsigned so that the wrap is
// defined, and converting back to int is exact.
int neg(int a) { return (int)(0u - (unsigned)a); }

int inc(int a) { return (int)((unsigned)a + 1u); }

int main() {
  std::ios_base::sync_with_stdio(false);
  int n;
  std::cin >> n;
  int blocks = n < 0 ? neg(n) : n;  // |N|: -2^31 stays -2^31
  // Tibbon lays the odd-numbered blocks, Quelm the even-numbered ones: the
  // one who lays more lays the last block.
  int tibbon = inc(blocks) / 2;  // 2^31 - 1 + 1 wraps to -2^31
  int quelm = blocks / 2;
  if (tibbon > quelm) std::cout << "Tibbon";
  else std::cout << "Quelm";
  return 0;
}
