// Mistake: a cost of 0 in the table is taken for "no price yet", so an item priced 0 counts as unpriced.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

// Cost of an item that cannot be obtained, and the cap of every running sum.
long long MAX = 1000000000000LL;

// The price of s, or MAX where none was given: the map's default 0 is read
// as "not priced", which also hides a price line of 0.
long long price(std::map<std::string, long long>& cost, const std::string& s) {
  long long p = cost[s];
  return p == 0 ? MAX : p;
}

// Cost of item s: its recipe's sum when that is lower than its price.
// Nothing is memoised: a shared sub-recipe is evaluated again at every use.
long long dfs(std::map<std::string, std::vector<std::string>>& recipes,
              std::map<std::string, long long>& cost, const std::string& s) {
  auto recipe = recipes.find(s);
  if (recipe == recipes.end() || recipe->second.empty()) return price(cost, s);
  long long sum = 0;
  for (const std::string& t : recipe->second) sum = std::min(sum + dfs(recipes, cost, t), MAX);
  cost[s] = std::min(price(cost, s), sum);
  return cost[s];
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

  // A later price line for a name replaces an earlier one.
  int m;
  std::cin >> m;
  for (int i = 0; i < m; i++) {
    std::string name;
    int price;
    std::cin >> name >> price;
    cost[name] = price;
  }

  // Recipe lines of one product join: it needs the ingredients of all of them.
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

  for (const auto& entry : recipes) dfs(recipes, cost, std::string(entry.first));

  long long total = 0;
  for (const std::string& name : wanted) total = std::min(total + price(cost, name), MAX);
  if (total == MAX) total = -1;
  printf("%lld\n", total);
  return 0;
}
