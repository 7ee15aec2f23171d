// Recipe cost: exact answers on hand-made tests; the reference against an
// oracle that evaluates the cost definition directly, and the relaxation
// passes against an oracle that relaxes until nothing changes, both on random
// small tests; the validator's bound on the least total; and the problem's
// generator.
#include "run.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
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
  // Holds max(count, 0) names. text() prints count and then this list without comparing the two,
  // so code that builds a Recipe must keep them in step or the reader takes the following tokens
  // for the wrong thing.
  std::vector<std::string> ingredients;
};

// Prices and recipes stay in the order of their lines, duplicates included. The last price line of
// a name wins and repeated recipe lines of a product have a meaning of their own, so maps here
// would lose what the tests are about.
struct RecipeTest {
  std::vector<std::string> wanted;
  std::vector<std::pair<std::string, long long>> prices;
  std::vector<Recipe> recipes;

  // Writes the input format: the three lists, each behind its length. A wanted x, a at 5 and x
  // made from a give "1", "x ", "1", "a 5", "1", "1 x a" on six lines. Nothing wanted leaves the
  // second line empty, which does no harm to readers that split on whitespace.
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

// Stands both for "cannot be obtained" and for any sum that reaches it, so 999,999,999,999 is the
// largest total that can still be told from -1.
constexpr long long cap = 1000000000000LL;

// The least total by the definition: an item costs its last price (a wanted
// item without one costs the cap), lowered to its joined recipe's capped sum.
std::string oracle(const RecipeTest& test) {
  std::map<std::string, long long> price;
  // The preset has to come before the price lines: a price then overwrites it, and a later price
  // overwrites an earlier one even when it is higher. With the two loops swapped, each wanted item
  // would cost the cap whatever its price.
  for (const auto& name : test.wanted) price[name] = cap;
  for (const auto& [name, value] : test.prices) price[name] = value;
  std::map<std::string, std::vector<std::string>> joined;
  // The entry is made only when there is an ingredient to add, so a line with c <= 0 leaves no
  // trace. Made outside the inner loop, an empty list would sum to 0 and make the product free.
  for (const auto& recipe : test.recipes)
    for (const auto& name : recipe.ingredients) joined[recipe.product].push_back(name);

  std::map<std::string, long long> memo;
  // Recurses down the ingredients and stores a name's value only once they are all done. A name
  // that reaches itself would therefore recurse without end, so the test must have no cycles;
  // Shape leaves them off by default.
  std::function<long long(const std::string&)> value = [&](const std::string& s) -> long long {
    if (auto known = memo.find(s); known != memo.end()) return known->second;
    auto priced = price.find(s);
    long long result = priced == price.end() ? cap : priced->second;
    if (auto recipe = joined.find(s); recipe != joined.end()) {
      long long sum = 0;
      // The clamp follows each addition, so with negative prices the order of the ingredients
      // counts. Take q unpriced and a at -5: the list q q a gives cap, cap, cap - 5, while a q q
      // gives -5, cap - 5, cap. That is why joined keeps the order of the input.
      for (const auto& t : recipe->second) sum = std::min(sum + value(t), cap);
      result = priced == price.end() ? sum : std::min(result, sum);
    }
    return memo[s] = result;
  };

  long long total = 0;
  for (const auto& name : test.wanted) total = std::min(total + value(name), cap);
  // A total that sums to exactly 10^12 prints -1 just like an unobtainable item, since the clamp
  // has made the two equal.
  return std::to_string(total == cap ? -1 : total) + "\n";
}

// What a random test may contain.
struct Shape {
  bool cycles = false;           // recipes may use any name, also their own product
  bool repeats = true;           // repeated wanted names, several lines per product
  bool emptyLines = true;        // recipe lines with c <= 0
  // Must be off when cycles is on. With a at -1, a line making x from x and a would find a lower
  // cost for x in round after round, and the loop in passesOracle would not settle.
  bool negativePrices = true;
  bool hugePrices = true;        // prices that let totals reach the cap
};

// Names from a tiny alphabet. Without cycles, recipes only use names later in
// a random order; repeats, shared sub-recipes and empty lines are common.
RecipeTest randomTest(std::mt19937& rng, const Shape& shape = {}) {
  // Both ends are included, and low must not exceed high; the ranges below are chosen so that none
  // is empty.
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "ab"};
  // A name's position after the shuffle is its rank: without cycles, a recipe for position p draws
  // only from p + 1 and up, which rules out a way back to p.
  std::shuffle(names.begin(), names.end(), rng);
  const int last = int(names.size()) - 1;
  // One price in ten is 0, one in ten is drawn for the negative case and one in ten for the huge
  // case; when the shape turns a case off, it falls back to 0 or to the ordinary 1 to 30.
  auto price = [&]() -> long long {
    switch (pick(0, 9)) {
      case 0: return 0;
      case 1: return shape.negativePrices ? pick(-5, -1) : 0;
      case 2: return shape.hugePrices ? pick(100000000, 2147483647) : pick(1, 30);
      default: return pick(1, 30);
    }
  };

  RecipeTest test;
  // A copy, because the erase below must not shift names, whose positions carry the order that
  // recipes depend on. At most four names are drawn from seven, so at least four are left at the
  // last draw and the range for the position is never empty.
  std::vector<std::string> wantable = names;
  for (int i = pick(0, 4); i > 0; i--) {
    int at = pick(0, int(wantable.size()) - 1);
    test.wanted.push_back(wantable[at]);
    if (!shape.repeats) wantable.erase(wantable.begin() + at);
  }
  // Names are drawn with replacement whatever the shape says about repeats: both oracles let the
  // last price line win, so duplicates here do not make their rules differ.
  for (int i = pick(0, 6); i > 0; i--) test.prices.push_back({names[pick(0, last)], price()});
  std::vector<bool> hasLine(names.size());
  for (int i = pick(0, 5); i > 0; i--) {
    // Without cycles the last position cannot be a product, as nothing comes after it to be made
    // from. Product 5 of positions 0 to 6 can use only 6.
    int product = pick(0, shape.cycles ? last : last - 1);
    // A skipped line still uses up its turn, so with repeats off a test may have fewer recipes
    // than the number drawn.
    if (!shape.repeats && hasLine[product]) continue;
    hasLine[product] = true;
    // A count of -1 or 0 skips the loop below, giving a line with a product and no ingredients.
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
  // The total is copies * copyPrice + restPrice. With 1000 copies at 999,999,999 that is
  // 999,999,999,000 + restPrice, so a rest of 999 gives 999,999,999,999 and a rest of 1000 gives
  // 10^12 exactly.
  std::string text = "1 x 2 a " + std::to_string(copyPrice) + " b " + std::to_string(restPrice) + " 1 " +
                     std::to_string(copies + 1) + " x";
  for (int i = 0; i < copies; i++) text += " a";
  return text + " b\n";
}

// Wanted x (made from 1000 items of 999,999,999) and y (priced): the cap is
// met in the final sum, not inside a recipe.
std::string twoWanted(int yPrice) {
  // x costs 999,999,999,000, still below the cap, so the price of y decides: 999 keeps the total
  // at 999,999,999,999 and 1000 brings it to 10^12.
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
    // emplace leaves an existing price alone and gives the other names the infinite cost. Without
    // these entries, cost[name] in the loop below would create a missing name at 0 and an unknown
    // ingredient would be free.
    cost.emplace(recipe.product, inf);
    for (const auto& name : recipe.ingredients) cost.emplace(name, inf);
  }
  // Each change strictly lowers a whole number, and with prices of 0 or more no cost drops below
  // 0, so the loop ends, cycles or not. With a at 3 and the lines x from y, y from x, y from a,
  // the first round sets y to 3, the second sets x to 3 and the third changes nothing.
  for (bool lowered = true; lowered;) {
    lowered = false;
    for (const auto& recipe : test.recipes) {
      long long sum = 0;
      for (const auto& name : recipe.ingredients) sum = std::min(sum + cost[name], inf);
      // Lines are compared one at a time instead of joined, so two lines for x from a at 5 and
      // from b at 7 leave x at 5. An empty line has the sum 0.
      if (sum < cost[recipe.product]) cost[recipe.product] = sum, lowered = true;
    }
  }
  std::map<std::string, int> occurrences;
  long long total = 0;
  for (const auto& name : test.wanted) {
    if (++occurrences[name] > 1) return "-1\n";
    // No overflow: total is below 10^18 before the addition and a cost is at most 10^18 for the
    // prices randomTest makes, which stays well inside 64 bits.
    total += cost[name];
    if (total >= inf) return "-1\n";
  }
  return std::to_string(total) + "\n";
}

// Inputs are the whole format on one line: n and the wanted names, m and the prices, k and the
// recipes. In the example x costs 2 + 3 = 5 and y costs min(10, 2 + 2) = 4, hence 9. For the
// shared sub-recipe z is 3, y is 6 and x is 12.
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
  // The fixed seed makes a failure repeat, but all tests come from one stream: to get random test
  // i again, the i tests before it must be drawn first. Changing the draws in randomTest changes
  // the later tests too.
  std::mt19937 rng(20261215);
  for (int i = 0; i < 400; i++) {
    RecipeTest test = randomTest(rng);
    std::string input = test.text();
    ASSERT_TRUE(answers("recipe-cost-dfs", input, oracle(test))) << "random test " << i;
  }
}

// Several inputs are the same as for the reference but have other answers, because the rules
// differ: two lines of one product give 5 instead of 12, a wanted name listed twice gives -1
// instead of 10, and a total of 10^12 is printed instead of -1.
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
  // Turns off what the two programs treat differently. Negative prices go too: an unobtainable
  // item plus one at -5 falls just below either cap and would show as two different numbers. With
  // prices up to 30, five lines of at most four ingredients and four wanted items, totals stay
  // within 4 * 4^5 * 30 = 122,880, far from both caps.
  const Shape shape{.repeats = false, .emptyLines = false, .negativePrices = false, .hugePrices = false};
  for (int i = 0; i < 300; i++) {
    std::string input = randomTest(rng, shape).text();
    auto reference = runProgram("recipe-cost-dfs", input);
    // The output becomes the expected answer below, so a reference that crashed must stop the test
    // here.
    ASSERT_TRUE(reference.exitedCleanly()) << input;
    ASSERT_TRUE(answers("recipe-cost-passes", input, reference.out)) << "random test " << i;
  }
}

TEST(RecipeCostPasses, ReachesTheLeastCostsAlsoWithCycles) {
  std::mt19937 rng(777);
  for (int i = 0; i < 300; i++) {
    // Huge prices, repeats and empty lines stay on, since passesOracle follows the rules of the
    // passes for them. Cycles alternate with acyclic tests; negative prices stay off because of
    // the cycles.
    RecipeTest test = randomTest(rng, {.cycles = i % 2 == 0, .negativePrices = false});
    ASSERT_TRUE(answers("recipe-cost-passes", test.text(), passesOracle(test))) << "random test " << i;
  }
}

// The three alternatives beside the reference; std::nullopt where a test is
// outside what a program can answer (a cycle without a visited set).
TEST(RecipeCostAlternatives, DepartFromReferenceAsDesigned) {
  // The order of the programs is the order of the four columns in each row's expected answers;
  // reordering one without the other would check the wrong program.
  const char* const programs[] = {"recipe-cost-dfs", "recipe-cost-dfs-once", "recipe-cost-dfs-once-int",
                                  "recipe-cost-dfs-int"};
  struct Row {
    const char* what;
    const char* input;
    std::optional<std::string> expected[4];
  };
  // The wrapping row adds 500,000,000 + 2,000,000,000 = 2,500,000,000, which in 32 bits becomes
  // 2,500,000,000 - 4,294,967,296 = -1,794,967,296. In the "twice in one recipe" row, a counted at
  // both uses gives 10 and counted once gives 5.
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
  // Padding to six digits makes the order of the names as text the order of their numbers;
  // unpadded, x10 would sort before x9. The number may have at most six digits, as the padding
  // length is unsigned and would wrap.
  auto name = [](int i) {
    std::string digits = std::to_string(i);
    return "x" + std::string(6 - digits.size(), '0') + digits;
  };
  // Only the bottom of the chain has a price, so 7 can reach the top only through all 99,999
  // recipes.
  std::string input = "1 " + name(0) + "\n1 " + name(length - 1) + " 7\n" + std::to_string(length - 1) + "\n";
  for (int i = 0; i + 1 < length; i++) input += "1 " + name(i) + " " + name(i + 1) + "\n";
  // An 8 MiB limit that the program cannot raise: the deep recursion has to work there too, not
  // just under the larger limit a test runner may have.
  auto result = runProgram("recipe-cost-dfs-once", input, {.stackLimitBytes = 8192 * 1024});
  EXPECT_TRUE(result.exitedCleanly()) << "signal " << result.signal << " " << result.err;
  EXPECT_EQ(result.out, "7\n");
}

// The validator bounds the least total only when every wanted item can be
// obtained: a cheaper price beats a dear recipe, an unwanted dear item and an
// unobtainable wanted one do not count. On a valid test it reports the total
// against MAX_TOTAL; a refusal stands at n.
TEST(RecipeCostValidator, BoundsTheLeastTotalWhenEveryWantedItemCanBeObtained) {
  // 466 copies of a at 2^31 - 1 cost 1,000,727,379,502.
  auto dear = [](const std::string& head) {
    // The head ends with the recipe count 1, and the line added here is that one recipe, d from
    // 466 times a. 466 is the smallest number of copies at this price that passes the cap: 465
    // come to 998,579,895,855.
    std::string text = head + "\n466 d";
    for (int i = 0; i < 466; i++) text += " a";
    return text + "\n";
  };
  struct Row {
    const char* what;
    std::string input;
    std::string verdict;  // the MAX_TOTAL line on standard output, "-" for none, or the refusal
  };
  const std::string tests = std::string(PACKAGE_SOURCE_DIR) + "/recipe-cost/tests/";
  const Row rows[] = {
      {"largest total", package::readFile(tests + "largest-total.txt"), "upper MAX_TOTAL 999999999999 999999999999\n"},
      {"total of 10^12", package::readFile(tests + "invalid/total-at-cap.txt"),
       "FAIL line 1, token 1: the n = 1 wanted items can all be obtained, for a least total of 1000000000000, "
       "more than 999999999999\n"},
      {"dear recipe of a wanted item", dear("1\nd\n1\na 2147483647\n1"),
       "FAIL line 1, token 1: the n = 1 wanted items can all be obtained, for a least total of 1000727379502, "
       "more than 999999999999\n"},
      {"cheaper price beside the dear recipe", dear("1\nd\n2\na 2147483647\nd 5\n1"),
       "upper MAX_TOTAL 999999999999 5\n"},
      {"dear item not wanted", dear("1\na\n1\na 2147483647\n1"), "upper MAX_TOTAL 999999999999 2147483647\n"},
      {"dear item beside an unobtainable wanted one", dear("2\nd z\n1\na 2147483647\n1"), "-"},
      {"dear recipe over an unobtainable ingredient", dear("1\nd\n1\nb 2147483647\n1"), "-"},
  };
  for (const Row& row : rows) {
    package::RunResult result = runProgram("recipe-cost-validator", row.input);
    // A refusal is compared in full, text and exit code. For accepted tests the verdict need only
    // occur somewhere in the output, which leaves room for other lines the validator reports.
    if (row.verdict.starts_with("FAIL")) {
      EXPECT_EQ(result.exitCode, 3) << row.what;
      EXPECT_EQ(result.err, row.verdict) << row.what;
      continue;
    }
    EXPECT_EQ(result.exitCode, 0) << row.what << ": " << result.err;
    bool noted = result.out.find("upper MAX_TOTAL ") != std::string::npos;
    // The dash has to be handled apart: it means that no MAX_TOTAL line may appear, and searching
    // for it as text would test something else.
    if (row.verdict == "-") EXPECT_FALSE(noted) << row.what << ": " << result.out;
    else EXPECT_NE(result.out.find(row.verdict), std::string::npos) << row.what << ": " << result.out;
  }
}

}  // namespace

// The generator gen-recipe-cost: its command line, what each mode makes, and
// that every test it prints passes the validator.
namespace {

using package::RunResult;

// Returns the raw result without checking it, so that the tests for refused options can use it
// too; generated() is the one that demands success.
RunResult generate(const std::vector<std::string>& args) {
  return runProgram("gen-recipe-cost", "", {.args = args});
}

std::string shown(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& word : args) text += word + " ";
  return text;
}

// Reads a test in the problem's format back into data.
RecipeTest parse(const std::string& text) {
  // The reverse of RecipeTest::text(). It does no checks of its own: with empty output the counts
  // stay 0 and the result is an empty test, so the caller has to look at the run's result.
  std::istringstream in(text);
  RecipeTest test;
  int n = 0, m = 0, k = 0;
  in >> n;
  test.wanted.resize(static_cast<size_t>(n));
  for (auto& name : test.wanted) in >> name;
  in >> m;
  test.prices.resize(static_cast<size_t>(m));
  for (auto& [name, price] : test.prices) in >> name >> price;
  in >> k;
  test.recipes.resize(static_cast<size_t>(k));
  for (auto& recipe : test.recipes) {
    in >> recipe.count >> recipe.product;
    // The max matters for a negative count: cast straight to size_t, -1 would ask for an enormous
    // list.
    recipe.ingredients.resize(static_cast<size_t>(std::max(recipe.count, 0)));
    for (auto& name : recipe.ingredients) in >> name;
  }
  return test;
}

// A generated test, which must pass the validator.
RecipeTest generated(const std::vector<std::string>& args) {
  RunResult result = generate(args);
  // EXPECT and not ASSERT, because GoogleTest's fatal assertions work only in functions returning
  // void. After a failure the code runs on and still returns what it could parse.
  EXPECT_TRUE(result.exitedCleanly()) << shown(args) << result.err;
  RunResult verdict = runProgram("recipe-cost-validator", result.out);
  EXPECT_EQ(verdict.exitCode, 0) << shown(args) << verdict.err;
  EXPECT_EQ(verdict.err, "") << shown(args);
  return parse(result.out);
}

// The sizes the validator bounds, and the longest chain of recipes.
struct Measure {
  size_t names = 0;      // distinct names
  size_t entries = 0;    // ingredient entries
  size_t widest = 0;     // the most ingredients of one line
  long long paths = 0;   // from each product down its ingredients, summed
  int depth = 0;         // items on the longest chain
};

Measure measure(const RecipeTest& test) {
  std::set<std::string> names(test.wanted.begin(), test.wanted.end());
  std::map<std::string, std::vector<std::string>> joined;
  Measure result;
  for (const auto& [name, price] : test.prices) names.insert(name);
  for (const auto& recipe : test.recipes) {
    names.insert(recipe.product);
    names.insert(recipe.ingredients.begin(), recipe.ingredients.end());
    // Makes the entry even for a line without ingredients, unlike oracle(), so such a product
    // counts as one path of its own.
    auto& list = joined[recipe.product];
    list.insert(list.end(), recipe.ingredients.begin(), recipe.ingredients.end());
    result.entries += recipe.ingredients.size();
    result.widest = std::max(result.widest, recipe.ingredients.size());
  }
  std::map<std::string, std::pair<long long, int>> memo;  // paths and depth below a name
  // A name counts 1 for itself plus the paths of each ingredient entry, duplicates included; its
  // depth is one more than its deepest ingredient. The memo keeps this quick where the path count
  // doubles at each level. As in oracle(), a cycle would recurse without end.
  std::function<std::pair<long long, int>(const std::string&)> below = [&](const std::string& s) {
    if (auto known = memo.find(s); known != memo.end()) return known->second;
    std::pair<long long, int> here{1, 1};
    if (auto recipe = joined.find(s); recipe != joined.end()) {
      for (const auto& t : recipe->second) {
        auto [paths, depth] = below(t);
        here.first += paths;
        here.second = std::max(here.second, depth + 1);
      }
    }
    return memo[s] = here;
  };
  result.names = names.size();
  for (const auto& name : names) result.depth = std::max(result.depth, below(name).second);
  // Only products are summed. A chain of three items counts 3 for the top and 2 for the middle, 5
  // in all, and nothing for the bottom one.
  for (const auto& [product, list] : joined) result.paths += below(product).first;
  return result;
}

std::set<std::string> distinctWanted(const RecipeTest& test) {
  return {test.wanted.begin(), test.wanted.end()};
}

TEST(RecipeCostGenerator, SameCommandLineSameTestOtherSeedOtherTest) {
  const std::vector<std::string> lines[] = {
      {"names=30", "wanted=4", "depth=4", "share=50", "missing=20", "priced=30", "reprice=30"},
      {"mode=chain", "depth=40", "order=random"},
      {"mode=doubling", "depth=8", "priced=50"},
      {"mode=star", "names=20", "fanout=30"},
      {"names=10", "wanted=3", "total=999999999999", "plant=50"},
      {"mode=wide"},
  };
  for (const auto& line : lines) {
    std::string once = generate(line).out;
    // Guards the comparison below: a command line that was refused would print nothing twice and
    // pass as the same test.
    EXPECT_NE(once, "") << shown(line);
    EXPECT_EQ(generate(line).out, once) << shown(line);
    auto seeded = line;
    // The seed is a bare last word, without a key.
    seeded.push_back("7");
    EXPECT_NE(generate(seeded).out, once) << shown(line);
  }
}

TEST(RecipeCostGenerator, RandomWebHasTheNamesDepthAndWantedItemsAsked) {
  struct Web {
    int names, depth, fanout, share, wanted;
  };
  const Web webs[] = {{1, 1, 3, 30, 1},    {2, 2, 1, 0, 2},     {10, 10, 2, 50, 3},
                          {50, 5, 4, 0, 10},   {300, 12, 6, 80, 40}, {5000, 4, 14, 30, 1000}};
  for (const Web& s : webs) {
    // The depth is checked exactly below, but fanout only as an upper limit on a line. With
    // names=10 and depth=10 the web has to hold all ten items on one chain.
    std::vector<std::string> line = {"names=" + std::to_string(s.names), "depth=" + std::to_string(s.depth),
                                     "fanout=" + std::to_string(s.fanout), "share=" + std::to_string(s.share),
                                     "wanted=" + std::to_string(s.wanted), "priced=30", "len=10"};
    RecipeTest test = generated(line);
    Measure size = measure(test);
    // Without missing= every item is priced or made, so every name shows.
    EXPECT_EQ(size.names, static_cast<size_t>(s.names)) << shown(line);
    EXPECT_EQ(size.depth, s.depth) << shown(line);
    EXPECT_LE(size.widest, static_cast<size_t>(s.fanout)) << shown(line);
    EXPECT_EQ(test.wanted.size(), static_cast<size_t>(s.wanted)) << shown(line);
    EXPECT_EQ(distinctWanted(test).size(), test.wanted.size()) << shown(line);
    // One line of at least one ingredient per product.
    std::set<std::string> products;
    for (const auto& recipe : test.recipes) {
      EXPECT_GE(recipe.count, 1) << shown(line);
      EXPECT_TRUE(products.insert(recipe.product).second) << shown(line) << recipe.product;
    }
    // share=0 makes trees: no name is an ingredient twice.
    if (s.share == 0) {
      std::map<std::string, int> uses;
      for (const auto& recipe : test.recipes)
        for (const auto& name : recipe.ingredients) EXPECT_EQ(++uses[name], 1) << shown(line) << name;
    }
  }
}

TEST(RecipeCostGenerator, ChainIsOneChainInTheNameOrderAsked) {
  for (std::string order : {"top", "bottom", "random"}) {
    std::vector<std::string> line = {"mode=chain", "depth=200", "order=" + order};
    RecipeTest test = generated(line);
    ASSERT_EQ(test.wanted.size(), 1u);
    ASSERT_EQ(test.recipes.size(), 199u);
    std::map<std::string, std::string> next;
    for (const auto& recipe : test.recipes) {
      ASSERT_EQ(recipe.count, 1);
      next[recipe.product] = recipe.ingredients[0];
    }
    // Follows the links from the wanted item. Finding 200 items with 199 recipes shows that no
    // recipe lies off the chain.
    std::vector<std::string> chain = {test.wanted[0]};
    while (next.count(chain.back())) chain.push_back(next[chain.back()]);
    ASSERT_EQ(chain.size(), 200u) << order;
    // Only the bottom is priced.
    ASSERT_EQ(test.prices.size(), 1u);
    EXPECT_EQ(test.prices[0].first, chain.back());
    // Sorted from the wanted item down means that the top has the smallest name. For order=random
    // both flags must be false, so the shuffle may not happen to give either sorted order.
    bool ascending = std::is_sorted(chain.begin(), chain.end());
    bool descending = std::is_sorted(chain.rbegin(), chain.rend());
    EXPECT_EQ(ascending, order == "top") << order;
    EXPECT_EQ(descending, order == "bottom") << order;
  }
  // The deepest chain within the bound on paths.
  EXPECT_EQ(measure(generated({"mode=chain", "depth=1413"})).paths, 998990);
  // Summed over the 1412 products, the paths are 2 + 3 + ... + 1413 = 998,990. One item more would
  // add 1414 and pass 1,000,000, which is why depth=1414 stands among the refused options.
  EXPECT_EQ(measure(generated({"mode=chain", "depth=1413"})).depth, 1413);
}

TEST(RecipeCostGenerator, DoublingUsesCopiesOfTheItemBelowUpToThePathBound) {
  RecipeTest test = generated({"mode=doubling", "depth=6", "fanout=3"});
  ASSERT_EQ(test.recipes.size(), 5u);
  for (const auto& recipe : test.recipes) {
    EXPECT_EQ(recipe.ingredients, std::vector<std::string>(3, recipe.ingredients[0]));
  }
  ASSERT_EQ(test.prices.size(), 1u);
  EXPECT_EQ(measure(test).depth, 6);
  // 3^5 copies of the bottom item.
  EXPECT_TRUE(answers("recipe-cost-dfs", test.text(), std::to_string(243 * test.prices[0].second) + "\n"));

  // Asked for more than fits: the top takes fewer copies and stops there.
  Measure full = measure(generated({"mode=doubling", "depth=40"}));
  EXPECT_LE(full.paths, 1000000);
  // More than half the bound shows that the generator did not just stop early. With two copies a
  // level, 18 items have 524,267 paths and 19 would have 1,048,554, so a depth of 40 is far out of
  // reach.
  EXPECT_GT(full.paths, 500000);
  EXPECT_LT(full.depth, 40);
}

TEST(RecipeCostGenerator, StarIsOneRecipeOfFanoutEntries) {
  RecipeTest test = generated({"mode=star", "names=5000", "fanout=20000", "len=10"});
  ASSERT_EQ(test.recipes.size(), 1u);
  EXPECT_EQ(test.recipes[0].ingredients.size(), 20000u);
  EXPECT_EQ(test.wanted, std::vector<std::string>{test.recipes[0].product});
  EXPECT_EQ(measure(test).names, 5000u);
  // No bottom item priced: the top cannot be obtained.
  test = generated({"mode=star", "names=10", "fanout=5", "missing=100"});
  EXPECT_TRUE(test.prices.empty());
  EXPECT_TRUE(answers("recipe-cost-dfs", test.text(), "-1\n"));
}

TEST(RecipeCostGenerator, PlantedTotalIsTheAnswer) {
  const std::vector<std::string> shapes[] = {
      {"names=12", "wanted=4", "depth=3", "share=50"},
      {"names=40", "wanted=8", "depth=5", "missing=40", "priced=60"},
      {"names=200", "wanted=50", "depth=4", "low=2147480000", "high=2147483647"},
      {"mode=chain", "depth=20", "priced=30"},
      {"mode=doubling", "depth=12"},
      {"mode=star", "names=30", "fanout=40", "missing=30"},
  };
  for (auto line : shapes) {
    // 2,147,483,648 is one more than the largest price allowed, so no single price can supply it,
    // and 999,999,999,999 is the last total below the cap.
    for (long long total : {0LL, 2147483648LL, 999999999999LL}) {
      line.push_back("total=" + std::to_string(total));
      EXPECT_TRUE(answers("recipe-cost-dfs", generated(line).text(), std::to_string(total) + "\n")) << shown(line);
      // Takes the option off again, since an option given twice is refused.
      line.pop_back();
    }
  }
  // plant= is the chance of planting: some of 20 seeds plant, some do not.
  int planted = 0;
  for (int seed = 1; seed <= 20; seed++) {
    std::string test = generate({"names=6", "wanted=2", "total=999999999999", "plant=50", std::to_string(seed)}).out;
    planted += runProgram("recipe-cost-dfs", test).out == "999999999999\n";
  }
  // At even odds, 2 or fewer or 18 or more out of 20 would come up about 4 times in 10,000. The
  // seeds are fixed, so the outcome changes only when the generator's draws do.
  EXPECT_GT(planted, 2);
  EXPECT_LT(planted, 18);
}

TEST(RecipeCostGenerator, PriceOptionsShapeThePriceLines) {
  // Prices within low .. high, here at the top of the 32-bit range.
  RecipeTest test = generated({"names=300", "depth=3", "priced=50", "low=2147483000", "high=2147483647"});
  for (const auto& [name, price] : test.prices) {
    EXPECT_GE(price, 2147483000);
    EXPECT_LE(price, 2147483647);
  }
  // reprice=100: every item priced above low has a cheaper line before its own.
  test = generated({"names=300", "depth=3", "priced=50", "reprice=100", "low=1", "high=1000000"});
  std::map<std::string, std::vector<long long>> lines;
  for (const auto& [name, price] : test.prices) lines[name].push_back(price);
  int twice = 0;
  // An item with a single line must cost exactly low, as no cheaper price exists to put before it.
  // The dearer line comes last and is the one that counts, so a reader taking the first or the
  // least price gets another cost.
  for (const auto& [name, prices] : lines) {
    ASSERT_LE(prices.size(), 2u) << name;
    if (prices.size() == 2) {
      twice++;
      EXPECT_LT(prices[0], prices[1]) << name;
    } else {
      EXPECT_EQ(prices[0], 1) << name;
    }
  }
  EXPECT_GT(twice, 100);
  // prices=M: M lines in all, the others earlier lines of priced items.
  test = generated({"names=300", "depth=3", "priced=50", "prices=2000"});
  EXPECT_EQ(test.prices.size(), 2000u);
  // The map still holds the lines of the test before, which would be counted in with the new ones.
  lines.clear();
  for (const auto& [name, price] : test.prices) lines[name].push_back(price);
  EXPECT_LT(lines.size(), 1000u);
  // missing=100: no item at the bottom is priced, so every priced item has a recipe.
  test = generated({"names=100", "depth=3", "missing=100", "priced=50"});
  std::set<std::string> products;
  for (const auto& recipe : test.recipes) products.insert(recipe.product);
  // Without this the loop below would pass on a test that has no prices at all.
  EXPECT_FALSE(test.prices.empty());
  for (const auto& [name, price] : test.prices) EXPECT_TRUE(products.count(name)) << name;
}

TEST(RecipeCostGenerator, KeepsWithinThePathBound) {
  const std::vector<std::string> lines[] = {
      {"names=5000", "depth=40", "share=60", "fanout=4", "wanted=20"},
      {"names=3000", "depth=300", "share=80", "fanout=5", "total=999999999999"},
      {"names=500", "depth=30", "share=100", "fanout=3", "paths=5000"},
      {"mode=doubling", "depth=20", "fanout=3", "paths=12345"},
  };
  for (const auto& line : lines) {
    long long bound = 1000000;
    for (const auto& word : line)
      if (word.starts_with("paths=")) bound = std::stoll(word.substr(6));
    Measure size = measure(generated(line));
    EXPECT_LE(size.paths, bound) << shown(line);
    // For paths=12345 with three copies, the products from the bottom up have 4, 13, 40, 121, 364,
    // 1093 and 3280 paths, 4,915 together. Three more copies would add 9,841 and go over; two add
    // 6,561 and give 11,476, above half the bound.
    EXPECT_GT(size.paths, bound / 2) << shown(line);
  }
  // fill=1 takes the paths to the bound exactly.
  EXPECT_EQ(measure(generated({"mode=chain", "depth=1413", "fill=1"})).paths, 1000000);
  // The chain alone has 998,990 paths, so fill=1 had to find exactly 1,010 more in the line above;
  // here the same is asked of a random web with a bound of its own.
  EXPECT_EQ(measure(generated({"names=50", "depth=5", "paths=5000", "fill=1"})).paths, 5000);
}

// mode=wide over 200 seeds: every test passes the validator, and
// every feature of the format turns up.
TEST(RecipeCostGenerator, WideDrawsEveryFeatureOfTheFormat) {
  std::map<std::string, int> seen;
  for (int seed = 1; seed <= 200; seed++) {
    RecipeTest test = generated({"mode=wide", "wide-" + std::to_string(seed)});
    // Counts occurrences over all seeds, so one test can add many to a feature. The final check
    // asks only for more than zero.
    auto note = [&](const std::string& feature, bool present) { seen[feature] += present ? 1 : 0; };
    std::set<std::string> names(test.wanted.begin(), test.wanted.end()), priced, products;
    std::map<std::string, int> lines, uses;
    for (const auto& [name, price] : test.prices) {
      names.insert(name);
      priced.insert(name);
      lines[name]++;
      note("price 0", price == 0);
      note("price 2^31 - 1", price == 2147483647);
    }
    for (const auto& recipe : test.recipes) {
      products.insert(recipe.product);
      names.insert(recipe.product);
      std::set<std::string> inRecipe;
      for (const auto& name : recipe.ingredients) {
        names.insert(name);
        note("an ingredient twice in one recipe", !inRecipe.insert(name).second);
      }
      // Goes through the set and not the list, so an ingredient repeated within one line counts
      // once and only a second recipe line brings the count to 2.
      for (const auto& name : inRecipe) uses[name]++;
    }
    std::set<std::string> wanted(test.wanted.begin(), test.wanted.end()), folded;
    for (const auto& name : names) {
      note("a name of 1 character", name.size() == 1);
      note("a name of 10 characters", name.size() == 10);
      note("a name with a character other than a letter",
           std::any_of(name.begin(), name.end(), [](char c) { return !std::isalpha(static_cast<unsigned char>(c)); }));
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // names is a set, so two entries with the same lower-case form must differ in case.
      note("two names that differ in case only", !folded.insert(lower).second);
      note("an item with neither price nor recipe, not wanted",
           !priced.count(name) && !products.count(name) && !wanted.count(name));
      note("an item with a price and a recipe", priced.count(name) && products.count(name));
      note("an item priced twice", lines[name] > 1);
      note("an ingredient of two recipes", uses[name] > 1);
    }
    note("n = 0", test.wanted.empty());
    note("m = 0", test.prices.empty());
    note("k = 0", test.recipes.empty());
    // oracle() and measure() need a test without cycles, as both recurse with no guard against
    // one.
    note("answer -1", oracle(test) == "-1\n");
    note("answer 999999999999", oracle(test) == "999999999999\n");
    note("a chain of 20 items", measure(test).depth >= 20);
  }
  // The strings must match those given to note letter for letter: one that differs reads as 0 and
  // fails, and a feature noted above but absent here is not checked.
  const char* const features[] = {"price 0",
                                  "price 2^31 - 1",
                                  "an ingredient twice in one recipe",
                                  "a name of 1 character",
                                  "a name of 10 characters",
                                  "a name with a character other than a letter",
                                  "two names that differ in case only",
                                  "an item with neither price nor recipe, not wanted",
                                  "an item with a price and a recipe",
                                  "an item priced twice",
                                  "an ingredient of two recipes",
                                  "n = 0",
                                  "m = 0",
                                  "k = 0",
                                  "answer -1",
                                  "answer 999999999999",
                                  "a chain of 20 items"};
  for (const char* feature : features) EXPECT_GT(seen[feature], 0) << feature;
}

TEST(RecipeCostGenerator, RefusesBadOptions) {
  // Many rows sit one step past a limit, such as names=5001 or high=2147483648. A chain of 3 has 5
  // paths and another recipe line would add at least 2, so fill=1 cannot make 6. Ten names at
  // depth 10 need 2 + 3 + ... + 10 = 54 paths, more than the 20 allowed.
  const std::vector<std::string> lines[] = {
      {},
      {"names=0"},
      {"names=5001"},
      {"names=ten"},
      {"names=5", "names=6"},
      {"names=5", "colour=red"},
      {"mode=tree", "names=5"},
      {"names=5", "depth=6"},
      {"names=5", "wanted=6"},
      {"names=5", "missing=101"},
      {"names=5", "len=0"},
      {"names=5", "len=11"},
      {"names=100", "len=1"},
      {"names=5", "low=10", "high=9"},
      {"names=5", "high=2147483648"},
      {"names=5", "low=-1"},
      {"names=5", "total=1000000000000"},
      {"names=5", "repeat=1"},
      {"names=5", "prices=10001"},
      {"names=50", "depth=3", "prices=1"},
      {"mode=chain", "depth=3", "paths=6", "fill=1"},
      {"mode=star", "names=50", "fanout=466", "low=2147483647", "high=2147483647"},
      {"mode=wide", "names=5"},
      {"names=10", "entries=9"},
      {"names=10", "depth=10", "paths=20"},
      {"mode=chain", "depth=1414"},
      {"mode=chain", "depth=5", "names=5"},
      {"mode=star", "fanout=20001"},
      {"mode=doubling", "depth=65"},
  };
  for (const auto& line : lines) {
    EXPECT_TRUE(package::refusedAsFailure(generate(line))) << shown(line);
  }
}

}  // namespace
