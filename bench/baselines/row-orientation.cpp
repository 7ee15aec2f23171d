// Parse-only baseline of the row orientation problem: reads n, m and the
// n x m values as the reference does (streams not synchronised with C stdio,
// input still tied to output), and keeps none of them.
#include <iostream>

int main() {
  std::ios_base::sync_with_stdio(false);
  int n, m, x;
  std::cin >> n >> m;
  for (int r = 0; r < n; r++)
    for (int c = 0; c < m; c++) std::cin >> x;
  return 0;
}
