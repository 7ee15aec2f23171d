// Precision: N / K is taken in double, which rounds once N passes 2^53, so the group count and the rest come out wrong.
#include <algorithm>
#include <iostream>

using u64 = unsigned long long;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;
  long long g = std::min(c, (long long)((u64)k * (u64)d));
  long long q = (long long)((double)n / (double)k);
  long long r = n - q * k;
  long long t = std::min((long long)((u64)r * (u64)d), g);
  std::cout << (long long)((u64)n + (u64)q * (u64)g + (u64)t) << std::endl;
  return 0;
}
