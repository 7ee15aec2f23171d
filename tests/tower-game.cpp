// Tower game: exact bytes of all three programs, including the multiples of 4
// on which the mod-4 program departs from the parity rule.
#include "run.h"

#include <string>

namespace {

using package::answers;

struct Case {
  const char* input;
  const char* solve;  // also the line program's answer, which adds "\n"
  const char* mod4;
};

TEST(TowerGame, AnswersNamesExactly) {
  const Case cases[] = {
      {"1", "Tibbon", "Tibbon"},
      {"2", "Quelm", "Quelm"},
      {"4", "Quelm", "Tibbon"},
      {"0", "Quelm", "Tibbon"},
      {"-1", "Tibbon", "Tibbon"},
      {"-2", "Quelm", "Quelm"},
      {"2147483647", "Tibbon", "Tibbon"},
      {"6", "Quelm", "Quelm"},
      {"-3", "Tibbon", "Tibbon"},
      {"-4", "Quelm", "Tibbon"},
      {"-2147483648", "Quelm", "Tibbon"},
      {"2147483646", "Quelm", "Quelm"},
      {"\n\t 7\n", "Tibbon", "Tibbon"},
      {"8 1", "Quelm", "Tibbon"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(answers("tower-winner-solve", c.input, c.solve));
    EXPECT_TRUE(answers("tower-winner-line", c.input, std::string(c.solve) + "\n"));
    EXPECT_TRUE(answers("tower-winner-mod4", c.input, c.mod4));
  }
}

}  // namespace
