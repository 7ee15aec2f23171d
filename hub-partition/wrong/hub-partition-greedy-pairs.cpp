// Mistake: a left-over vertex joins the group of any grouped neighbour, even when that neighbour is not its centre.
// Pairs up the ends of the edges in input order (a maximal matching), so
// every vertex left over has a grouped neighbour, and adds it to that
// neighbour's group. Right only when the neighbour is the group's centre.
#include <cstdio>
#include <iostream>
#include <vector>

std::vector<std::vector<int>> E;
std::vector<int> group;                 // group of each vertex, -1 while free
std::vector<std::vector<int>> members;  // per group: the centre first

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
  group.assign(n, -1);
  for (int i = 0; i < m; i++) {
    int a, b;
    std::cin >> a >> b;
    a--;
    b--;
    E[a].push_back(b);
    E[b].push_back(a);
    if (group[a] == -1 && group[b] == -1) {
      group[a] = group[b] = static_cast<int>(members.size());
      members.push_back({a, b});
    }
  }

  for (int v = 0; v < n; v++) {
    if (group[v] != -1) continue;
    int g = group[E[v][0]];
    group[v] = g;
    members[g].push_back(v);
  }

  std::cout << members.size() << "\n";
  for (const auto& list : members) {
    std::cout << list.size() << "\n";
    for (int u : list) std::cout << u + 1 << " ";
    std::cout << "\n";
  }
  return 0;
}
