// One test for the recipe cost problem within the validator's contract: the
// wanted names distinct, one recipe line of at least one ingredient per
// product, no cycle, prices in 0 .. 2^31 - 1, and a least total below 10^12
// when every wanted item can be obtained (a command line that would break
// this fails).
//
//   gen-recipe-cost mode=MODE [options] [seed words...]
//
// Options of every mode but wide:
//   len      names are 1 to len random lowercase letters, len 1 to 10 (default 6)
//   low      prices are drawn in low .. high, both in 0 .. 2^31 - 1
//   high     (default 0 .. 1000)
//   missing  percent of the items without a recipe that get no price line
//            and so cannot be obtained (default 0)
//   priced   percent of the items with a recipe that also get a price line,
//            which may be cheaper or dearer than the recipe (default 0)
//   reprice  percent of the priced items that get a second, cheaper price line
//            before their price line: the later price counts (default 0)
//   prices   price lines in all, 1 to 10000 and at least the items' own
//            (default: just those): the others are earlier lines for random
//            priced items, with prices in low .. high that the item's own
//            last line overrides
//   total    plant the least total, 0 to 10^12 - 1: wanted items that cannot
//            be obtained or do not fit below the total are left out, and a
//            wanted item made of 2147483647-priced parts costs the rest
//   plant    percent chance that the total is planted (default 100)
//   paths    the most paths from a product down its ingredients, summed over
//            the products, 1 to 1000000 (default 1000000): the reference's
//            number of evaluations
//   fill     0 or 1 (default 0): with 1, one more product, wanted by no one,
//            made of copies of a new priced item, takes the paths up to
//            exactly the paths bound
//   pad      0 to 4999 (default 0): pad more products, wanted by no one, each
//            made of one new priced item they all share: the name table grows
//            to its bound beside the mode's items, at 2 paths each (taken
//            from the paths bound before the mode builds)
//
// Modes and their own options:
//   random   (default) a layered web of recipes. names=N items (1 to 5000),
//            depth=D layers (default 3; the top layer is 0), so that the
//            longest chain of recipes has exactly D items: one item per layer
//            is made from the one of the layer below. Every item above the
//            bottom layer gets a recipe, except leaves=P percent of them
//            (default 20), of 1 to fanout=F ingredients (default 3) from the
//            layers below, at most entries=E in all (default 20000).
//            share=P percent of the ingredients (default 30) are any item
//            below; the others are items that no recipe uses yet, and a recipe
//            ends early where none is left, so that share=0 gives trees. A
//            recipe also ends early where the next ingredient would pass the
//            paths bound. wanted=W distinct items, 0 to N (default 1), the top
//            layer's first.
//   chain    one chain of depth=D items, 1 to 5000 (default 10): the top,
//            wanted, is made from the next, and so on down to the bottom item.
//            order=top|bottom|random: the top's name sorts first (default),
//            the bottom's name sorts first, or a random order.
//   doubling depth=D items, 1 to 64 (default 20), each made from fanout=F
//            copies of the next (default 2): the paths grow F-fold at every step. The top is
//            wanted. Where a full step would pass the paths bound, that item
//            takes fewer copies and is the top.
//   star     one wanted item made from fanout=F ingredients, 1 to 20000
//            (default 1000), each drawn from names=N - 1 bottom items, N 2 to
//            5000 (default 100).
//   wide     no options: a small test with every feature of the format drawn
//            at random (see wideMode).
//
// The test is printed in the canonical layout: n, the wanted names on one
// line (left out when n = 0), m and the price lines, k and the recipe lines,
// both in random order, every line ended by "\n".
#include "options.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// The validator's bounds.
const int maxNames = 5000;
const int maxPrices = 10000;
const int maxEntries = 20000;
const long long maxPaths = 1000000;
// The least total stays below this when every wanted item can be obtained.
const long long cap = 1000000000000LL;

struct Item {
  std::string name;
  bool priced = false;
  long long price = 0;
  std::vector<int> recipe;  // ingredients, in order, repeats kept
  long long paths = 1;      // paths from the item down its ingredients
  std::vector<long long> earlier;  // prices of price lines before its own
};

std::vector<Item> items;
std::vector<int> wanted;  // distinct, in order
std::set<std::string> taken;
int nameLength;
long long low, high;
int missing, priced, reprice, plant;
long long total = -1;  // -1: no total planted
long long pathBudget;
int priceLines;  // 0: the items' own lines and the cheaper ones of reprice
// Characters of the names: lowercase letters, except in wide mode.
std::string alphabet = "abcdefghijklmnopqrstuvwxyz";

// Room kept for the items that plant a total.
const long long plantPaths = 2500;
const int plantEntries = 32;

int percent(Options& options, const std::string& name, int fallback) {
  return static_cast<int>(options.number(name, 0, 100, fallback));
}

bool chance(int percentage) { return rnd.next(100) < percentage; }

long long price() { return rnd.next(low, high); }

// A new item with a name no other item has.
int add() {
  std::string name;
  do {
    name.clear();
    for (int i = rnd.next(1, nameLength); i > 0; i--) {
      name += alphabet[static_cast<size_t>(rnd.next(static_cast<int>(alphabet.size())))];
    }
  } while (!taken.insert(name).second);
  items.push_back({name, false, 0, {}, 1, {}});
  return static_cast<int>(items.size()) - 1;
}

void setPrice(int s, long long value) {
  items[s].priced = true;
  items[s].price = value;
}

// Names of up to len characters of the alphabet, counted up to 10^9.
long long room() {
  long long all = 0, power = 1;
  for (int i = 0; i < nameLength && all < 1000000000; i++) all += power *= static_cast<long long>(alphabet.size());
  return all;
}

// Random names fill at most half of all names of up to len letters, so that
// drawing a fresh one stays quick.
void checkRoom(int count) {
  if (2LL * count > room()) quitf(_fail, "%d names do not fit in names of up to len=%d letters", count, nameLength);
}

void addIngredient(int s, int t) {
  items[s].recipe.push_back(t);
  items[s].paths += items[t].paths;
}

long long pathsInAll() {
  long long sum = 0;
  for (const Item& item : items)
    if (!item.recipe.empty()) sum += item.paths;
  return sum;
}

void randomMode(Options& options) {
  int n = static_cast<int>(options.number("names", 1, maxNames));
  int depth = static_cast<int>(options.number("depth", 1, n, std::min(3, n)));
  int leaves = percent(options, "leaves", 20);
  int fanout = static_cast<int>(options.number("fanout", 1, maxEntries, 3));
  int entries = static_cast<int>(options.number("entries", 1, maxEntries, maxEntries));
  int share = percent(options, "share", 30);
  int want = static_cast<int>(options.number("wanted", 0, n, 1));
  options.done();
  checkRoom(n + 12);
  if (total >= 0) entries -= plantEntries;
  if (entries < n) quitf(_fail, "entries=%d leave no room for %d items", entries, n);

  // Item i < depth is the one of layer i that the longest chain goes through.
  std::vector<std::vector<int>> layer(depth);
  for (int i = 0; i < n; i++) layer[i < depth ? i : rnd.next(depth)].push_back(add());

  std::vector<int> below, unused;  // items of the layers built so far
  std::vector<bool> used(n);
  long long budget = pathBudget - (total >= 0 ? plantPaths : 0);
  long long pathSum = 0;
  int entriesLeft = entries, itemsLeft = n;
  // An ingredient: any item below, or one that no recipe uses yet; -1 when
  // there is none of those left.
  auto pick = [&]() {
    if (chance(share)) return below[rnd.next(static_cast<int>(below.size()))];
    while (!unused.empty()) {
      int at = rnd.next(static_cast<int>(unused.size()));
      int t = unused[at];
      unused[at] = unused.back();
      unused.pop_back();
      if (!used[t]) return t;
    }
    return -1;
  };

  for (int d = depth - 1; d >= 0; d--) {
    for (int s : layer[d]) {
      itemsLeft--;
      bool spine = s == d;
      if (d == depth - 1 || (!spine && chance(leaves))) {
        if (!chance(missing)) setPrice(s, price());
        continue;
      }
      // Every item still to build may need one entry and two paths, and the
      // chain through the layers above needs the paths of this layer's chain
      // item once more for each of them: an ingredient of that item counts
      // d + 1 times.
      int count = std::min(rnd.next(1, fanout), entriesLeft - itemsLeft);
      long long room = budget - pathSum - 2LL * itemsLeft - 1LL * d * (d + 1) / 2;
      long long weight = spine ? d + 1 : 1;
      if (!spine) room -= 1LL * d * items[d].paths;
      auto fits = [&](long long more) { return weight * (items[s].paths + more) <= room; };
      for (int j = 0; j < count; j++) {
        int t = spine && j == 0 ? s + 1 : pick();
        if (t < 0) break;
        if (!fits(items[t].paths)) {
          if (spine && j == 0) quitf(_fail, "depth=%d does not fit in paths=%lld", depth, pathBudget);
          break;
        }
        used[t] = true;
        addIngredient(s, t);
      }
      if (items[s].recipe.empty()) {  // no ingredient left, or no room for one
        if (!chance(missing)) setPrice(s, price());
        continue;
      }
      entriesLeft -= static_cast<int>(items[s].recipe.size());
      pathSum += items[s].paths;
      if (chance(priced)) setPrice(s, price());
    }
    for (int s : layer[d]) {
      below.push_back(s);
      unused.push_back(s);
    }
  }

  // The top layer first, then the others.
  std::vector<int> order = layer[0];
  shuffle(order.begin(), order.end());
  std::vector<int> rest;
  for (int d = 1; d < depth; d++) rest.insert(rest.end(), layer[d].begin(), layer[d].end());
  shuffle(rest.begin(), rest.end());
  order.insert(order.end(), rest.begin(), rest.end());
  wanted.assign(order.begin(), order.begin() + want);
  shuffle(wanted.begin(), wanted.end());
}

void chainMode(Options& options) {
  int depth = static_cast<int>(options.number("depth", 1, maxNames, 10));
  std::string order = options.choice("order", {"top", "bottom", "random"}, "top");
  options.done();
  checkRoom(depth + 12);
  for (int i = 0; i < depth; i++) add();
  // Hand out the names again in the order asked for; item 0 is the top.
  std::vector<std::string> names;
  for (const Item& item : items) names.push_back(item.name);
  std::sort(names.begin(), names.end());
  if (order == "bottom") std::reverse(names.begin(), names.end());
  if (order == "random") shuffle(names.begin(), names.end());
  for (int i = 0; i < depth; i++) items[i].name = names[i];

  for (int i = depth - 1; i >= 0; i--) {
    if (i == depth - 1) {
      if (!chance(missing)) setPrice(i, price());
      continue;
    }
    addIngredient(i, i + 1);
    if (chance(priced)) setPrice(i, price());
  }
  wanted.push_back(0);
}

void doublingMode(Options& options) {
  int depth = static_cast<int>(options.number("depth", 1, 64, 20));
  int fanout = static_cast<int>(options.number("fanout", 1, maxEntries, 2));
  options.done();
  checkRoom(depth + 12);
  long long budget = pathBudget - (total >= 0 ? plantPaths : 0);
  long long pathSum = 0;
  int entriesLeft = maxEntries - (total >= 0 ? plantEntries : 0);
  int top = add();
  if (!chance(missing)) setPrice(top, price());
  for (int d = 1; d < depth; d++) {
    long long per = items[top].paths;
    long long copies = std::min<long long>({fanout, (budget - pathSum - 1) / per, entriesLeft});
    if (copies < 1) break;
    int s = add();
    for (long long j = 0; j < copies; j++) addIngredient(s, top);
    pathSum += items[s].paths;
    entriesLeft -= static_cast<int>(copies);
    if (chance(priced)) setPrice(s, price());
    top = s;
    if (copies < fanout) break;
  }
  wanted.push_back(top);
}

void starMode(Options& options) {
  int n = static_cast<int>(options.number("names", 2, maxNames, 100));
  int fanout = static_cast<int>(options.number("fanout", 1, maxEntries, 1000));
  options.done();
  checkRoom(n + 12);
  int top = add();
  for (int i = 1; i < n; i++) {
    int s = add();
    if (!chance(missing)) setPrice(s, price());
  }
  for (int j = 0; j < fanout; j++) addIngredient(top, rnd.next(1, n - 1));
  if (chance(priced)) setPrice(top, price());
  wanted.push_back(top);
}

// The cost of an item as the problem defines it, capped: its price, lowered
// to its recipe's sum; the cap where it has neither. The cap also stands for
// a cost of 10^12 or more: obtainable() tells the two apart.
std::vector<long long> memo;

long long value(int s) {
  long long& known = memo[s];
  if (known >= 0) return known;
  const Item& item = items[s];
  long long result = item.priced ? item.price : cap;
  if (!item.recipe.empty()) {
    long long sum = 0;
    for (int t : item.recipe) sum = std::min(sum + value(t), cap);
    result = item.priced ? std::min(result, sum) : sum;
  }
  return known = result;
}

// Whether an item can be bought, or made of items that can be obtained.
std::vector<int> reach;  // -1 not known yet, else 0 or 1

bool obtainable(int s) {
  int& known = reach[s];
  if (known >= 0) return known == 1;
  const Item& item = items[s];
  bool made = !item.recipe.empty();
  for (int t : item.recipe) made = obtainable(t) && made;
  known = item.priced || made ? 1 : 0;
  return known == 1;
}

// Whether every wanted item can be obtained for a total of 10^12 or more:
// outside the contract.
bool totalTooLarge() {
  memo.assign(items.size(), -1);
  reach.assign(items.size(), -1);
  long long sum = 0;
  for (int w : wanted) {
    if (!obtainable(w)) return false;
    sum = std::min(sum + value(w), cap);
  }
  return sum == cap;
}

// Keeps the wanted items that fit below the total, then adds one wanted
// item for the rest: rest = q * 2147483647 + r, where q < 512 is paid for by
// items that double a 2147483647-priced one and r by a priced item.
void plantTotal() {
  memo.assign(items.size(), -1);
  long long sum = 0;
  std::vector<int> kept;
  for (int w : wanted) {
    long long v = value(w);
    if (v < cap && sum + v <= total) kept.push_back(w), sum += v;
  }
  long long rest = total - sum;
  const long long part = INT_MAX;
  int fill = add();
  if (rest / part > 0) {
    int doubled = add();
    setPrice(doubled, part);
    for (long long q = rest / part; q > 0; q /= 2) {
      if (q % 2 == 1) addIngredient(fill, doubled);
      if (q / 2 == 0) break;
      int next = add();
      addIngredient(next, doubled);
      addIngredient(next, doubled);
      doubled = next;
    }
    int remainder = add();
    setPrice(remainder, rest % part);
    addIngredient(fill, remainder);
  } else {
    setPrice(fill, rest);
  }
  kept.insert(kept.begin() + rnd.next(static_cast<int>(kept.size()) + 1), fill);
  wanted = kept;
  memo.assign(items.size(), -1);
  long long check = 0;
  for (int w : wanted) check = std::min(check + value(w), cap);
  ensure(check == total);
}

// fill=1: a product of copies of a new priced item, 1 + copies paths.
void fillPaths() {
  long long rest = pathBudget - pathsInAll();
  if (rest == 0) return;
  long long entries = 0;
  for (const Item& item : items) entries += static_cast<long long>(item.recipe.size());
  if (rest < 2 || rest - 1 > maxEntries - entries) {
    quitf(_fail, "fill=1 cannot add %lld paths with %lld ingredient entries left", rest, maxEntries - entries);
  }
  int product = add();
  int part = add();
  setPrice(part, price());
  for (long long j = 1; j < rest; j++) addIngredient(product, part);
}

// pad=P: P products of one shared priced item, each with 2 paths.
void padProducts(int pad) {
  checkRoom(static_cast<int>(items.size()) + pad + 1);
  int part = add();
  setPrice(part, price());
  for (int i = 0; i < pad; i++) addIngredient(add(), part);
  pathBudget += 2LL * pad;
}

// Wide mode: up to a few dozen items, every feature of the format at random.
// Names of 1 to 10 characters from a few letters (prefixes of each other and
// names that differ in case only), or from every printable character; items
// in a random order, each made only of items after it: webs with shared
// ingredients, an ingredient repeated in one recipe, or a deep chain. Prices
// are 0, 2^31 - 1, small or anything between, beside recipes or not, with
// earlier price lines that the last one overrides; items without price or
// recipe cannot be obtained, wanted or not. n = 0, m = 0 and k = 0 all turn
// up, and a sixth of the tests have the total planted just below 10^12. A
// total of 10^12 or more drops wanted items until it fits.
void wideMode() {
  low = 0;
  high = INT_MAX;
  const std::string alphabets[] = {"ab", "aAbB", "xyz"};
  if (chance(40)) {
    alphabet.clear();
    for (char c = '!'; c <= '~'; c++) alphabet += c;
  } else {
    alphabet = alphabets[rnd.next(3)];
  }
  const int lengths[] = {1, 2, 3, 10};
  nameLength = lengths[rnd.next(4)];

  bool deep = chance(20);
  int count = deep ? rnd.next(10, 60) : chance(10) ? rnd.next(0, 2) : rnd.next(3, 12);
  bool planting = chance(16);
  // Room for the items and those that plant a total.
  while (room() < 2LL * (count + 16)) nameLength++;
  for (int i = 0; i < count; i++) add();

  // Percentages of the items that get a recipe, a price, on the wanted
  // list; each is 0, for k = 0, m = 0 or n = 0, in one test of twelve.
  auto share = [&]() {
    const int percents[] = {30, 60, 90, 100};
    return chance(8) ? 0 : percents[rnd.next(4)];
  };
  int recipes = deep ? 100 : share();
  int prices = share();
  int wants = share();
  int extra = deep ? rnd.next(0, 30) : 0;  // chance of a second ingredient along a chain
  int fanout = rnd.next(1, 5);
  int repeats = rnd.next(0, 50);
  int earlierLines = rnd.next(0, 50);
  auto widePrice = [&]() -> long long {
    switch (rnd.next(8)) {
      case 0: return 0;
      case 1: return INT_MAX;
      case 2: return rnd.next(0, INT_MAX);
      default: return rnd.next(1, 20);
    }
  };

  // Item i is made of items after it, the last item first, so that the paths
  // below every ingredient are known; the paths stay within a few thousand.
  const long long budget = 3000;
  long long pathSum = 0;
  for (int i = count - 2; i >= 0; i--) {
    if (!chance(recipes)) continue;
    int c = deep ? 1 + (chance(extra) ? 1 : 0) : rnd.next(1, fanout);
    for (int j = 0; j < c; j++) {
      int t;
      if (j == 0 && deep) t = i + 1;
      else if (j > 0 && chance(repeats)) t = items[i].recipe[static_cast<size_t>(rnd.next(j))];
      else t = rnd.next(i + 1, count - 1);
      if (pathSum + items[i].paths + items[t].paths > budget) break;
      addIngredient(i, t);
    }
    if (!items[i].recipe.empty()) pathSum += items[i].paths;
  }
  for (Item& item : items) {
    if (!chance(prices)) continue;
    item.priced = true;
    item.price = widePrice();
    while (item.earlier.size() < 3 && chance(earlierLines)) item.earlier.push_back(widePrice());
  }
  for (int i = 0; i < count; i++)
    if (chance(wants)) wanted.push_back(i);
  shuffle(wanted.begin(), wanted.end());

  if (planting) {
    total = cap - 1 - (chance(50) ? 0 : rnd.next(1, 1000));
    plantTotal();
  }
  while (totalTooLarge()) wanted.erase(wanted.begin() + rnd.next(static_cast<int>(wanted.size())));
}

void print() {
  // Every item named anywhere, and the names the validator counts.
  std::vector<bool> named(items.size());
  for (int w : wanted) named[w] = true;
  std::vector<int> products, prices;
  // Lines printed so far per item, and whether one of them is a cheaper
  // line of reprice=, just before the item's own.
  std::vector<size_t> printed(items.size());
  std::vector<bool> cheaper(items.size());
  long long entries = 0;
  for (int s = 0; s < static_cast<int>(items.size()); s++) {
    const Item& item = items[s];
    if (!item.recipe.empty()) products.push_back(s), named[s] = true;
    for (int t : item.recipe) named[t] = true;
    entries += static_cast<long long>(item.recipe.size());
    if (item.priced) {
      named[s] = true;
      prices.push_back(s);
      prices.insert(prices.end(), item.earlier.size(), s);
      if (item.price > low && chance(reprice)) prices.push_back(s), cheaper[s] = true;
    }
  }
  if (priceLines > 0) {
    if (prices.empty() || priceLines < static_cast<int>(prices.size())) {
      quitf(_fail, "prices=%d: the items have %d price lines of their own", priceLines, static_cast<int>(prices.size()));
    }
    std::vector<int> own = prices;
    while (static_cast<int>(prices.size()) < priceLines) {
      int s = own[static_cast<size_t>(rnd.next(static_cast<int>(own.size())))];
      items[s].earlier.push_back(rnd.next(low, high));
      prices.push_back(s);
    }
  }
  long long names = static_cast<long long>(std::count(named.begin(), named.end(), true));
  if (names > maxNames) quitf(_fail, "the test has %lld names, more than %d", names, maxNames);
  if (static_cast<int>(prices.size()) > maxPrices) quitf(_fail, "the test has more than %d price lines", maxPrices);
  if (entries > maxEntries) quitf(_fail, "the test has %lld ingredient entries, more than %d", entries, maxEntries);
  if (pathsInAll() > pathBudget) quitf(_fail, "the test has %lld paths, more than paths=%lld", pathsInAll(), pathBudget);
  if (totalTooLarge()) quitf(_fail, "every wanted item can be obtained, for a total of 10^12 or more");

  shuffle(prices.begin(), prices.end());
  shuffle(products.begin(), products.end());
  std::string out = std::to_string(wanted.size()) + "\n";
  for (size_t i = 0; i < wanted.size(); i++) out += (i ? " " : "") + items[wanted[i]].name;
  if (!wanted.empty()) out += "\n";
  out += std::to_string(prices.size()) + "\n";
  // An item's earlier lines come first, then the cheaper one, then its own.
  for (int s : prices) {
    const Item& item = items[s];
    size_t at = printed[s]++;
    long long shown = at < item.earlier.size()                               ? item.earlier[at]
                      : at == item.earlier.size() && cheaper[s] ? rnd.next(low, item.price - 1)
                                                                            : item.price;
    out += item.name + " " + std::to_string(shown) + "\n";
  }
  out += std::to_string(products.size()) + "\n";
  for (int s : products) {
    const Item& item = items[s];
    out += std::to_string(item.recipe.size()) + " " + item.name;
    for (int t : item.recipe) out += " " + items[t].name;
    out += "\n";
  }
  std::fputs(out.c_str(), stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice("mode", {"random", "chain", "doubling", "star", "wide"}, "random");
  if (mode == "wide") {
    options.done();
    pathBudget = maxPaths;
    wideMode();
    print();
    return 0;
  }
  nameLength = static_cast<int>(options.number("len", 1, 10, 6));
  low = options.number("low", 0, INT_MAX, 0);
  high = options.number("high", 0, INT_MAX, 1000);
  if (low > high) quitf(_fail, "low=%lld is above high=%lld", low, high);
  missing = percent(options, "missing", 0);
  priced = percent(options, "priced", 0);
  reprice = percent(options, "reprice", 0);
  priceLines = static_cast<int>(options.number("prices", 1, maxPrices, 0));
  long long planted = options.number("total", 0, cap - 1, -1);
  plant = percent(options, "plant", 100);
  pathBudget = options.number("paths", 1, maxPaths, maxPaths);
  bool fill = options.number("fill", 0, 1, 0) == 1;
  int pad = static_cast<int>(options.number("pad", 0, maxNames - 1, 0));
  if (2LL * pad >= pathBudget) quitf(_fail, "pad=%d leaves no paths of paths=%lld", pad, pathBudget);
  pathBudget -= 2LL * pad;
  if (planted >= 0 && chance(plant)) total = planted;

  if (mode == "random") randomMode(options);
  if (mode == "chain") chainMode(options);
  if (mode == "doubling") doublingMode(options);
  if (mode == "star") starMode(options);

  if (total >= 0) plantTotal();
  if (fill) fillPaths();
  if (pad > 0) padProducts(pad);
  print();
}
