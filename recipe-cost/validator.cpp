// Validator of the recipe cost tests. The canonical layout:
//
//   n                      0 <= n <= 5000
//   w1 w2 ... wn           the wanted names on one line; for n = 0 this line
//                          is left out, so the next line is m
//   m                      price lines (at most 10000), then one "name price"
//                          per line
//   k                      recipe lines (at most 10000), then one
//                          "c product i1 ... ic" per line
//
// Checked: the counts (m, k and c are signed 32-bit; zero or less means an
// empty section or a recipe line of c and product alone), names as runs of 1
// to 10 printable non-blank characters, prices in the signed 32-bit range, no
// item that is an ingredient of itself through a chain of recipe lines, and
// the size bounds below.
//
// Not checked: that the least total stays below 10^12. Reaching that cap is a
// defined outcome, not a malformed test: the cost is reported as unobtainable
// (-1). Telling it apart would mean computing the answer, which is the
// solutions' job; the judge's comparison of solutions shows such a test.
#include "validator.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

// Bounds that keep both accepted methods within a quarter of the 2 s time
// limit, with room for a slow or busy judge.
//
// At most 5000 names, with every wanted occurrence counted apart. The
// relaxation passes make one pass per name (plus one) over every recipe line
// and ingredient, so their time grows as names x (names + lines + entries):
// up to 0.2 s at these bounds, 0.5 to 1 s at 10000 names, about a minute at
// 100000.
const int MAX_NAMES = 5000;
// Price lines and recipe lines, each section; also bounds the test's size.
const int MAX_LINES = 10000;
// Ingredient entries over all recipe lines, repeats counted: the other factor
// of the passes' time.
const int MAX_ENTRIES = 20000;
// The reference keeps no results: it evaluates every product's recipe in
// full, and again wherever the product is an ingredient. Its number of
// evaluations is the number of paths that start at a product and follow
// ingredient entries downwards, summed over the products: 1000000 take it up
// to 0.3 s, as every evaluation looks names up in tables of up to 5000 names.
// A single chain of recipes of n items has 2 + 3 + ... + n paths, so the
// deepest chain, and the deepest recursion, within the bound has 1413 items.
const long long MAX_PATHS = 1000000;
// Long names make every table lookup slower; ten characters are plenty.
const size_t MAX_NAME_LENGTH = 10;

validator::Input in;
std::map<std::string, int> id;      // every distinct name, numbered from 0
int names;                          // names so far, each wanted occurrence apart

// Where an ingredient stands, for the message about a cycle through it.
struct edge {
  int to;
  validator::Input::Place at;
};
std::vector<std::vector<edge>> ingredients;  // joined over all lines of a product
std::vector<validator::Input::Place> madeAt;  // a product's name in its first recipe line
int entries;                                  // ingredient entries so far

// A name: a run of 1 to MAX_NAME_LENGTH printable characters other than the blank.
std::string name(const std::string& what) {
  std::string s = in.token(what);
  if (s.size() > MAX_NAME_LENGTH) {
    in.fail(what + " has more than " + std::to_string(MAX_NAME_LENGTH) + " characters");
  }
  for (char c : s) {
    if (c < 33 || c > 126) in.fail(what + " holds a character that is not printable");
  }
  return s;
}

int number(const std::string& s) {
  auto known = id.find(s);
  if (known != id.end()) return known->second;
  int next = static_cast<int>(id.size());
  id[s] = next;
  ingredients.emplace_back();
  madeAt.emplace_back();
  return next;
}

// A name of a price or recipe line counts once, and not at all when wanted.
int seen(const std::string& s) {
  if (id.count(s) == 0 && ++names > MAX_NAMES) {
    in.fail("more than " + std::to_string(MAX_NAMES) + " names (each wanted occurrence counted apart)");
  }
  return number(s);
}

// Colours of the cycle search: 0 not reached, 1 on the current path, 2 done.
std::vector<int> color;
// Paths from an item downwards along ingredient entries, the item alone
// included; set when the search is done with the item, and held at
// MAX_PATHS + 1 once past the bound, so that the sums cannot overflow.
std::vector<long long> paths;

void countPaths(int u) {
  long long sum = 1;
  for (const edge& e : ingredients[u]) sum = std::min(sum + paths[e.to], MAX_PATHS + 1);
  paths[u] = sum;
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
      countPaths(u);
      path.pop_back();
      continue;
    }
    const edge& e = ingredients[u][next++];
    if (color[e.to] == 1) {
      auto where = std::find_if(id.begin(), id.end(), [&](const auto& entry) { return entry.second == e.to; });
      validator::Input::failAt(e.at.line, e.at.token,
                               "the recipes form a cycle: \"" + where->first + "\" is an ingredient of itself");
    }
    if (color[e.to] == 0) {
      color[e.to] = 1;
      path.push_back({e.to, 0});
    }
  }
}

int main() {
  int n = static_cast<int>(in.integer("n", 0, MAX_NAMES));
  in.eoln();
  names = n;
  if (n > 0) {
    for (int i = 0; i < n; i++) {
      if (i > 0) in.space();
      std::string s = name("a wanted name");
      number(s);
    }
    in.eoln();
  }

  int m = static_cast<int>(in.integer("m", INT_MIN, MAX_LINES));
  in.eoln();
  for (int i = 0; i < m; i++) {
    seen(name("a priced name"));
    in.space();
    in.integer("the price", INT_MIN, INT_MAX);
    in.eoln();
  }

  int k = static_cast<int>(in.integer("k", INT_MIN, MAX_LINES));
  in.eoln();
  for (int i = 0; i < k; i++) {
    int c = static_cast<int>(in.integer("c", INT_MIN, MAX_ENTRIES));
    in.space();
    validator::Input::Place productAt = in.place();
    int product = seen(name("the product"));
    if (c > 0 && ingredients[product].empty()) madeAt[product] = productAt;
    for (int j = 0; j < c; j++) {
      in.space();
      validator::Input::Place at = in.place();
      if (++entries > MAX_ENTRIES) {
        in.fail("more than " + std::to_string(MAX_ENTRIES) + " ingredient entries in all recipe lines");
      }
      int t = seen(name("an ingredient"));
      ingredients[product].push_back({t, at});
    }
    in.eoln();
  }
  in.eof();

  color.assign(ingredients.size(), 0);
  paths.assign(ingredients.size(), 0);
  for (int v = 0; v < static_cast<int>(ingredients.size()); v++) {
    if (color[v] == 0) dfs(v);
  }

  // The message names the product with the most paths, at its first recipe line.
  long long total = 0;
  int most = -1;
  for (int v = 0; v < static_cast<int>(ingredients.size()); v++) {
    if (ingredients[v].empty()) continue;
    total = std::min(total + paths[v], MAX_PATHS + 1);
    if (most < 0 || paths[v] > paths[most]) most = v;
  }
  if (total > MAX_PATHS) {
    validator::Input::failAt(madeAt[most].line, madeAt[most].token,
                             "the recipes have more than " + std::to_string(MAX_PATHS) +
                                 " paths from a product down its ingredients");
  }
  return validator::valid();
}
