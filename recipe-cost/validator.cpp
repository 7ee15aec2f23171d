// Validator of the recipe cost tests. The canonical layout:
//
//   n                      0 <= n, the number of wanted names
//   w1 w2 ... wn           the wanted names, pairwise distinct, on one line;
//                          for n = 0 this line is left out, so the next line is m
//   m                      0 <= m <= MAX_PRICES price lines, then one
//                          "name price" per line, 0 <= price <= INT_MAX
//   k                      0 <= k recipe lines, then one "c product i1 ... ic"
//                          per line, c >= 1, no product on two lines
//
// Checked besides: names as runs of 1 to MAX_NAME_LENGTH printable non-blank
// characters, at most MAX_NAMES distinct names, at most MAX_ENTRIES ingredient
// entries, no item that is an ingredient of itself through a chain of recipe
// lines, at most MAX_PATHS evaluations of the reference, and, when every
// wanted item can be obtained, a least total of at most MAX_TOTAL.
//
// On these tests the reference (recipes joined per product, costs capped at
// 10^12) and the relaxation passes (each recipe line an alternative, costs
// capped at 10^18) read the problem alike: one line per product leaves
// nothing to join, c >= 1 leaves no empty recipe, distinct wanted names leave
// nothing counted twice, and a total below 10^12 keeps both caps out of
// sight, so -1 means exactly that some wanted item cannot be obtained.
#include "validator.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

// Bounds that keep both accepted methods within a quarter of the 2 s time
// limit, with room for a slow or busy judge.
//
// Distinct names in the whole test. The relaxation passes make one pass per
// name (plus one) over every recipe line and ingredient, so their time grows
// as names x (names + lines + entries): up to 0.2 s at these bounds, 0.5 to
// 1 s at 10000 names, about a minute at 100000. As every product has one
// recipe line of at least one ingredient and the recipes have no cycle, some
// name is no product: k < MAX_NAMES follows, and n <= MAX_NAMES too.
const validator::Bound MAX_NAMES{"MAX_NAMES", 5000};
// Price lines; a name may have several, the last one counts.
const validator::Bound MAX_PRICES{"MAX_PRICES", 10000};
// Ingredient entries over all recipe lines, repeats counted: the other factor
// of the passes' time.
const validator::Bound MAX_ENTRIES{"MAX_ENTRIES", 20000};
// The reference keeps no results: it evaluates every product's recipe in
// full, and again wherever the product is an ingredient. Its number of
// evaluations is the number of paths that start at a product and follow
// ingredient entries downwards, summed over the products: 1000000 take it up
// to 0.3 s, as every evaluation looks names up in tables of up to 5000 names.
// A single chain of recipes of n items has 2 + 3 + ... + n paths, so the
// deepest chain, and the deepest recursion, within the bound has 1413 items.
const validator::Bound MAX_PATHS{"MAX_PATHS", 1000000};
// Long names make every table lookup slower; ten characters are plenty.
const validator::Bound MAX_NAME_LENGTH{"MAX_NAME_LENGTH", 10};
// The reference reports a total of 10^12 or more as -1, the passes print it:
// when every wanted item can be obtained, the least total stays below.
const validator::Bound MAX_TOTAL{"MAX_TOTAL", 1000000000000LL - 1};

validator::Input in;
std::map<std::string, int> id;  // every distinct name, numbered from 0

// Where an ingredient stands, for the message about a cycle through it.
struct edge {
  int to;
  validator::Input::Place at;
};
std::vector<std::vector<edge>> ingredients;   // of a product's one recipe line
std::vector<validator::Input::Place> madeAt;  // a product's name in its recipe line
std::vector<bool> priced;
std::vector<long long> price;  // the last price of a priced name
int entries;                   // ingredient entries so far

// A name: a run of 1 to MAX_NAME_LENGTH printable characters other than the blank.
std::string name(const std::string& what) {
  std::string s = in.token(what);
  if (s.size() > static_cast<size_t>(MAX_NAME_LENGTH.value)) {
    in.fail(what + " has more than " + std::to_string(MAX_NAME_LENGTH.value) + " characters");
  }
  validator::noteUpper(MAX_NAME_LENGTH, static_cast<long long>(s.size()));
  for (char c : s) {
    if (c < 33 || c > 126) in.fail(what + " holds a character that is not printable");
  }
  return s;
}

// The number of a name, given out at its first occurrence.
int number(const std::string& s) {
  auto known = id.find(s);
  if (known != id.end()) return known->second;
  int next = static_cast<int>(id.size());
  if (next == MAX_NAMES) in.fail("more than " + std::to_string(MAX_NAMES.value) + " distinct names");
  id[s] = next;
  ingredients.emplace_back();
  madeAt.emplace_back();
  priced.push_back(false);
  price.push_back(0);
  return next;
}

std::string nameOf(int v) {
  auto where = std::find_if(id.begin(), id.end(), [&](const auto& entry) { return entry.second == v; });
  return where->first;
}

// Colours of the cycle search: 0 not reached, 1 on the current path, 2 done.
std::vector<int> color;
// Paths from an item downwards along ingredient entries, the item alone
// included; set when the search is done with the item, and held at
// MAX_PATHS + 1 once past the bound, so that the sums cannot overflow.
std::vector<long long> paths;
// Whether an item can be obtained, and then its least cost. Within the
// paths bound a cost is at most MAX_PATHS * INT_MAX, about 2 * 10^15; sums
// are held at costCap all the same, so that they cannot overflow.
const long long costCap = LLONG_MAX / 2;
std::vector<bool> obtainable;
std::vector<long long> cost;

// Called when the search is done with u, and so with all its ingredients.
void finish(int u) {
  long long sum = 1;
  for (const edge& e : ingredients[u]) sum = std::min(sum + paths[e.to], MAX_PATHS + 1);
  paths[u] = sum;

  bool made = !ingredients[u].empty();
  long long recipe = 0;
  for (const edge& e : ingredients[u]) {
    made = made && obtainable[e.to];
    recipe = std::min(recipe + cost[e.to], costCap);
  }
  obtainable[u] = priced[u] || made;
  if (priced[u] && made) cost[u] = std::min(price[u], recipe);
  else cost[u] = priced[u] ? price[u] : recipe;
}

// Depth-first search without recursion: a chain of recipes can be as long as
// the test. Returns only if nothing reached from v leads back onto the path.
void dfs(int v) {
  std::vector<std::pair<int, size_t>> path{{v, 0}};
  color[v] = 1;
  while (!path.empty()) {
    auto& [u, next] = path.back();
    if (next == ingredients[u].size()) {
      color[u] = 2;
      finish(u);
      path.pop_back();
      continue;
    }
    const edge& e = ingredients[u][next++];
    if (color[e.to] == 1) {
      validator::Input::failAt(e.at.line, e.at.token,
                               "the recipes form a cycle: \"" + nameOf(e.to) + "\" is an ingredient of itself");
    }
    if (color[e.to] == 0) {
      color[e.to] = 1;
      path.push_back({e.to, 0});
    }
  }
}

int main() {
  validator::Input::Place atN = in.place();
  int n = static_cast<int>(in.integer("n", 0, MAX_NAMES));
  in.eoln();
  std::vector<int> wanted;
  if (n > 0) {
    for (int i = 0; i < n; i++) {
      if (i > 0) in.space();
      std::string s = name("a wanted name");
      if (id.count(s)) {
        in.fail("the wanted name \"" + s + "\" occurs twice, first as wanted name " + std::to_string(id[s] + 1));
      }
      wanted.push_back(number(s));
    }
    in.eoln();
  }

  int m = static_cast<int>(in.integer("m", 0, MAX_PRICES));
  in.eoln();
  for (int i = 0; i < m; i++) {
    int s = number(name("a priced name"));
    in.space();
    price[s] = in.integer("the price", 0, validator::intMax);
    priced[s] = true;
    in.eoln();
  }

  // Fewer recipe lines than names, as some name is no product (see MAX_NAMES).
  int k = static_cast<int>(in.integer("k", 0, MAX_NAMES - 1));
  in.eoln();
  for (int i = 0; i < k; i++) {
    int c = static_cast<int>(in.integer("c", 1, MAX_ENTRIES));
    in.space();
    validator::Input::Place productAt = in.place();
    std::string productName = name("the product");
    int product = number(productName);
    if (!ingredients[product].empty()) {
      in.fail("\"" + productName + "\" is the product of a second recipe line (the first is on line " +
              std::to_string(madeAt[product].line) + ")");
    }
    madeAt[product] = productAt;
    for (int j = 0; j < c; j++) {
      in.space();
      validator::Input::Place at = in.place();
      if (++entries > MAX_ENTRIES) {
        in.fail("more than " + std::to_string(MAX_ENTRIES.value) + " ingredient entries in all recipe lines");
      }
      int t = number(name("an ingredient"));
      ingredients[product].push_back({t, at});
    }
    in.eoln();
  }
  in.eof();
  validator::noteUpper(MAX_NAMES, static_cast<long long>(id.size()));
  validator::noteUpper(MAX_ENTRIES, entries);

  size_t count = ingredients.size();
  color.assign(count, 0);
  paths.assign(count, 0);
  obtainable.assign(count, false);
  cost.assign(count, 0);
  for (int v = 0; v < static_cast<int>(count); v++) {
    if (color[v] == 0) dfs(v);
  }

  // The message names the product with the most paths, at its recipe line.
  long long total = 0;
  int most = -1;
  for (int v = 0; v < static_cast<int>(count); v++) {
    if (ingredients[v].empty()) continue;
    total = std::min(total + paths[v], MAX_PATHS + 1);
    if (most < 0 || paths[v] > paths[most]) most = v;
  }
  if (total > MAX_PATHS) {
    validator::Input::failAt(madeAt[most].line, madeAt[most].token,
                             "the recipes have more than " + std::to_string(MAX_PATHS.value) +
                                 " paths from a product down its ingredients");
  }
  validator::noteUpper(MAX_PATHS, total);

  // The least total matters only when every wanted item can be obtained;
  // the message stands at n, as it is about the whole wanted list.
  if (std::all_of(wanted.begin(), wanted.end(), [](int w) { return obtainable[w]; })) {
    long long least = 0;
    for (int w : wanted) least = std::min(least + cost[w], costCap);
    if (least > MAX_TOTAL) {
      validator::Input::failAt(atN.line, atN.token,
                               "the n = " + std::to_string(n) + " wanted items can all be obtained, for a least total of " +
                                   std::to_string(least) + ", more than " + std::to_string(MAX_TOTAL.value));
    }
    validator::noteUpper(MAX_TOTAL, least);
  }
  return validator::valid();
}
