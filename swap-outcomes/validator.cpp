// Validator of the swap outcome count tests. The canonical layout is one line
// holding one word of lowercase letters 'a'..'z'. The word has at least one
// letter (a line end alone is a test without a word) and at most MAX_LENGTH.
#include "validator.h"

#include <string>

// The reference counts in linear time, 0.02 s at this length. The bound lies
// well above 66,834 letters, from which a 32-bit count of the pairs of
// different letters can wrap.
const validator::Bound MAX_LENGTH{"MAX_LENGTH", 1000000};

int main() {
  validator::Input in;
  std::string s = in.token("the word");
  in.atMost("the word's length", static_cast<long long>(s.size()), MAX_LENGTH);
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] < 'a' || s[i] > 'z') {
      in.fail("character " + std::to_string(i + 1) + " of the word is not one of 'a'..'z'");
    }
  }
  in.eoln();
  in.eof();
  return validator::valid();
}
