// Mistake: the fixed price per unit, C / K, is compared with D in double, which cannot tell C = K * D - 1 from K * D once K * D passes 2^53.
#include <algorithm>
#include <iostream>

using u64 = unsigned long long;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;
  // A full group is cheaper at the fixed price when each of its units costs
  // less that way; dividing avoids the product K * D, feared to overflow.
  long long g = (double)c / (double)k < (double)d ? c : (long long)((u64)k * (u64)d);
  long long q = n / k, r = n % k;
  long long t = std::min((long long)((u64)r * (u64)d), g);
  std::cout << (long long)((u64)n + (u64)q * (u64)g + (u64)t) << std::endl;
  return 0;
}
