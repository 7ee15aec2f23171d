// Grouped cost, reference solution: N units in groups of K, each group at the
// smaller of the fixed price C and its size times D, plus 1 per unit.
#include <algorithm>
#include <iostream>

// Products and sums wrap modulo 2^64; they are done on the unsigned type so
// that an overflow is well defined, and converted back exactly.
using u64 = unsigned long long;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  long long n, k, c, d;
  std::cin >> n >> k >> c >> d;

  // Price of one full group.
  long long g = std::min(c, (long long)((u64)k * (u64)d));

  // Truncating division: r takes the sign of n.
  long long q = n / k, r = n % k;

  // The last group of r units pays r * D unless a full group's price is lower.
  long long t = std::min((long long)((u64)r * (u64)d), g);

  std::cout << (long long)((u64)n + (u64)q * (u64)g + (u64)t) << std::endl;
  return 0;
}
