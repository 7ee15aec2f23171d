// Too slow: a : b is reduced by a subtraction-only gcd, about b / a rounds for small a and no end at all for a = 0.
#include <cstdio>

int main() {
  int a, b;
  scanf("%d%d", &a, &b);
  int x = a, y = b;
  while (x != y) {
    if (x > y) x -= y;
    else y -= x;
  }
  a /= x;
  b /= x;
  if (a == b) {
    printf("2\n0 0\n0 1\n");
    return 0;
  }
  printf("4\n0 0\n%d 0\n%d %d\n%d 0\n", 2 * a, 2 * a, b - a, 2 * a);
  return 0;
}
