// 32-bit overflow: the polyline runs straight out to a + b and back to 2a, and a + b wraps in an int once it passes 2^31 - 1.
#include <cstdio>

int main() {
  int a, b;
  scanf("%d%d", &a, &b);
  // Out a + b, back b - a: length 2b, end at 2a. The sum wraps as an int
  // sum does on the judge; done on unsigned so that the wrap is defined.
  int far = (int)((unsigned)a + (unsigned)b);
  printf("3\n0 0\n%d 0\n%d 0\n", far, 2 * a);
  return 0;
}
