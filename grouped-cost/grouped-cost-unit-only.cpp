// Grouped cost, alternative solution: groups are never charged the fixed
// price; C is read and left unused. Full groups cost K * D, the last group
// the smaller of r * D and K * D.
#include <algorithm>
#include <iostream>

// Wrapping products and sums through the unsigned type of the same width.
using u64 = unsigned long long;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;
  long long kd = (long long)((u64)k * (u64)d);
  long long q = n / k, r = n % k;
  long long t = std::min((long long)((u64)r * (u64)d), kd);
  std::cout << (long long)((u64)n + (u64)q * (u64)kd + (u64)t) << std::endl;
  return 0;
}
