// Swap outcome count by brute force: build the word after every exchange,
// sort them and count the distinct ones. Cubic memory: short words only.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

std::string s;
std::vector<std::string> pp;

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);

  std::cin >> s;
  for (int i = 0; i < int(s.size()); i++)
    for (int j = i + 1; j < int(s.size()); j++) {
      std::swap(s[i], s[j]);
      pp.push_back(s);
      std::swap(s[i], s[j]);
    }

  if (!pp.empty()) std::sort(pp.begin(), pp.end());

  // Equal words are neighbours after the sort: count the first of each run.
  int cnt = 0;
  if (!pp.empty()) {
    cnt = 1;
    for (int k = 1; k < int(pp.size()); k++)
      if (pp[k] != pp[k - 1]) cnt++;
  }
  std::cout << cnt << "\n";
  return 0;
}
