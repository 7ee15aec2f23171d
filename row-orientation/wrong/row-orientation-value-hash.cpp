// Mistake: one std::unordered_map from every value of the table to its places, so values that all fall into one bucket make each lookup walk the whole table's values (quadratic).
// Otherwise correct: the places of a value are grouped by mirrored pair of
// columns; more than two in a pair (a middle value counts twice) is "No",
// two in one column force opposite orientations, two in mirrored columns
// equal ones. The constraints are two-coloured, lowest row of a group kept.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <unordered_map>
#include <utility>
#include <vector>

int n, m;
std::unordered_map<int, std::vector<std::pair<int, int>>> places;  // value -> (row, column), row by row
std::vector<std::vector<std::pair<int, int>>> g;                   // (row, parity 1 opposite / 0 equal)
std::vector<int> used, c;

void no() {
  std::cout << "No\n";
  std::exit(0);
}

int pairOf(int col) { return std::min(col, m - 1 - col); }

// The places of one value in one mirrored pair of columns.
void judge(const std::vector<std::pair<int, int>>& run) {
  if (run.size() > 2) no();
  if (run.size() == 1) return;
  auto [r1, c1] = run[0];
  auto [r2, c2] = run[1];
  // Two places in the middle column of an odd m: the same column whatever happens.
  if (c1 == c2 && c1 == m - 1 - c1) no();
  if (r1 == r2) return;  // one row at both ends: it goes with itself
  int parity = c1 == c2 ? 1 : 0;
  g[r1].push_back({r2, parity});
  g[r2].push_back({r1, parity});
}

void constraints(std::vector<std::pair<int, int>>& at) {
  std::stable_sort(at.begin(), at.end(),
                   [](std::pair<int, int> a, std::pair<int, int> b) { return pairOf(a.second) < pairOf(b.second); });
  size_t from = 0;
  for (size_t i = 1; i <= at.size(); i++) {
    if (i < at.size() && pairOf(at[i].second) == pairOf(at[from].second)) continue;
    judge(std::vector<std::pair<int, int>>(at.begin() + from, at.begin() + i));
    from = i;
  }
}

void color(int v, int b) {
  used[v] = 1;
  c[v] = b;
  for (auto [u, parity] : g[v]) {
    if (!used[u]) color(u, b ^ parity);
    else if (c[u] != (b ^ parity)) no();
  }
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cin >> n >> m;
  for (int r = 0; r < n; r++)
    for (int col = 0; col < m; col++) {
      int x;
      std::cin >> x;
      places[x].push_back({r, col});
    }

  g.assign(n, {});
  for (auto& [value, at] : places) constraints(at);

  used.assign(n, 0);
  c.assign(n, 0);
  for (int r = 0; r < n; r++)
    if (!used[r]) color(r, 0);

  std::vector<int> result;
  for (int r = 0; r < n; r++)
    if (c[r]) result.push_back(r + 1);
  std::cout << "Yes\n" << result.size() << "\n";
  for (int r : result) std::cout << r << " ";
  std::cout << "\n";
  return 0;
}
