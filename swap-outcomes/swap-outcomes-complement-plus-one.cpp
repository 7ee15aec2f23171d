// Swap outcome count as all pairs of positions minus the pairs of equal
// letters, plus one for the input word whether or not it can come back.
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

  long long t = n * (n - 1) / 2;
  std::cout << t - e + 1;
  return 0;
}
