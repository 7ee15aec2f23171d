// Mistake: counts the vertices left in every subtree and takes each group off all its ancestors, a walk up to the root per group: quadratic on deep trees.
// Otherwise the deepest-first method of the reference: a child of the root is
// used up when its subtree's count reaches 0, the same moment the reference's
// counter of the root's children sees.
#include <cassert>
#include <cstdio>
#include <iostream>
#include <set>
#include <utility>
#include <vector>

std::vector<std::vector<int>> E, T;  // graph and spanning tree adjacency
std::vector<int> used, p, h;         // visited by tree; parent; depth, -1 once grouped
std::vector<int> cnt;                // vertices not yet grouped in the subtree

// Depth-first spanning tree over E. A vertex reached from another gets that
// vertex first in its tree list, then the vertices it reaches, in order.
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

// Depths, parents and subtree sizes below v, hanging from par (-1 for the
// root); grouped vertices are cut out of the tree and not entered.
void dfs(int v, int par) {
  h[v] = par == -1 ? 0 : h[par] + 1;
  p[v] = par;
  cnt[v] = 1;
  for (int u : T[v]) {
    if (u != par && h[u] != -1) {
      dfs(u, v);
      cnt[v] += cnt[u];
    }
  }
}

// A group of `size` vertices, centred at t, leaves the tree: t's subtree and
// those of all its ancestors lose them. Returns the vertex below the root on
// the way up (t itself when t is a child of the root), or -1 when t is the
// root. The walk is as long as t is deep.
int cut(int t, int size) {
  int below = -1;
  for (int x = t; x != -1; x = p[x]) {
    cnt[x] -= size;
    if (p[x] != -1) below = x;
  }
  return below;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  int n, m;
  std::cin >> n >> m;
  E.resize(n);
  T.resize(n);
  for (int i = 0; i < m; i++) {
    int a, b;
    std::cin >> a >> b;
    E[a - 1].push_back(b - 1);
    E[b - 1].push_back(a - 1);
  }

  // Vertex 1 only seeds the spanning tree; the tree is rooted again below.
  used.assign(n, 0);
  p.assign(n, -1);
  tree(0);

  // Root at a vertex with at least two tree neighbours, so that it starts
  // with two children; only paths of one or two vertices have none.
  int root = -1;
  for (int i = 0; i < n; i++) {
    if (T[i].size() >= 2) root = i;
  }
  if (root == -1) {
    assert(n <= 2);
    root = 0;
  }

  h.assign(n, 0);
  cnt.assign(n, 0);
  dfs(root, -1);
  std::set<std::pair<int, int>> byDepth;
  for (int i = 0; i < n; i++) byDepth.insert({h[i], i});
  int rootChildren = static_cast<int>(T[root].size());

  std::vector<std::pair<int, std::vector<int>>> hubs;
  while (byDepth.size() >= 2) {
    // The deepest vertex's parent has only leaves left below it: it leaves
    // as a centre with all of them, and the rest of the tree stays connected.
    int v = byDepth.rbegin()->second;
    int t = p[v];
    assert(t != -1);

    assert(h[t] != -1);
    byDepth.erase({h[t], t});
    h[t] = -1;
    hubs.push_back({t, {}});
    for (int u : T[t]) {
      if (u == p[t] || h[u] == -1) continue;
      hubs.back().second.push_back(u);
      byDepth.erase({h[u], u});
      h[u] = -1;
    }

    // A child of the root is used up when nothing is left in its subtree.
    int below = cut(t, static_cast<int>(hubs.back().second.size()) + 1);
    if (below != -1 && p[below] == root && cnt[below] == 0) rootChildren--;

    // A root with one child left would stay behind alone once that child's
    // subtree is gone. Hang the tree from that child instead: the old root
    // is then a leaf that can only leave as the new root's member. This
    // happens once; rootChildren only decreases from 0 afterwards.
    if (rootChildren == 1) {
      // The loop runs over the old root's list even after root changes.
      for (int u : T[root]) {
        if (h[u] == -1) continue;
        dfs(u, -1);
        byDepth.clear();
        for (int i = 0; i < n; i++) {
          if (h[i] != -1) byDepth.insert({h[i], i});
        }
        root = u;
      }
      rootChildren = 0;
    }
  }

  if (byDepth.size() == 1) {
    assert(n == 1);
    puts("-1");
    return 0;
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
