// Mistake: a triangle with base 2a and legs b needs the height sqrt(b^2 - a^2), which is rounded to an integer, so the legs are only about b long.
#include <cmath>
#include <cstdio>

int main() {
  int a, b;
  scanf("%d%d", &a, &b);
  // Two legs of length b from (0, 0) up to the apex (a, h) and down to
  // (2a, 0): the length is 2b, the ends lie 2a apart. For a = 0 the polyline
  // goes up b and back, for a = b the apex lies on the base.
  long long squares = (long long)b * b - (long long)a * a;
  long long height = llround(sqrt((double)squares));
  printf("3\n0 0\n%d %lld\n%lld 0\n", a, height, 2LL * a);
  return 0;
}
