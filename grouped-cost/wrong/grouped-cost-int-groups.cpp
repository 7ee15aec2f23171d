// 32-bit overflow: the number of full groups is kept in an int, which wraps once N / K reaches 2^31.
#include <algorithm>
#include <iostream>

using u64 = unsigned long long;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;
  long long g = std::min(c, (long long)((u64)k * (u64)d));
  // "There are never that many groups": the count is narrowed to 32 bits.
  int q = (int)(n / k);
  long long r = n % k;
  long long t = std::min((long long)((u64)r * (u64)d), g);
  std::cout << (long long)((u64)n + (u64)(long long)q * (u64)g + (u64)t) << std::endl;
  return 0;
}
