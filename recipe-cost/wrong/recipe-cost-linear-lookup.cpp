// Mistake: names are looked up by a linear search of a list: quick on small tests, thousands of comparisons per evaluation with 5000 names.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

// Cost of an item that cannot be obtained, and the cap of every running sum.
long long MAX = 1000000000000LL;

// "At most 5000 names": every table is a plain list, searched from the front.
std::vector<std::pair<std::string, long long>> cost;
std::vector<std::pair<std::string, std::vector<std::string>>> recipes;

// Position of name s in the cost list, or -1.
int findCost(const std::string& s) {
  for (size_t i = 0; i < cost.size(); i++)
    if (cost[i].first == s) return static_cast<int>(i);
  return -1;
}

// Position of product s in the recipe list, or -1.
int findRecipe(const std::string& s) {
  for (size_t i = 0; i < recipes.size(); i++)
    if (recipes[i].first == s) return static_cast<int>(i);
  return -1;
}

void setCost(const std::string& s, long long value) {
  int at = findCost(s);
  if (at < 0) cost.push_back({s, value});
  else cost[at].second = value;
}

// Cost of item s: its recipe's sum when that is lower than its price.
// Nothing is memoised: a shared sub-recipe is evaluated again at every use,
// and every evaluation searches both lists.
long long dfs(const std::string& s) {
  int recipe = findRecipe(s);
  if (recipe < 0) {
    int known = findCost(s);
    return known < 0 ? MAX : cost[known].second;
  }
  long long sum = 0;
  for (const std::string& t : recipes[recipe].second) sum = std::min(sum + dfs(t), MAX);
  int known = findCost(s);
  if (known < 0) {
    cost.push_back({s, sum});
    return sum;
  }
  cost[known].second = std::min(cost[known].second, sum);
  return cost[known].second;
}

int main() {
  int n;
  std::cin >> n;
  std::vector<std::string> wanted(n);
  for (int i = 0; i < n; i++) {
    std::cin >> wanted[i];
    setCost(wanted[i], MAX);
  }

  // A later price line for a name replaces an earlier one.
  int m;
  std::cin >> m;
  for (int i = 0; i < m; i++) {
    std::string name;
    int price;
    std::cin >> name >> price;
    setCost(name, price);
  }

  // Recipe lines of one product join: it needs the ingredients of all of them.
  int k;
  std::cin >> k;
  for (int i = 0; i < k; i++) {
    int c;
    std::string product;
    std::cin >> c >> product;
    for (int j = 0; j < c; j++) {
      std::string ingredient;
      std::cin >> ingredient;
      int at = findRecipe(product);
      if (at < 0) {
        recipes.push_back({product, {}});
        at = static_cast<int>(recipes.size()) - 1;
      }
      recipes[at].second.push_back(ingredient);
    }
  }

  // Products in ascending name order, as a map would give them.
  std::vector<std::string> products;
  for (const auto& entry : recipes) products.push_back(entry.first);
  std::sort(products.begin(), products.end());
  for (const std::string& product : products) dfs(product);

  long long total = 0;
  for (const std::string& name : wanted) {
    int at = findCost(name);
    total = std::min(total + (at < 0 ? 0 : cost[at].second), MAX);
  }
  if (total == MAX) total = -1;
  printf("%lld\n", total);
  return 0;
}
