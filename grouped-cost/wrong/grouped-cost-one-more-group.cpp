// Mistake: the last group is priced as the cheaper of two totals, q * G + r * D and (q + 1) * G, and the second wraps past 2^63 - 1 where the answer fits.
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
  // Either the last r units are paid one by one, or they make one more full
  // group. Both totals are formed before the smaller is taken, and one more
  // group can pass 2^63 - 1 even where the answer does not (wrapped as the
  // signed product does, on unsigned so that the wrap is defined).
  long long units = (long long)((u64)q * (u64)g + (u64)r * (u64)d);
  long long groups = (long long)(((u64)q + 1) * (u64)g);
  std::cout << (long long)((u64)n + (u64)std::min(units, groups)) << std::endl;
  return 0;
}
