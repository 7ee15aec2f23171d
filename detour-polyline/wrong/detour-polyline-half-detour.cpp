// Wrong scale for odd b - a: the detour is built at scale 1 (a along, (b - a) / 2 out and back), and the halving truncates.
#include <cstdio>

int main() {
  int a, b;
  scanf("%d%d", &a, &b);
  if (a == b) {
    printf("2\n0 0\n0 1\n");
    return 0;
  }
  int side = (b - a) / 2;
  printf("4\n0 0\n%d 0\n%d %d\n%d 0\n", a, a, side, a);
  return 0;
}
