// Parse-only baseline of the recipe cost problem: reads every token of the
// test as the reference does, with the streams at their defaults (still
// synchronised with C stdio), and does nothing with them.
#include <iostream>
#include <string>

int main() {
  std::string name;
  int n, m, k, price, c;
  std::cin >> n;
  for (int i = 0; i < n; i++) std::cin >> name;
  std::cin >> m;
  for (int i = 0; i < m; i++) std::cin >> name >> price;
  std::cin >> k;
  for (int i = 0; i < k; i++) {
    std::cin >> c >> name;
    for (int j = 0; j < c; j++) std::cin >> name;
  }
  return 0;
}
