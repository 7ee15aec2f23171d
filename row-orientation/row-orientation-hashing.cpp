// Row orientation, second accepted solution: the same parity constraints as
// the reference (equal columns force opposite orientations, mirrored columns
// equal ones, three occurrences in a mirrored pair of columns are hopeless),
// found with hash containers and checked while colouring. The reversed rows
// are printed in the order of a hash set. A "No" ends the process where it
// is found; std::exit flushes the pending output on its way out.
#include <cstdlib>
#include <iostream>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

int used[1003];  // 1 once color has reached the row
int c[1003];     // orientation of the row: 0 keep, 1 reverse
std::vector<std::vector<std::pair<int, int>>> g;  // (row, parity 1 opposite / 0 equal), both ways
std::unordered_set<int> ind;  // rows given orientation 1, in the order color reaches them

void color(int v, int b) {
  c[v] = b;
  used[v] = 1;
  if (b == 1) ind.insert(v);
  for (const auto& [u, parity] : g[v]) {
    if (!used[u]) color(u, b ^ parity);
    else if (c[u] != (b ^ parity)) {
      std::cout << "No";
      std::exit(0);
    }
  }
}

void solve() {
  int n, m;
  std::cin >> n >> m;
  std::vector<std::vector<int>> rows(n);
  for (auto& row : rows) {
    row.resize(m);
    for (int j = 0; j < m; j++) std::cin >> row[j];
  }

  // A value may occur at most twice in a mirrored pair of columns. Each pair
  // is counted from both of its columns, with the same outcome; a middle
  // column counts every row twice, so two equal middle values reach 4.
  for (int j = 0; j < m; j++) {
    std::unordered_multiset<int> pairValues;
    for (int i = 0; i < n; i++) {
      pairValues.insert(rows[i][j]);
      pairValues.insert(rows[i][m - 1 - j]);
      if (pairValues.count(rows[i][j]) > 2) {
        std::cout << "No";
        std::exit(0);
      }
      if (pairValues.count(rows[i][m - 1 - j]) > 2) {
        std::cout << "No";
        std::exit(0);
      }
    }
  }

  // Every value is now in at most two places of a pair, so a hit in
  // lastPlace is its only other occurrence: same column means opposite
  // orientations, the mirrored column equal ones. Both positions of a row
  // are looked up before either is recorded, so a row never meets itself.
  g.resize(n);
  for (int j = 0; j <= m - 1 - j; j++) {
    std::unordered_map<int, std::pair<int, int>> lastPlace;
    for (int i = 0; i < n; i++) {
      for (int q : {j, m - 1 - j}) {
        auto found = lastPlace.find(rows[i][q]);
        if (found == lastPlace.end()) continue;
        auto [r, p] = found->second;
        int parity = p == q ? 1 : 0;
        g[i].push_back({r, parity});
        g[r].push_back({i, parity});
      }
      lastPlace[rows[i][j]] = {i, j};
      lastPlace[rows[i][m - 1 - j]] = {i, m - 1 - j};
    }
  }

  for (int i = 0; i < n; i++)
    if (!used[i]) color(i, 0);

  std::cout << "Yes" << std::endl;
  std::cout << ind.size() << std::endl;
  for (int x : ind) std::cout << x + 1 << " ";
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cout.tie(nullptr);
  solve();
  return 0;
}
