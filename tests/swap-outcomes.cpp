// Swap outcome count: exact answer bytes of all six solutions on hand-made
// words, every solution against an oracle that builds the exchanged words on
// random short words, and the 32-bit pairwise count on words long enough for
// its arithmetic to wrap.
#include "run.h"

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>

namespace {

using package::answers;

// The solutions, in the column order of the table below.
const char* const solutions[] = {
    "swap-outcomes-by-letter",           "swap-outcomes-plus-one", "swap-outcomes-enumerate",
    "swap-outcomes-complement-plus-one", "swap-outcomes-complement", "swap-outcomes-pairwise",
};

struct Case {
  const char* what;
  std::string input;
  std::array<std::string, 6> expected;  // one column per solution
};

const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";

TEST(SwapOutcomesAll, AnswerHandMadeWords) {
  // Columns: by-letter, plus-one, enumerate, complement-plus-one, complement, pairwise.
  const Case cases[] = {
      {"no word at all", "", {"0\n", "1\n", "0\n", "1", "0", "0"}},
      {"only white space", " \n\t\n", {"0\n", "1\n", "0\n", "1", "0", "0"}},
      {"one letter", "a", {"0\n", "1\n", "0\n", "1", "0", "0"}},
      {"two equal letters", "aa", {"1\n", "1\n", "1\n", "1", "1", "1"}},
      {"two different letters", "ab", {"1\n", "2\n", "1\n", "2", "1", "1"}},
      {"aab: aab, aba, baa", "aab\n", {"3\n", "3\n", "3\n", "3", "3", "3"}},
      {"three different letters", "abc", {"3\n", "4\n", "3\n", "4", "3", "3"}},
      {"exchanges of different pairs meet", "abab", {"5\n", "5\n", "5\n", "5", "5", "5"}},
      {"26 letters once each", alphabet, {"325\n", "326\n", "325\n", "326", "325", "325"}},
      {"26 letters once each, shuffled", "qwertyuiopasdfghjklzxcvbnm",
       {"325\n", "326\n", "325\n", "326", "325", "325"}},
      {"26 letters and one more a", alphabet + "a", {"351\n", "351\n", "351\n", "351", "351", "351"}},
      {"one letter repeated 200 times", std::string(200, 'z'), {"1\n", "1\n", "1\n", "1", "1", "1"}},
      {"only the first word counts", "ab cd", {"1\n", "2\n", "1\n", "2", "1", "1"}},
      {"first word after blank lines", "\n\n  aab\nabcd\n", {"3\n", "3\n", "3\n", "3", "3", "3"}},
  };
  for (const auto& c : cases)
    for (int k = 0; k < 6; k++) EXPECT_TRUE(answers(solutions[k], c.input, c.expected[k])) << c.what;
}

// The number of distinct words one exchange of two positions gives, found by
// making every one of them.
long long oracle(std::string word) {
  std::set<std::string> seen;
  for (size_t i = 0; i < word.size(); i++)
    for (size_t j = i + 1; j < word.size(); j++) {
      std::swap(word[i], word[j]);
      seen.insert(word);
      std::swap(word[i], word[j]);
    }
  return static_cast<long long>(seen.size());
}

bool hasRepeat(const std::string& word) {
  return std::set<char>(word.begin(), word.end()).size() < word.size();
}

// Random words: over one to three letters, over all 26, and k distinct letters
// each once (where the extra one of the plus-one solutions shows).
std::string randomWord(std::mt19937& rng, int kind) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  std::string word;
  if (kind == 2) {
    word = alphabet;
    std::shuffle(word.begin(), word.end(), rng);
    word.resize(static_cast<size_t>(pick(0, 26)));
    return word;
  }
  int letters = kind == 0 ? pick(1, 3) : 26;
  for (int i = pick(0, 30); i > 0; i--) word += static_cast<char>('a' + pick(0, letters - 1));
  return word;
}

// Runs one solution on random words; `expected` turns the oracle's count and
// the word into the solution's exact answer.
void compareWithOracle(const char* name, const std::function<std::string(long long, const std::string&)>& expected) {
  std::mt19937 rng(20260507);
  for (int i = 0; i < 60; i++) {
    std::string word = randomWord(rng, i % 3);
    ASSERT_TRUE(answers(name, word + "\n", expected(oracle(word), word))) << "random word " << i;
  }
}

std::string extraOne(long long count, const std::string& word) {
  return std::to_string(hasRepeat(word) ? count : count + 1);
}

TEST(SwapOutcomesByLetter, MatchesOracleOnRandomWords) {
  compareWithOracle("swap-outcomes-by-letter", [](long long count, const std::string&) {
    return std::to_string(count) + "\n";
  });
}

TEST(SwapOutcomesPlusOne, AddsOneExactlyWithoutRepeatOnRandomWords) {
  compareWithOracle("swap-outcomes-plus-one", [](long long count, const std::string& word) {
    return extraOne(count, word) + "\n";
  });
}

TEST(SwapOutcomesEnumerate, MatchesOracleOnRandomWords) {
  compareWithOracle("swap-outcomes-enumerate", [](long long count, const std::string&) {
    return std::to_string(count) + "\n";
  });
}

TEST(SwapOutcomesComplementPlusOne, AddsOneExactlyWithoutRepeatOnRandomWords) {
  compareWithOracle("swap-outcomes-complement-plus-one", extraOne);
}

TEST(SwapOutcomesComplement, MatchesOracleOnRandomWords) {
  compareWithOracle("swap-outcomes-complement", [](long long count, const std::string&) {
    return std::to_string(count);
  });
}

TEST(SwapOutcomesPairwise, MatchesOracleOnRandomWords) {
  compareWithOracle("swap-outcomes-pairwise", [](long long count, const std::string&) {
    return std::to_string(count);
  });
}

// Long words: built from letter tallies and shuffled. Their counts come from
// the tallies: all pairs minus pairs of equal letters.
struct LongWord {
  std::string word;
  long long n = 0;
  long long differing = 0;  // pairs of positions with different letters
  bool repeat = false;

  explicit LongWord(const std::array<long long, 26>& tally) {
    long long equal = 0;
    for (int c = 0; c < 26; c++) {
      word.append(static_cast<size_t>(tally[static_cast<size_t>(c)]), static_cast<char>('a' + c));
      n += tally[static_cast<size_t>(c)];
      equal += tally[static_cast<size_t>(c)] * (tally[static_cast<size_t>(c)] - 1) / 2;
    }
    differing = n * (n - 1) / 2 - equal;
    repeat = equal > 0;
    std::mt19937 rng(static_cast<unsigned>(n));
    std::shuffle(word.begin(), word.end(), rng);
  }

  long long reference() const { return differing + (repeat ? 1 : 0); }
};

// n letters spread as evenly as possible over the alphabet: the most pairs of
// different letters a word of n letters can have.
LongWord balanced(long long n) {
  std::array<long long, 26> tally{};
  for (long long i = 0; i < n; i++) tally[static_cast<size_t>(i % 26)]++;
  return LongWord(tally);
}

// x reduced modulo 2^32 into -2^31 .. 2^31 - 1.
long long wrap32(long long x) {
  const long long m = 1LL << 32;
  long long r = ((x % m) + m) % m;
  return r >= (1LL << 31) ? r - m : r;
}

// What the 32-bit pairwise count prints: the differing pairs and n (n - 1),
// each wrapped to 32 bits, the latter halved; one more when they differ.
long long pairwiseAnswer(const LongWord& w) {
  long long p = wrap32(w.differing);
  long long t = wrap32(w.n * (w.n - 1)) / 2;
  return wrap32(p + (p != t ? 1 : 0));
}

// The linear solutions count in 64 bits on every long word.
void expectLinearSolutions(const LongWord& w) {
  std::string exact = std::to_string(w.reference());
  EXPECT_TRUE(answers("swap-outcomes-by-letter", w.word, exact + "\n"));
  EXPECT_TRUE(answers("swap-outcomes-plus-one", w.word, exact + "\n"));
  EXPECT_TRUE(answers("swap-outcomes-complement-plus-one", w.word, exact));
  EXPECT_TRUE(answers("swap-outcomes-complement", w.word, exact));
}

const package::RunOptions slow{.args = {}, .timeout = std::chrono::minutes(5)};

void expectPairwise(const LongWord& w, long long expected) {
  auto result = package::runProgram("swap-outcomes-pairwise", w.word, slow);
  ASSERT_TRUE(result.exitedCleanly()) << "exit " << result.exitCode << ", signal " << result.signal;
  EXPECT_EQ(result.out, std::to_string(expected));
}

TEST(SwapOutcomesPairwise, ExactUpTo46341Letters) {
  // n (n - 1) still fits: 46,341 * 46,340 = 2,147,441,940.
  LongWord w = balanced(46341);
  ASSERT_EQ(pairwiseAnswer(w), w.reference());
  expectPairwise(w, w.reference());
  expectLinearSolutions(w);
}

TEST(SwapOutcomesPairwise, WrapsAllPairsFrom46342Letters) {
  // 46,342 * 46,341 passes 2^31 - 1, so the pair total is negative; the
  // differing pairs are not, so the extra one is still added, as the word has
  // repeated letters: the answer stays exact.
  LongWord w = balanced(46342);
  ASSERT_EQ(wrap32(w.n * (w.n - 1)) / 2, -1073716337);
  ASSERT_EQ(pairwiseAnswer(w), w.reference());
  expectPairwise(w, w.reference());
}

TEST(SwapOutcomesPairwise, LosesExtraOneWhenWrappedTotalsMeet) {
  // 65,528 a, 1,055 b and 46 c: exactly 2^31 pairs of equal letters, so the
  // differing pairs equal the total wrapped past 2^32, and the pairwise
  // count takes the word for one without a repeated letter.
  std::array<long long, 26> tally{};
  tally[0] = 65528;
  tally[1] = 1055;
  tally[2] = 46;
  LongWord w(tally);
  ASSERT_EQ(w.n, 66629);
  ASSERT_EQ(pairwiseAnswer(w), w.reference() - 1);
  expectPairwise(w, w.reference() - 1);
  expectLinearSolutions(w);
}

TEST(SwapOutcomesPairwise, WrapsDifferingPairsFrom66834Letters) {
  // The shortest length whose most even word has more than 2^31 - 1 pairs of
  // different letters: 2,147,492,091.
  LongWord w = balanced(66834);
  ASSERT_EQ(w.differing, 2147492091LL);
  ASSERT_EQ(pairwiseAnswer(w), w.reference() - (1LL << 32));
  expectPairwise(w, w.reference() - (1LL << 32));
  expectLinearSolutions(w);
}

}  // namespace
