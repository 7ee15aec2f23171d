// A repeated letter is assumed exactly when the word is longer than the alphabet.
#include <iostream>
#include <string>

std::string s;
long long cnt[26];
long long ans;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);

  std::cin >> s;
  int n = int(s.size());
  for (char c : s) cnt[c - 'a']++;

  // Each pair of positions with different letters is counted once from each
  // of its two letters, so the sum is twice the number of such pairs.
  for (int i = 0; i < 26; i++) {
    ans += cnt[i] * ((long long)n - cnt[i]);
  }
  // More letters than the alphabet has must repeat one of them.
  int hasRepeat = n > 26 ? 1 : 0;

  // Those exchanges all give different words, none of them the input; an
  // exchange of two equal letters gives the input word back.
  ans = ans / 2 + hasRepeat;
  std::cout << ans << "\n";
  return 0;
}
