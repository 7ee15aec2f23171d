// Mistake: the straight run out to a + b and back to 2a is computed in 64 bits, so it no longer wraps, but a + b beyond 2^31 - 1 is a coordinate outside the range the answer may use.
#include <cstdio>

int main() {
  long long a, b;
  scanf("%lld%lld", &a, &b);
  // Out a + b, back b - a: length 2b, end at 2a. In 64 bits the sum of two
  // 32-bit values cannot overflow.
  long long far = a + b;
  printf("3\n0 0\n%lld 0\n%lld 0\n", far, 2 * a);
  return 0;
}
