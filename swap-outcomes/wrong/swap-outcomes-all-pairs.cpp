// Quadratic: every pair of positions is compared, far too slow for long words.
#include <iostream>
#include <string>

std::string s;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);

  std::cin >> s;
  int n = int(s.size());

  // Pairs with different letters give different words; one pair of equal
  // letters gives the input word back.
  long long ans = 0;
  int hasRepeat = 0;
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++) {
      if (s[i] != s[j]) ans++;
      else hasRepeat = 1;
    }

  ans += hasRepeat;
  std::cout << ans << "\n";
  return 0;
}
