// Parse-only baseline of the hub partition problem: reads n, m and the m
// edges as the reference does (no synchronisation with C stdio, input
// untied), and keeps no edge.
#include <iostream>

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  int n, m, a, b;
  std::cin >> n >> m;
  for (int i = 0; i < m; i++) std::cin >> a >> b;
  return 0;
}
