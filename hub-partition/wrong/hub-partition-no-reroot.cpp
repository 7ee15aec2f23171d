// Mistake: never re-roots the tree, so a root whose children all became centres is left as a group of one.
// Otherwise the deepest-first method: on a depth-first spanning tree, the
// deepest remaining vertex's parent becomes a centre with all of its
// remaining children.
#include <cstdio>
#include <iostream>
#include <set>
#include <utility>
#include <vector>

std::vector<std::vector<int>> E, T;
std::vector<int> used, p, h;

void tree(int v) {
  used[v] = 1;
  for (int u : E[v]) {
    if (used[u] == 0) {
      T[v].push_back(u);
      T[u].push_back(v);
      tree(u);
    }
  }
}

void dfs(int v, int par) {
  h[v] = par == -1 ? 0 : h[par] + 1;
  p[v] = par;
  for (int u : T[v]) {
    if (u != par && h[u] != -1) dfs(u, v);
  }
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  int n, m;
  std::cin >> n >> m;
  if (n == 1) {
    puts("-1");
    return 0;
  }
  E.resize(n);
  T.resize(n);
  for (int i = 0; i < m; i++) {
    int a, b;
    std::cin >> a >> b;
    E[a - 1].push_back(b - 1);
    E[b - 1].push_back(a - 1);
  }

  used.assign(n, 0);
  p.assign(n, -1);
  tree(0);

  int root = 0;
  for (int i = 0; i < n; i++) {
    if (T[i].size() >= 2) root = i;
  }

  h.assign(n, 0);
  dfs(root, -1);
  std::set<std::pair<int, int>> byDepth;
  for (int i = 0; i < n; i++) byDepth.insert({h[i], i});

  std::vector<std::pair<int, std::vector<int>>> hubs;
  while (!byDepth.empty()) {
    int v = byDepth.rbegin()->second;
    int t = p[v];
    if (t == -1) t = v;  // the root is all that is left

    byDepth.erase({h[t], t});
    h[t] = -1;
    hubs.push_back({t, {}});
    for (int u : T[t]) {
      if (u == p[t] || h[u] == -1) continue;
      hubs.back().second.push_back(u);
      byDepth.erase({h[u], u});
      h[u] = -1;
    }
  }

  std::cout << hubs.size() << "\n";
  for (const auto& [centre, members] : hubs) {
    std::cout << members.size() + 1 << "\n";
    std::cout << centre + 1 << " ";
    for (int u : members) std::cout << u + 1 << " ";
    std::cout << "\n";
  }
  return 0;
}
