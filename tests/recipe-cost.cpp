// Recipe cost: exact answers on hand-made tests; the reference against an
// oracle that evaluates the cost definition directly, and the relaxation
// passes against an oracle that relaxes until nothing changes, both on random
// small tests.
#include "run.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using package::answers;
using package::runProgram;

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

// What a random test may contain.
struct Shape {
  bool cycles = false;           // recipes may use any name, also their own product
  bool repeats = true;           // repeated wanted names, several lines per product
  bool emptyLines = true;        // recipe lines with c <= 0
  bool negativePrices = true;
  bool hugePrices = true;        // prices that let totals reach the cap
};

// Names from a tiny alphabet. Without cycles, recipes only use names later in
// a random order; repeats, shared sub-recipes and empty lines are common.
RecipeTest randomTest(std::mt19937& rng, const Shape& shape = {}) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "ab"};
  std::shuffle(names.begin(), names.end(), rng);
  const int last = int(names.size()) - 1;
  auto price = [&]() -> long long {
    switch (pick(0, 9)) {
      case 0: return 0;
      case 1: return shape.negativePrices ? pick(-5, -1) : 0;
      case 2: return shape.hugePrices ? pick(100000000, 2147483647) : pick(1, 30);
      default: return pick(1, 30);
    }
  };

  RecipeTest test;
  std::vector<std::string> wantable = names;
  for (int i = pick(0, 4); i > 0; i--) {
    int at = pick(0, int(wantable.size()) - 1);
    test.wanted.push_back(wantable[at]);
    if (!shape.repeats) wantable.erase(wantable.begin() + at);
  }
  for (int i = pick(0, 6); i > 0; i--) test.prices.push_back({names[pick(0, last)], price()});
  std::vector<bool> hasLine(names.size());
  for (int i = pick(0, 5); i > 0; i--) {
    int product = pick(0, shape.cycles ? last : last - 1);
    if (!shape.repeats && hasLine[product]) continue;
    hasLine[product] = true;
    Recipe recipe{pick(shape.emptyLines ? -1 : 1, 4), names[product], {}};
    for (int j = 0; j < recipe.count; j++) {
      recipe.ingredients.push_back(names[pick(shape.cycles ? 0 : product + 1, last)]);
    }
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

// The relaxation passes by their own rules: each recipe line is an
// alternative, an empty line makes its product free, a repeated wanted name
// leaves its earlier occurrence unobtainable, and the cap is 10^18. Relaxes
// until nothing changes, however many passes that takes.
std::string passesOracle(const RecipeTest& test) {
  constexpr long long inf = 1000000000000000000LL;
  std::map<std::string, long long> cost;
  for (const auto& name : test.wanted) cost[name] = inf;
  for (const auto& [name, value] : test.prices) cost[name] = value;
  for (const auto& recipe : test.recipes) {
    cost.emplace(recipe.product, inf);
    for (const auto& name : recipe.ingredients) cost.emplace(name, inf);
  }
  for (bool lowered = true; lowered;) {
    lowered = false;
    for (const auto& recipe : test.recipes) {
      long long sum = 0;
      for (const auto& name : recipe.ingredients) sum = std::min(sum + cost[name], inf);
      if (sum < cost[recipe.product]) cost[recipe.product] = sum, lowered = true;
    }
  }
  std::map<std::string, int> occurrences;
  long long total = 0;
  for (const auto& name : test.wanted) {
    if (++occurrences[name] > 1) return "-1\n";
    total += cost[name];
    if (total >= inf) return "-1\n";
  }
  return std::to_string(total) + "\n";
}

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

TEST(RecipeCostPasses, AnswersHandMadeTests) {
  const Case cases[] = {
      {"example", "2 x y 3 a 2 b 3 y 10 2 2 x a b 2 y a a", "9\n"},
      {"nothing wanted", "0 1 a 1 1 1 a b", "0\n"},
      {"negative count of wanted items", "-1 0 0", "0\n"},
      {"unobtainable item", "2 x y 1 y 3 0", "-1\n"},
      {"two recipe lines are alternatives", "1 x 2 a 5 b 7 2 1 x a 1 x b", "5\n"},
      {"c = 0 line makes its product free", "1 x 0 1 0 x", "0\n"},
      {"wanted name listed twice", "2 a a 1 a 5 0", "-1\n"},
      {"ingredient listed twice", "1 x 1 a 5 1 2 x a a", "10\n"},
      {"total of 10^12 is printed", oneRecipeOf(1000, 999999999, 1000), "1000000000000\n"},
      {"64-bit price", "1 x 1 x 5000000000000 0", "5000000000000\n"},
      {"self-ingredient never lowers the cost", "1 x 1 x 4 1 1 x x", "4\n"},
      {"cycle without a way in stays unobtainable", "1 x 0 2 1 x y 1 y x", "-1\n"},
      {"cycle with a way in", "1 x 1 a 3 3 1 x y 1 y x 1 y a", "3\n"},
  };
  for (const auto& c : cases) EXPECT_TRUE(answers("recipe-cost-passes", c.input, c.expected)) << c.what;
}

TEST(RecipeCostPasses, AgreesWithReferenceWhereBothApply) {
  std::mt19937 rng(5150);
  const Shape shape{.repeats = false, .emptyLines = false, .negativePrices = false, .hugePrices = false};
  for (int i = 0; i < 300; i++) {
    std::string input = randomTest(rng, shape).text();
    auto reference = runProgram("recipe-cost-dfs", input);
    ASSERT_TRUE(reference.exitedCleanly()) << input;
    ASSERT_TRUE(answers("recipe-cost-passes", input, reference.out)) << "random test " << i;
  }
}

TEST(RecipeCostPasses, ReachesTheLeastCostsAlsoWithCycles) {
  std::mt19937 rng(777);
  for (int i = 0; i < 300; i++) {
    RecipeTest test = randomTest(rng, {.cycles = i % 2 == 0, .negativePrices = false});
    ASSERT_TRUE(answers("recipe-cost-passes", test.text(), passesOracle(test))) << "random test " << i;
  }
}

// The three alternatives beside the reference; std::nullopt where a test is
// outside what a program can answer (a cycle without a visited set).
TEST(RecipeCostAlternatives, DepartFromReferenceAsDesigned) {
  const char* const programs[] = {"recipe-cost-dfs", "recipe-cost-dfs-once", "recipe-cost-dfs-once-int",
                                  "recipe-cost-dfs-int"};
  struct Row {
    const char* what;
    const char* input;
    std::optional<std::string> expected[4];
  };
  const Row rows[] = {
      {"ingredient twice in one recipe", "1 x 1 a 5 1 2 x a a", {"10\n", "5\n", "5\n", "10\n"}},
      {"ingredient shared by two recipes", "2 x y 1 a 5 2 1 x a 1 y a", {"10\n", "5\n", "5\n", "10\n"}},
      {"product b entered by itself before z", "1 z 1 a 5 2 1 b a 1 z b", {"5\n", "0\n", "0\n", "5\n"}},
      {"wanted item with no price and no recipe", "1 x 0 0", {"-1\n", "-1\n", "0\n", "0\n"}},
      {"total of 10^9 or more", "1 x 1 x 1500000000 0",
       {"1500000000\n", "1500000000\n", "-1\n", "-1\n"}},
      {"addition that wraps", "2 x y 2 x 500000000 y 2000000000 0",
       {"2500000000\n", "2500000000\n", "-1794967296\n", "-1794967296\n"}},
      {"cycle between x and y", "1 x 1 a 5 2 1 x y 1 y x", {std::nullopt, "0\n", "0\n", std::nullopt}},
      {"wanted item whose recipe cannot be obtained", "1 x 0 1 1 x q",
       {"-1\n", "-1\n", "-1\n", "-1\n"}},
      {"recipe sum of 10^9 decides the item", "1 x 2 a 600000000 b 400000000 1 2 x a b",
       {"1000000000\n", "1000000000\n", "-1\n", "-1\n"}},
  };
  for (const Row& row : rows) {
    for (int column = 0; column < 4; column++) {
      if (!row.expected[column]) continue;
      EXPECT_TRUE(answers(programs[column], row.input, *row.expected[column])) << row.what;
    }
  }
}

TEST(RecipeCostAlternatives, VisitedSetRecursesAlongLongChain) {
  // x00000 is made from x00001, which is made from x00002, ... ; the top of
  // the chain sorts first, so the single evaluation starts there and goes
  // 100,000 calls deep.
  constexpr int length = 100000;
  auto name = [](int i) {
    std::string digits = std::to_string(i);
    return "x" + std::string(6 - digits.size(), '0') + digits;
  };
  std::string input = "1 " + name(0) + "\n1 " + name(length - 1) + " 7\n" + std::to_string(length - 1) + "\n";
  for (int i = 0; i + 1 < length; i++) input += "1 " + name(i) + " " + name(i + 1) + "\n";
  auto result = runProgram("recipe-cost-dfs-once", input, {.stackLimitBytes = 8192 * 1024});
  EXPECT_TRUE(result.exitedCleanly()) << "signal " << result.signal << " " << result.err;
  EXPECT_EQ(result.out, "7\n");
}

}  // namespace
