// Swap outcome count as all pairs of positions minus the pairs of equal
// letters, plus one for the input word when some letter repeats.
// The number is printed without a line end.
#include <iostream>
#include <string>

long long cnt[26];

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);

  std::string s;
  std::cin >> s;
  long long n = int(s.size());
  for (char c : s) cnt[c - 'a']++;

  // Pairs of positions holding the same letter, letter by letter.
  long long e = 0;
  for (int i = 0; i < 26; i++) e += cnt[i] * (cnt[i] - 1) / 2;

  // A pair of equal letters exists exactly when e > 0; exchanging it gives
  // the input word back.
  long long t = n * (n - 1) / 2;
  std::cout << t - e + (e > 0 ? 1 : 0);
  return 0;
}
