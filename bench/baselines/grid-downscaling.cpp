// Parse-only baseline of the grid downscaling problem: reads n, m and the n
// rows as words as the reference does (no synchronisation with C stdio,
// input untied), each into the same string.
#include <iostream>
#include <string>

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  int n, m;
  std::string row;
  std::cin >> n >> m;
  for (int i = 0; i < n; i++) std::cin >> row;
  return 0;
}
