// Parse-only baseline of the perimeter comparison problem: reads both
// polygons as the reference does (no synchronisation with C stdio, input
// still tied to output), and keeps no vertex.
#include <iostream>

int main() {
  std::ios_base::sync_with_stdio(false);
  for (int polygon = 0; polygon < 2; polygon++) {
    int n, x, y;
    std::cin >> n;
    for (int i = 0; i < n; i++) std::cin >> x >> y;
  }
  return 0;
}
