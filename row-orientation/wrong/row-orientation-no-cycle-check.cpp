// Wrong: never checks the colouring, so an odd cycle of constraints passes as "Yes".
#include <functional>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

void solve() {
  int n, m;
  std::cin >> n >> m;

  // columnRows[c][x]: the rows holding value x in column c, ascending.
  std::vector<std::map<int, std::vector<int>>> columnRows(m);
  for (int r = 0; r < n; r++) {
    for (int c = 0; c < m; c++) {
      int x;
      std::cin >> x;
      columnRows[c][x].push_back(r);
    }
  }

  // links[r]: (row, parity) constraints of row r; parity 1 is opposite
  // orientations, 0 equal ones. Each constraint is kept by both rows.
  std::vector<std::vector<std::pair<int, int>>> links(n);
  for (int c = 0; c < m; c++) {
    for (const auto& [v, R] : columnRows[c]) {
      if (R.size() > 2) {
        std::cout << "No\n";
        return;
      }
      if (R.size() == 2) {
        links[R[0]].push_back({R[1], 1});
        links[R[1]].push_back({R[0], 1});
      }

      // The mirrored pair is judged once, from its left column. In the
      // middle column of an odd m the pair is the column itself, so a value
      // held by two rows there counts four times and is rejected.
      int c2 = m - 1 - c;
      if (c > c2) continue;
      auto mirrored = columnRows[c2].find(v);
      if (mirrored == columnRows[c2].end()) continue;
      const std::vector<int>& R2 = mirrored->second;
      if (R.size() + R2.size() > 2) {
        std::cout << "No\n";
        return;
      }
      if (R.size() + R2.size() == 2) {
        links[R[0]].push_back({R2[0], 0});
        links[R2[0]].push_back({R[0], 0});
      }
    }
  }

  // Colouring: the first row reached in every connected group is its
  // lowest-numbered one and keeps its orientation.
  std::vector<int> seen(n), flip(n);
  std::function<void(int, int)> propagate = [&seen, &flip, &links, &propagate](int v, int o) {
    seen[v] = 1;
    flip[v] = o;
    for (const auto& [u, p] : links[v])
      if (!seen[u]) propagate(u, o ^ p);
  };
  for (int r = 0; r < n; r++)
    if (!seen[r]) propagate(r, 0);

  std::cout << "Yes\n";
  std::vector<int> result;
  for (int r = 0; r < n; r++)
    if (flip[r]) result.push_back(r);
  std::cout << (int)result.size() << "\n";
  for (int r : result) std::cout << r + 1 << " ";
  std::cout << "\n";
}

int main() {
  std::ios_base::sync_with_stdio(false);
  solve();
  return 0;
}
