// Mistake: the length is taken as the ratio b / a in double times the distance 2a, and truncating that product to an integer loses a unit where the quotient rounds down.
#include <cstdio>

int main() {
  int a, b;
  scanf("%d%d", &a, &b);
  // b / a has no value for a = 0: the polyline goes out one unit and back.
  if (a == 0) {
    printf("3\n0 0\n1 0\n0 0\n");
    return 0;
  }
  if (a == b) {
    printf("2\n0 0\n0 1\n");
    return 0;
  }

  // The ends lie 2a apart; the length must be b / a times that, up to
  // 2^32 - 2, so it is kept in 64 bits. Whatever the length has beyond the
  // distance goes into a leg out and back.
  double ratio = (double)b / a;
  int distance = a + a;
  long long length = (long long)(ratio * distance);
  int side = (int)((length - distance) / 2);
  printf("4\n0 0\n%d 0\n%d %d\n%d 0\n", distance, distance, side, distance);
  return 0;
}
