// Validator of the recipe cost tests. The canonical layout:
//
//   n                      0 <= n <= 100000
//   w1 w2 ... wn           the wanted names on one line; for n = 0 this line
//                          is left out, so the next line is m
//   m                      price lines, then one "name price" per line
//   k                      recipe lines, then one "c product i1 ... ic" per line
//
// Checked: the counts (m, k and c are signed 32-bit; zero or less means an
// empty section or a recipe line of c and product alone), names as runs of
// printable non-blank characters, prices in the signed 32-bit range, at most
// 100000 names with every wanted occurrence counted apart, and no item that is
// an ingredient of itself through a chain of recipe lines.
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

const int MAX_NAMES = 100000;

validator::Input in;
std::map<std::string, int> id;      // every distinct name, numbered from 0
int names;                          // names so far, each wanted occurrence apart

// Where an ingredient stands, for the message about a cycle through it.
struct edge {
  int to;
  validator::Input::Place at;
};
std::vector<std::vector<edge>> ingredients;  // joined over all lines of a product

// A name: a non-empty run of printable characters other than the blank.
std::string name(const std::string& what) {
  std::string s = in.token(what);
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

// Depth-first search without recursion: a chain of recipes can be as long as
// the test. Returns only if nothing reached from v leads back onto the path.
void dfs(int v) {
  std::vector<std::pair<int, size_t>> path{{v, 0}};
  color[v] = 1;
  while (!path.empty()) {
    auto& [u, next] = path.back();
    if (next == ingredients[u].size()) {
      color[u] = 2;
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

  int m = static_cast<int>(in.integer("m", INT_MIN, INT_MAX));
  in.eoln();
  for (int i = 0; i < m; i++) {
    seen(name("a priced name"));
    in.space();
    in.integer("the price", INT_MIN, INT_MAX);
    in.eoln();
  }

  int k = static_cast<int>(in.integer("k", INT_MIN, INT_MAX));
  in.eoln();
  for (int i = 0; i < k; i++) {
    int c = static_cast<int>(in.integer("c", INT_MIN, INT_MAX));
    in.space();
    int product = seen(name("the product"));
    for (int j = 0; j < c; j++) {
      in.space();
      validator::Input::Place at = in.place();
      int t = seen(name("an ingredient"));
      ingredients[product].push_back({t, at});
    }
    in.eoln();
  }
  in.eof();

  color.assign(ingredients.size(), 0);
  for (int v = 0; v < static_cast<int>(ingredients.size()); v++) {
    if (color[v] == 0) dfs(v);
  }
  return 0;
}
