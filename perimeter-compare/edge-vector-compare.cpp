// Perimeter comparison, edge vector alternative: "Yes" exactly when both
// polygons have the same edge vectors, each up to its direction, in any
// order. No lengths are measured, so a quarter-turn of a shape without that
// symmetry, or a different shape of equal perimeter, compares unequal.
#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

// Vertices and edge vectors as (x, y); pairs order by x, then y.
std::vector<std::pair<int, int>> a, b, ea, eb;

void read(std::vector<std::pair<int, int>>& p) {
  int n;
  std::cin >> n;
  for (int i = 0; i < n; i++) {
    int x, y;
    std::cin >> x >> y;
    p.push_back({x, y});
  }
}

// Every edge enters in both directions, so a reversed traversal gives the
// same sequence.
void edges(const std::vector<std::pair<int, int>>& p, std::vector<std::pair<int, int>>& e) {
  int c = (int)p.size();
  for (int i = 0; i < c; i++) {
    int j = (i + 1) % c;
    int x = p[j].first - p[i].first, y = p[j].second - p[i].second;
    e.push_back({x, y});
    e.push_back({-x, -y});
  }
}

void solve() {
  read(a);
  read(b);
  edges(a, ea);
  edges(b, eb);
  std::sort(ea.begin(), ea.end());
  std::sort(eb.begin(), eb.end());
  std::cout << (ea == eb ? "Yes\n" : "No\n");
}

int main() {
  std::ios_base::sync_with_stdio(false);
  solve();
  return 0;
}
