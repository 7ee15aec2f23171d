// Counts in 32-bit unsigned integers: twice the number of pairs wraps past 2^32 on long words.
#include <iostream>
#include <string>

std::string s;
unsigned cnt[26];
unsigned ans;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);

  std::cin >> s;
  unsigned n = unsigned(s.size());
  for (char c : s) cnt[c - 'a']++;

  // Each pair of positions with different letters is counted once from each
  // of its two letters, so the sum is twice the number of such pairs.
  unsigned hasRepeat = 0;
  for (int i = 0; i < 26; i++) {
    ans += cnt[i] * (n - cnt[i]);
    if (cnt[i] > 1) hasRepeat = 1;
  }

  // Those exchanges all give different words, none of them the input; an
  // exchange of two equal letters gives the input word back.
  ans = ans / 2 + hasRepeat;
  std::cout << ans << "\n";
  return 0;
}
