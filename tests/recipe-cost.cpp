// Recipe cost: exact answers on hand-made tests, and the reference against an
// oracle that evaluates the cost definition directly on random small tests.
#include "run.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using package::answers;

// A test of the problem, kept as data so that the oracle can read it.
struct Recipe {
  int count;  // c as written; zero or less means no ingredients follow
  std::string product;
  std::vector<std::string> ingredients;
};

struct RecipeTest {
  std::vector<std::string> wanted;
  std::vector<std::pair<std::string, long long>> prices;
  std::vector<Recipe> recipes;

  std::string text() const {
    std::ostringstream out;
    out << wanted.size() << "\n";
    for (const auto& name : wanted) out << name << " ";
    out << "\n" << prices.size() << "\n";
    for (const auto& [name, price] : prices) out << name << " " << price << "\n";
    out << recipes.size() << "\n";
    for (const auto& recipe : recipes) {
      out << recipe.count << " " << recipe.product;
      for (const auto& name : recipe.ingredients) out << " " << name;
      out << "\n";
    }
    return out.str();
  }
};

constexpr long long cap = 1000000000000LL;

// The least total by the definition: an item costs its last price (a wanted
// item without one costs the cap), lowered to its joined recipe's capped sum.
std::string oracle(const RecipeTest& test) {
  std::map<std::string, long long> price;
  for (const auto& name : test.wanted) price[name] = cap;
  for (const auto& [name, value] : test.prices) price[name] = value;
  std::map<std::string, std::vector<std::string>> joined;
  for (const auto& recipe : test.recipes)
    for (const auto& name : recipe.ingredients) joined[recipe.product].push_back(name);

  std::map<std::string, long long> memo;
  std::function<long long(const std::string&)> value = [&](const std::string& s) -> long long {
    if (auto known = memo.find(s); known != memo.end()) return known->second;
    auto priced = price.find(s);
    long long result = priced == price.end() ? cap : priced->second;
    if (auto recipe = joined.find(s); recipe != joined.end()) {
      long long sum = 0;
      for (const auto& t : recipe->second) sum = std::min(sum + value(t), cap);
      result = priced == price.end() ? sum : std::min(result, sum);
    }
    return memo[s] = result;
  };

  long long total = 0;
  for (const auto& name : test.wanted) total = std::min(total + value(name), cap);
  return std::to_string(total == cap ? -1 : total) + "\n";
}

// Names from a tiny alphabet; recipes only use names later in a random order,
// so there is no cycle, while repeats, shared sub-recipes, several lines per
// product and empty lines are all common.
RecipeTest randomTest(std::mt19937& rng) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "ab"};
  std::shuffle(names.begin(), names.end(), rng);
  auto anyName = [&] { return names[pick(0, int(names.size()) - 1)]; };
  auto price = [&]() -> long long {
    switch (pick(0, 9)) {
      case 0: return 0;
      case 1: return pick(-5, -1);
      case 2: return pick(100000000, 2147483647);
      default: return pick(1, 30);
    }
  };

  RecipeTest test;
  for (int i = pick(0, 4); i > 0; i--) test.wanted.push_back(anyName());
  for (int i = pick(0, 6); i > 0; i--) test.prices.push_back({anyName(), price()});
  for (int i = pick(0, 5); i > 0; i--) {
    int product = pick(0, int(names.size()) - 2);
    Recipe recipe{pick(-1, 4), names[product], {}};
    for (int j = 0; j < recipe.count; j++) recipe.ingredients.push_back(names[pick(product + 1, int(names.size()) - 1)]);
    test.recipes.push_back(recipe);
  }
  return test;
}

// Builds "n a a ... a b" recipes whose totals sit on either side of the cap.
std::string oneRecipeOf(int copies, int copyPrice, int restPrice) {
  std::string text = "1 x 2 a " + std::to_string(copyPrice) + " b " + std::to_string(restPrice) + " 1 " +
                     std::to_string(copies + 1) + " x";
  for (int i = 0; i < copies; i++) text += " a";
  return text + " b\n";
}

// Wanted x (made from 1000 items of 999,999,999) and y (priced): the cap is
// met in the final sum, not inside a recipe.
std::string twoWanted(int yPrice) {
  std::string text = "2 x y 2 a 999999999 y " + std::to_string(yPrice) + " 1 1000 x";
  for (int i = 0; i < 1000; i++) text += " a";
  return text + "\n";
}

struct Case {
  const char* what;
  std::string input;
  std::string expected;
};

TEST(RecipeCostDfs, AnswersHandMadeTests) {
  const Case cases[] = {
      {"example", "2 x y 3 a 2 b 3 y 10 2 2 x a b 2 y a a", "9\n"},
      {"nothing wanted", "0 2 a 1 b 2 1 1 a b", "0\n"},
      {"nothing wanted, nothing else", "0 0 0", "0\n"},
      {"unobtainable item", "2 x y 1 y 3 0", "-1\n"},
      {"recipe cheaper than price", "1 x 3 x 10 a 2 b 3 1 2 x a b", "5\n"},
      {"price cheaper than recipe", "1 x 3 x 4 a 2 b 3 1 2 x a b", "4\n"},
      {"later price wins, also when higher", "1 x 2 x 3 x 7 0", "7\n"},
      {"price replaces the preset of a wanted item", "1 x 1 x 0 0", "0\n"},
      {"recipe lines of one product join", "1 x 2 a 5 b 7 2 1 x a 1 x b", "12\n"},
      {"c = 0 line has no effect", "1 x 0 1 0 x", "-1\n"},
      {"negative c line is the count and product only", "1 x 1 a 4 2 -2 x 1 x a", "4\n"},
      {"unknown ingredient, product priced", "1 x 1 x 50 1 1 x q", "50\n"},
      {"unknown ingredient, product unpriced", "1 x 0 1 1 x q", "-1\n"},
      {"ingredient is a wanted item without price", "2 x q 1 x 7 1 1 x q", "-1\n"},
      {"wanted unpriced ingredient blocks its product's recipe", "1 x 1 y 1 2 1 x q 1 y x", "-1\n"},
      {"ingredient listed twice", "1 x 1 a 5 1 2 x a a", "10\n"},
      {"wanted name listed twice", "2 a a 1 a 5 0", "10\n"},
      {"shared sub-recipe counts at every use", "1 x 2 a 1 b 2 3 2 x y y 2 y z z 2 z a b", "12\n"},
      {"total just below the cap", oneRecipeOf(1000, 999999999, 999), "999999999999\n"},
      {"total at the cap", oneRecipeOf(1000, 999999999, 1000), "-1\n"},
      {"total past the cap", oneRecipeOf(1000, 999999999, 2000000000), "-1\n"},
      {"wanted list just below the cap", twoWanted(999), "999999999999\n"},
      {"wanted list reaching the cap", twoWanted(1000), "-1\n"},
      {"price 0", "1 x 2 a 0 b 0 1 2 x a b", "0\n"},
      {"names are case sensitive", "1 X 2 x 1 X 2 0", "2\n"},
      {"any whitespace separates", "1\tx\n\n1 x\r\n 3 0", "3\n"},
  };
  for (const auto& c : cases) EXPECT_TRUE(answers("recipe-cost-dfs", c.input, c.expected)) << c.what;
}

TEST(RecipeCostDfs, MatchesCostDefinitionOnRandomTests) {
  std::mt19937 rng(20261215);
  for (int i = 0; i < 400; i++) {
    RecipeTest test = randomTest(rng);
    std::string input = test.text();
    ASSERT_TRUE(answers("recipe-cost-dfs", input, oracle(test))) << "random test " << i;
  }
}

}  // namespace
