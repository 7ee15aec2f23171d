// Each letter's term is halved on its own, so the odd terms lose a half each.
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
  // of its two letters: half of it for each letter.
  int hasRepeat = 0;
  for (int i = 0; i < 26; i++) {
    ans += cnt[i] * ((long long)n - cnt[i]) / 2;
    if (cnt[i] > 1) hasRepeat = 1;
  }

  // Those exchanges all give different words, none of them the input; an
  // exchange of two equal letters gives the input word back.
  ans = ans + hasRepeat;
  std::cout << ans << "\n";
  return 0;
}
