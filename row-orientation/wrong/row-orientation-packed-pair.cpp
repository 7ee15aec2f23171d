// Mistake: each tie between two rows is recorded under the key u * 1000 + v, but rows go up to 1003, so the pair (u, 1000 + t) and the pair (u + 1, t) share a key.
// Otherwise the reference: equal columns force opposite orientations, mirrored
// columns equal ones, three occurrences in a mirrored pair are hopeless, and
// the constraints are two-coloured with the lowest row of every group kept.
// Two rows are often tied many times over (equal rows by every column), so
// each tie is kept once, and a pair tied both ways is answered "No" at once.
#include <functional>
#include <iostream>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

// rel[u * 1000 + v]: the parity that ties rows u and v, stored both ways.
// "A row number is below 1000": three digits for each.
std::unordered_map<int, int> rel;

// Adds the constraint unless the pair already has it; false when the pair
// is already tied the other way.
bool tie(std::vector<std::vector<std::pair<int, int>>>& links, int u, int v, int p) {
  auto found = rel.find(u * 1000 + v);
  if (found != rel.end()) return found->second == p;
  rel[u * 1000 + v] = rel[v * 1000 + u] = p;
  links[u].push_back({v, p});
  links[v].push_back({u, p});
  return true;
}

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
      if (R.size() == 2 && !tie(links, R[0], R[1], 1)) {
        std::cout << "No\n";
        return;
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
      // A row holding the value at both ends goes with itself: no tie.
      if (R.size() + R2.size() == 2 && R[0] != R2[0] && !tie(links, R[0], R2[0], 0)) {
        std::cout << "No\n";
        return;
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

  // A broken constraint means an odd cycle of opposite orientations.
  for (int v = 0; v < n; v++) {
    for (const auto& [u, p] : links[v]) {
      if ((flip[u] ^ p) != flip[v]) {
        std::cout << "No\n";
        return;
      }
    }
  }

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
