// Grouped cost, accepted solution: the last group is capped by C alone. Since
// the remainder is below K, r * D never exceeds K * D, so the cap C gives the
// same value as the full-group price. Prints no line end.
#include <algorithm>
#include <iostream>

// Wrapping products and sums through the unsigned type of the same width.
using u64 = unsigned long long;

int main() {
  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;
  long long q = n / k, r = n % k;
  long long g = std::min((long long)((u64)k * (u64)d), c);
  long long t = std::min((long long)((u64)r * (u64)d), c);
  std::cout << (long long)((u64)n + (u64)q * (u64)g + (u64)t);
  return 0;
}
