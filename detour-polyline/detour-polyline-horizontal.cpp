// Detour polyline, accepted solution: the same detour turned on its side,
// 2a units right, then b - a units up and back down. For a = b one unit
// segment is enough.
#include <cstdio>

int main() {
  int a, b;
  scanf("%d%d", &a, &b);
  if (b == a) {
    printf("2\n0 0\n0 1\n");
    return 0;
  }

  // 32-bit arithmetic that wraps; done on unsigned so an overflow is defined.
  int along = (int)((unsigned)a + (unsigned)a);
  int side = (int)((unsigned)b - (unsigned)a);
  printf("4\n0 0\n%d 0\n%d %d\n%d 0\n", along, along, side, along);
  return 0;
}
