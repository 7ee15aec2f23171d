// Validator of the swap outcome count tests. The canonical layout is one line
// holding one word of lowercase letters 'a'..'z'. The word has at least one
// letter (a line end alone is a test without a word) and its length fits the
// signed 32-bit length the solutions keep.
#include "validator.h"

#include <climits>
#include <string>

int main() {
  validator::Input in;
  std::string s = in.token("the word");
  if (s.size() > static_cast<size_t>(INT_MAX)) in.fail("the word is longer than 2147483647 letters");
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] < 'a' || s[i] > 'z') {
      in.fail("character " + std::to_string(i + 1) + " of the word is not one of 'a'..'z'");
    }
  }
  in.eoln();
  in.eof();
  return 0;
}
