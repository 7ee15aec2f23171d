// Recipe cost, alternative: the visited-set recursion in 32-bit arithmetic
// with a cap of 10^9, and without a preset cost for wanted names: a wanted
// item with no price and no recipe adds 0 instead of making the answer -1.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

// Cost of an item that cannot be obtained, and the cap of every running sum.
int MAX = 1000000000;

// Two's-complement 32-bit addition: wraps modulo 2^32.
int add(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }

int dfs(std::map<std::string, std::vector<std::string>>& recipes, std::set<std::string>& visited,
        std::map<std::string, int>& cost, const std::string& s) {
  visited.insert(s);
  auto recipe = recipes.find(s);
  if (recipe == recipes.end() || recipe->second.empty()) {
    auto known = cost.find(s);
    return known == cost.end() ? MAX : known->second;
  }
  int sum = 0;
  for (const std::string& t : recipe->second) {
    if (visited.count(t) == 0) sum = std::min(add(sum, dfs(recipes, visited, cost, t)), MAX);
  }
  auto known = cost.find(s);
  if (known == cost.end()) known = cost.emplace(s, sum).first;
  else known->second = std::min(known->second, sum);
  return known->second;
}

int main() {
  int n;
  std::cin >> n;
  std::vector<std::string> wanted(n);
  std::map<std::string, int> cost;
  for (int i = 0; i < n; i++) std::cin >> wanted[i];

  int m;
  std::cin >> m;
  for (int i = 0; i < m; i++) {
    std::string name;
    int price;
    std::cin >> name >> price;
    cost[name] = price;
  }

  int k;
  std::cin >> k;
  std::map<std::string, std::vector<std::string>> recipes;
  for (int i = 0; i < k; i++) {
    int c;
    std::string product;
    std::cin >> c >> product;
    for (int j = 0; j < c; j++) {
      std::string ingredient;
      std::cin >> ingredient;
      recipes[product].push_back(ingredient);
    }
  }

  std::set<std::string> visited;
  for (const auto& entry : recipes) {
    if (visited.count(entry.first) == 0) dfs(recipes, visited, cost, std::string(entry.first));
  }

  // A wanted name without an entry gets one here, with cost 0.
  int total = 0;
  for (const std::string& name : wanted) total = std::min(add(total, cost[name]), MAX);
  if (total == MAX) total = -1;
  printf("%d\n", total);
  return 0;
}
