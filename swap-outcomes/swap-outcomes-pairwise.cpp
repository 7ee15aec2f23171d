// Swap outcome count by comparing every pair of positions, in 32-bit counts
// that wrap: exact up to 46,341 letters. Printed without a line end.
#include <iostream>
#include <string>

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);

  std::string s;
  std::cin >> s;
  int n = int(s.size());

  // Pairs of positions with different letters. The counter wraps modulo
  // 2^32, so it is kept unsigned and read back as a signed value.
  unsigned cnt = 0;
  for (int i = 0; i < n - 1; i++)
    for (int j = i + 1; j < n; j++)
      if (s[i] != s[j]) cnt++;
  int p = int(cnt);

  // All pairs, with n * (n - 1) wrapped to 32 bits before the halving.
  int t = int(unsigned(n) * unsigned(n - 1)) / 2;

  // Fewer pairs of different letters than pairs in all means a pair of
  // equal letters, whose exchange gives the input word back.
  int ans = int(unsigned(p) + (p != t ? 1u : 0u));
  std::cout << ans;
  return 0;
}
