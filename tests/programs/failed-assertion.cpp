// Fails an assertion: proves that assertions are live in this build type.
#include <cassert>
#include <cstdio>

int main() {
  int reached = 1;
  assert(reached == 0 && "assertions are live");
  printf("assertion skipped\n");
  return 0;
}
