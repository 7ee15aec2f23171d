// Mistake: the tallies are ints, so each letter's term cnt * (n - cnt) is an int product that wraps once it passes 2^31 - 1, although the sum is 64-bit.
// Otherwise the reference: twice the pairs of different letters, summed
// letter by letter, halved, plus one when some letter repeats.
#include <iostream>
#include <string>

std::string s;
int cnt[26];
long long ans;

// cnt * (n - cnt) as an int product gives it: wrapped modulo 2^32 into the
// signed range (computed through unsigned so that the wrap is defined).
int productOfInts(int a, int b) { return int(unsigned(a) * unsigned(b)); }

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);

  std::cin >> s;
  int n = int(s.size());
  for (char c : s) cnt[c - 'a']++;

  // Each pair of positions with different letters is counted once from each
  // of its two letters. The sum is kept in 64 bits, but every term is made
  // in 32 bits before it is added.
  int hasRepeat = 0;
  for (int i = 0; i < 26; i++) {
    ans += productOfInts(cnt[i], n - cnt[i]);
    if (cnt[i] > 1) hasRepeat = 1;
  }

  ans = ans / 2 + hasRepeat;
  std::cout << ans << "\n";
  return 0;
}
