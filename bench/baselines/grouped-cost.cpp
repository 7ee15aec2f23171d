// Parse-only baseline of the grouped cost problem: reads the four numbers
// as the reference does (no synchronisation with C stdio, input untied).
#include <iostream>

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;
  return 0;
}
