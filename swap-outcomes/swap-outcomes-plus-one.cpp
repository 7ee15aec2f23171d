// Swap outcome count from the letter tallies, counting the input word itself
// as one more outcome whether or not any exchange gives it back.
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

  // Twice the number of pairs of positions with different letters.
  for (int i = 0; i < 26; i++) ans += cnt[i] * ((long long)n - cnt[i]);

  // The extra one assumes some exchange of equal letters exists.
  ans = ans / 2 + 1;
  std::cout << ans << "\n";
  return 0;
}
