// Parse-only baseline of the tower game problem: reads N as the reference
// does (no synchronisation with C stdio).
#include <iostream>

int main() {
  std::ios_base::sync_with_stdio(false);
  int n;
  std::cin >> n;
  return 0;
}
