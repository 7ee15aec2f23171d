// Grouped cost, alternative solution: every full group is charged the fixed
// price C, even where K * D is cheaper; only the last group takes the smaller
// of r * D and C.
#include <algorithm>
#include <iostream>

// Wrapping products and sums through the unsigned type of the same width.
using u64 = unsigned long long;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;
  long long q = n / k, r = n % k;
  long long t = std::min((long long)((u64)r * (u64)d), c);
  std::cout << (long long)((u64)n + (u64)q * (u64)c + (u64)t) << std::endl;
  return 0;
}
