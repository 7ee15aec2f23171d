// Recipe cost, alternative: the reference's recursion with a visited set, so
// that every name is evaluated at most once. A name met a second time adds
// nothing, which makes repeated and shared ingredients cheaper than they are.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

// Cost of an item that cannot be obtained, and the cap of every running sum.
long long MAX = 1000000000000LL;

long long dfs(std::map<std::string, std::vector<std::string>>& recipes, std::set<std::string>& visited,
              std::map<std::string, long long>& cost, const std::string& s) {
  visited.insert(s);
  auto recipe = recipes.find(s);
  if (recipe == recipes.end() || recipe->second.empty()) {
    auto known = cost.find(s);
    return known == cost.end() ? MAX : known->second;
  }
  long long sum = 0;
  for (const std::string& t : recipe->second) {
    if (visited.count(t) == 0) sum = std::min(sum + dfs(recipes, visited, cost, t), MAX);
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
  std::map<std::string, long long> cost;
  for (int i = 0; i < n; i++) {
    std::cin >> wanted[i];
    cost[wanted[i]] = MAX;
  }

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

  long long total = 0;
  for (const std::string& name : wanted) total = std::min(total + cost[name], MAX);
  if (total == MAX) total = -1;
  printf("%lld\n", total);
  return 0;
}
