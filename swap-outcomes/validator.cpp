// Validator of the swap outcome count tests. The canonical layout is one line
// holding one word of lowercase letters 'a'..'z'. The word has at least one
// letter (a line end alone is a test without a word) and at most 1,000,000.
#include "validator.h"

#include <string>

// The reference counts in linear time, 0.02 s at this length. The bound lies
// well above 66,834 letters, from which a 32-bit count of the pairs of
// different letters can wrap.
const size_t MAX_LENGTH = 1000000;

int main() {
  validator::Input in;
  std::string s = in.token("the word");
  if (s.size() > MAX_LENGTH) {
    in.fail("the word has " + std::to_string(s.size()) + " letters, more than " + std::to_string(MAX_LENGTH));
  }
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] < 'a' || s[i] > 'z') {
      in.fail("character " + std::to_string(i + 1) + " of the word is not one of 'a'..'z'");
    }
  }
  in.eoln();
  in.eof();
  return validator::valid();
}
