// Missed special case D = 0: the break-even group size ceil(C / D) divides by D, which crashes when units are free.
#include <iostream>

using u64 = unsigned long long;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;
  // From m units on, a group is cheaper at the fixed price C.
  long long m = c / d + (c % d != 0 ? 1 : 0);
  long long q = n / k, r = n % k;
  long long g = k >= m ? c : k * d;
  long long t = r >= m ? c : r * d;
  std::cout << (long long)((u64)n + (u64)q * (u64)g + (u64)t) << std::endl;
  return 0;
}
