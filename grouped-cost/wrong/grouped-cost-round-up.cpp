// Wrong formula for the last group: N is rounded up to whole groups, so a short last group pays the full group's price.
#include <algorithm>
#include <iostream>

using u64 = unsigned long long;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;
  long long g = std::min(c, (long long)((u64)k * (u64)d));
  // N + K - 1 wraps near 2^63 as a signed sum does; done on unsigned so that
  // the wrap is defined.
  long long groups = (long long)((u64)n + (u64)k - 1) / k;
  std::cout << (long long)((u64)n + (u64)groups * (u64)g) << std::endl;
  return 0;
}
