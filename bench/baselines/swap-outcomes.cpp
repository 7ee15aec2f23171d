// Parse-only baseline of the swap outcome count problem: reads the word as
// the reference does (no synchronisation with C stdio, both streams untied).
#include <iostream>
#include <string>

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);
  std::string s;
  std::cin >> s;
  return 0;
}
