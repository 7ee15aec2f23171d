// Recipe cost by relaxation passes: every name gets a number, costs live in
// `dp`, and k + 1 passes over all recipes lower them to their least values.
// Every recipe line is a way of its own to make its product.
#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

// Cost of an item that cannot be obtained, and the cap of every sum.
const long long INF = 1000000000000000000LL;

int n, m, k;
std::map<std::string, int> nm;                 // number of each name, from 1; 0: none yet
std::vector<long long> dp;                     // dp[i]: cost of the name numbered i + 1
std::vector<std::vector<int>> vv[100000];      // vv[i]: recipes of the name numbered i + 1

// Gives a name its number on first sight.
int number(const std::string& name) {
  if (nm[name] == 0) {
    k++;
    nm[name] = k;
    dp.push_back(INF);
  }
  return nm[name];
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);

  // Every wanted occurrence gets a number of its own, also a repeated name.
  std::cin >> n;
  for (int i = 0; i < n; i++) {
    std::string name;
    std::cin >> name;
    dp.push_back(INF);
    k++;
    nm[name] = k;
  }

  std::cin >> m;
  for (int i = 0; i < m; i++) {
    std::string name;
    long long price;
    std::cin >> name >> price;
    dp[number(name) - 1] = price;
  }

  std::cin >> m;
  for (int i = 0; i < m; i++) {
    int c;
    std::string product;
    std::cin >> c >> product;
    std::vector<std::vector<int>>& recipes = vv[number(product) - 1];
    recipes.emplace_back();
    for (int j = 0; j < c; j++) {
      std::string ingredient;
      std::cin >> ingredient;
      int x = number(ingredient) - 1;
      recipes.back().push_back(x);
    }
  }

  // No chain of distinct items is longer than k, so k + 1 passes reach the
  // least costs; a lowered cost is seen at once later in the same pass.
  for (int pass = 0; pass <= k; pass++) {
    for (int i = 0; i < k; i++) {
      for (const std::vector<int>& r : vv[i]) {
        long long s = 0;
        for (int x : r) {
          s += dp[x];
          if (s > INF) s = INF;
        }
        dp[i] = std::min(dp[i], s);
      }
    }
  }

  if (n <= 0) {
    std::cout << 0 << "\n";
    return 0;
  }
  long long total = 0;
  for (int i = 0; i < n; i++) {
    total += dp[i];
    if (total >= INF) {
      std::cout << "-1\n";
      return 0;
    }
  }
  std::cout << total << "\n";
  return 0;
}
