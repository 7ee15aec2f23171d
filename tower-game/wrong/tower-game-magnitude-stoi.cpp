// Mistake: takes |N| by dropping the minus sign and parsing the digits left with std::stoi, which throws for 2147483648, the magnitude of -2^31, and the uncaught exception ends the program.
#include <iostream>
#include <string>

int main() {
  std::ios_base::sync_with_stdio(false);
  std::string s;
  std::cin >> s;
  // The tower has |N| blocks: the number without its sign.
  if (s[0] == '-') s = s.substr(1);
  int blocks = std::stoi(s);
  if (blocks % 2 == 1) std::cout << "Tibbon";
  else std::cout << "Quelm";
  return 0;
}
