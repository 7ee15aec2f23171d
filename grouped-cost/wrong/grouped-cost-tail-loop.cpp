// Too slow: the last group is priced unit by unit until it reaches the full group's price, up to r rounds where a product is needed.
#include <algorithm>
#include <iostream>

using u64 = unsigned long long;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;
  long long g = std::min(c, (long long)((u64)k * (u64)d));
  long long q = n / k, r = n % k;
  long long t = 0;
  for (long long i = 0; i < r && t < g; i++) t += d;
  t = std::min(t, g);
  std::cout << (long long)((u64)n + (u64)q * (u64)g + (u64)t) << std::endl;
  return 0;
}
