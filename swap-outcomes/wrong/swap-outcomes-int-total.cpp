// Mistake: the number of all pairs, n * (n - 1) / 2, is taken with n an int, so the product wraps from 46,342 letters on although the result is 64-bit.
// Otherwise the complement count: all pairs of positions minus the pairs of
// equal letters, plus one for the input word when some letter repeats.
#include <iostream>
#include <string>

long long cnt[26];

// n * (n - 1) as an int product gives it: wrapped modulo 2^32 into the
// signed range (computed through unsigned so that the wrap is defined).
int productOfInts(int a, int b) { return int(unsigned(a) * unsigned(b)); }

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);

  std::string s;
  std::cin >> s;
  int n = int(s.size());
  for (char c : s) cnt[c - 'a']++;

  // Pairs of positions holding the same letter, letter by letter.
  long long e = 0;
  for (int i = 0; i < 26; i++) e += cnt[i] * (cnt[i] - 1) / 2;

  // "The answer needs 64 bits": only the result is widened, after the
  // product has been made in 32 bits.
  long long t = productOfInts(n, n - 1) / 2;
  std::cout << t - e + (e > 0 ? 1 : 0) << "\n";
  return 0;
}
