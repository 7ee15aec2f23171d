// Grouped cost, alternative solution: full groups take the smaller of C and
// K * D, but the last group is always charged r * D, never C.
#include <algorithm>
#include <iostream>

// Wrapping products and sums through the unsigned type of the same width.
using u64 = unsigned long long;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;
  long long g = std::min(c, (long long)((u64)k * (u64)d));
  long long q = n / k, r = n % k;
  std::cout << (long long)((u64)n + (u64)q * (u64)g + (u64)r * (u64)d) << std::endl;
  return 0;
}
