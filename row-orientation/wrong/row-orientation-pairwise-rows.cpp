// Too slow: compares every value of every row with every value of every other row, n^2 m^2 comparisons.
#include <iostream>
#include <vector>

int n, m;
std::vector<std::vector<int>> a;
std::vector<std::vector<int>> rel;  // rel[r][s]: -1 unknown, 0 same orientation, 1 opposite
std::vector<int> seen, flip;

// Records that rows r and s need orientations differing by `parity`; false
// when they were already tied the other way.
bool tie(int r, int s, int parity) {
  if (rel[r][s] == 1 - parity) return false;
  rel[r][s] = rel[s][r] = parity;
  return true;
}

void dfs(int v, int o) {
  seen[v] = 1;
  flip[v] = o;
  for (int u = 0; u < n; u++)
    if (rel[v][u] >= 0 && !seen[u]) dfs(u, o ^ rel[v][u]);
}

bool solve() {
  for (int r = 0; r < n; r++) {
    for (int s = 0; s < n; s++) {
      if (s == r) continue;
      for (int i = 0; i < m; i++) {
        for (int j = 0; j < m; j++) {
          if (a[r][i] != a[s][j]) continue;
          // Position i of row r and position j of row s meet in one column
          // when the rows keep (i == j) or swap (i == m - 1 - j) their sides.
          bool same = i == j, mirrored = i == m - 1 - j;
          if (same && mirrored) return false;  // both in the middle column
          if (same && !tie(r, s, 1)) return false;
          if (mirrored && !tie(r, s, 0)) return false;
        }
      }
    }
  }
  for (int r = 0; r < n; r++)
    if (!seen[r]) dfs(r, 0);
  for (int r = 0; r < n; r++)
    for (int s = 0; s < n; s++)
      if (rel[r][s] >= 0 && (flip[r] ^ flip[s]) != rel[r][s]) return false;
  return true;
}

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin >> n >> m;
  a.assign(n, std::vector<int>(m));
  for (auto& row : a)
    for (int& x : row) std::cin >> x;
  rel.assign(n, std::vector<int>(n, -1));
  seen.assign(n, 0);
  flip.assign(n, 0);
  if (!solve()) {
    std::cout << "No\n";
    return 0;
  }
  std::vector<int> result;
  for (int r = 0; r < n; r++)
    if (flip[r]) result.push_back(r + 1);
  std::cout << "Yes\n" << result.size() << "\n";
  for (int r : result) std::cout << r << " ";
  std::cout << "\n";
}
