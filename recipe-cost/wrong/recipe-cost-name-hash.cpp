// Mistake: names are replaced by a 64-bit polynomial hash of base 31, and names such as "Aa" and "BB" hash alike, so two items merge.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

using u64 = unsigned long long;

// Cost of an item that cannot be obtained, and the cap of every running sum.
long long MAX = 1000000000000LL;

// The key of a name: its characters as digits of base 31, wrapping modulo
// 2^64. Comparing numbers instead of strings is meant to speed up the maps;
// the key is taken to identify the name.
u64 key(const std::string& s) {
  u64 h = 0;
  for (unsigned char c : s) h = h * 31 + c;
  return h;
}

// Cost of item s: its recipe's sum when that is lower than its price.
// Nothing is memoised: a shared sub-recipe is evaluated again at every use.
long long dfs(std::map<u64, std::vector<u64>>& recipes, std::map<u64, long long>& cost, u64 s) {
  auto recipe = recipes.find(s);
  if (recipe == recipes.end() || recipe->second.empty()) {
    auto known = cost.find(s);
    return known == cost.end() ? MAX : known->second;
  }
  long long sum = 0;
  for (u64 t : recipe->second) sum = std::min(sum + dfs(recipes, cost, t), MAX);
  auto known = cost.find(s);
  if (known == cost.end()) known = cost.emplace(s, sum).first;
  else known->second = std::min(known->second, sum);
  return known->second;
}

int main() {
  int n;
  std::cin >> n;
  std::vector<u64> wanted(n);
  std::map<u64, long long> cost;
  for (int i = 0; i < n; i++) {
    std::string name;
    std::cin >> name;
    wanted[i] = key(name);
    cost[wanted[i]] = MAX;
  }

  // A later price line for a name replaces an earlier one.
  int m;
  std::cin >> m;
  for (int i = 0; i < m; i++) {
    std::string name;
    int price;
    std::cin >> name >> price;
    cost[key(name)] = price;
  }

  // Recipe lines of one product join: it needs the ingredients of all of them.
  int k;
  std::cin >> k;
  std::map<u64, std::vector<u64>> recipes;
  for (int i = 0; i < k; i++) {
    int c;
    std::string product;
    std::cin >> c >> product;
    for (int j = 0; j < c; j++) {
      std::string ingredient;
      std::cin >> ingredient;
      recipes[key(product)].push_back(key(ingredient));
    }
  }

  // The order of the products does not change the costs on recipes without cycles.
  for (const auto& entry : recipes) dfs(recipes, cost, entry.first);

  long long total = 0;
  for (u64 name : wanted) total = std::min(total + cost[name], MAX);
  if (total == MAX) total = -1;
  printf("%lld\n", total);
  return 0;
}
