// Parse-only baseline of the convex position witness problem: reads the n
// points as the reference does (no synchronisation with C stdio, input
// untied), and keeps none of them.
#include <iostream>

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  int n;
  long long x, y;
  std::cin >> n;
  for (int i = 0; i < n; i++) std::cin >> x >> y;
  return 0;
}
