// Recurses as many frames deep as its input says and prints the depth reached.
// Each frame keeps a small array alive across the call, so the compiler can
// neither turn the recursion into a loop nor shrink the frames.
#include <cstdio>

int depth(int left) {
  volatile char frame[64];
  frame[0] = static_cast<char>(left);
  if (left == 0) return 0;
  int below = depth(left - 1);
  return below + 1 + (frame[0] == static_cast<char>(left) ? 0 : 1);
}

int main() {
  int n = 0;
  if (scanf("%d", &n) != 1) return 1;
  printf("%d\n", depth(n));
  return 0;
}
