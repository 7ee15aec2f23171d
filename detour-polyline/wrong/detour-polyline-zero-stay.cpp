// Wrong special case a = 0: a polyline that never moves is taken to fit, as 0 : 0 seems to be any ratio.
#include <cstdio>

int main() {
  int a, b;
  scanf("%d%d", &a, &b);
  if (a == 0) {
    printf("2\n0 0\n0 0\n");
    return 0;
  }
  if (a == b) {
    printf("2\n0 0\n0 1\n");
    return 0;
  }
  printf("4\n0 0\n%d 0\n%d %d\n%d 0\n", 2 * a, 2 * a, b - a, 2 * a);
  return 0;
}
