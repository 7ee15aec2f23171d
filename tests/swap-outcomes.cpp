// Swap outcome count: exact answer bytes of all six solutions on hand-made
// words, every solution against an oracle that builds the exchanged words on
// random short words, the 32-bit pairwise count on words long enough for its
// arithmetic to wrap, and the problem's generator.
#include "run.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// The generator gen-swap-outcomes: its command line, what each mode makes,
// and that every test it prints passes the validator.
namespace {

using package::RunResult;

RunResult generate(const std::vector<std::string>& args) {
  return package::runProgram("gen-swap-outcomes", "", {.args = args});
}

// The word of a generated test, checked to be one line of lowercase letters.
std::string generatedWord(const std::vector<std::string>& args) {
  RunResult result = generate(args);
  EXPECT_TRUE(result.exitedCleanly()) << result.err;
  std::string word = result.out.substr(0, result.out.size() - 1);
  EXPECT_EQ(word + "\n", result.out);
  EXPECT_EQ(word.find_first_not_of(alphabet), std::string::npos);
  return word;
}

std::map<char, long long> tallyOf(const std::string& word) {
  std::map<char, long long> tally;
  for (char c : word) tally[c]++;
  return tally;
}

TEST(SwapOutcomesGenerator, SameCommandLineSameTestOtherSeedOtherTest) {
  const std::vector<std::string> lines[] = {
      {"mode=letters", "n=50", "letters=5"},
      {"mode=tally", "a=20", "b=20"},
      {"mode=random", "n=1000"},
      {"mode=wide"},
  };
  for (const auto& line : lines) {
    std::string once = generate(line).out;
    EXPECT_EQ(generate(line).out, once);
    auto seeded = line;
    seeded.push_back("7");
    EXPECT_NE(generate(seeded).out, once) << seeded[0];
  }
}

TEST(SwapOutcomesGenerator, LettersGivesTheLengthAndThatManyLetters) {
  struct Shape {
    int n, letters;
    const char* spread;
  };
  const Shape shapes[] = {{1, 1, "random"}, {3, 2, "random"}, {26, 26, "random"}, {1000, 1, "random"},
                          {1000, 7, "random"}, {1000, 7, "even"}, {40, 20, "even"}, {100001, 26, "even"}};
  for (const auto& s : shapes) {
    std::string word = generatedWord({"mode=letters", "n=" + std::to_string(s.n),
                                      "letters=" + std::to_string(s.letters), std::string("spread=") + s.spread});
    ASSERT_EQ(int(word.size()), s.n);
    auto tally = tallyOf(word);
    EXPECT_EQ(int(tally.size()), s.letters) << word.substr(0, 60);
    if (std::string(s.spread) == "even") {
      // Counts of n / letters or one more.
      for (auto [letter, count] : tally) EXPECT_EQ(count, s.n / s.letters + (count > s.n / s.letters)) << letter;
    }
  }
  // Shuffled: a word of two even letters is no run of one then the other.
  std::string word = generatedWord({"mode=letters", "n=100", "letters=2", "spread=even"});
  EXPECT_NE(word, std::string(50, word[0]) + std::string(50, word[99]));
  // Without letters=: all 26 from 26 letters on.
  EXPECT_EQ(tallyOf(generatedWord({"n=300"})).size(), 26u);
}

TEST(SwapOutcomesGenerator, TallyGivesExactlyTheCounts) {
  std::string word = generatedWord({"mode=tally", "a=65528", "b=1055", "c=46"});
  EXPECT_EQ(tallyOf(word), (std::map<char, long long>{{'a', 65528}, {'b', 1055}, {'c', 46}}));
  EXPECT_EQ(tallyOf(generatedWord({"mode=tally", "z=1"})), (std::map<char, long long>{{'z', 1}}));
  EXPECT_EQ(generatedWord({"mode=tally", "q=999999", "r=1"}).size(), 1000000u);
}

TEST(SwapOutcomesGenerator, RandomLengthsReachEveryPowerOfTwo) {
  // Lengths up to 5,000: each power of two from 1 to 4,096 starts a range
  // the length falls in equally often, so 60 tests reach short and long ones.
  std::set<int> octaves;
  for (int seed = 1; seed <= 60; seed++) {
    std::string word = generatedWord({"mode=random", "n=5000", std::to_string(seed)});
    ASSERT_TRUE(word.size() >= 1 && word.size() <= 5000) << word.size();
    int octave = 0;
    while ((2u << octave) <= word.size()) octave++;
    octaves.insert(octave);
  }
  EXPECT_EQ(octaves.size(), 13u);
  // letters= bounds the different letters of every word.
  for (int seed = 1; seed <= 10; seed++) {
    std::string word = generatedWord({"mode=random", "n=5000", "letters=3", std::to_string(seed)});
    EXPECT_LE(tallyOf(word).size(), 3u);
  }
}

TEST(SwapOutcomesGenerator, TestsPassTheValidator) {
  std::vector<std::vector<std::string>> lines = {
      {"mode=letters", "n=1"},
      {"mode=tally", "a=2", "b=1"},
      {"mode=random", "n=200000", "3"},
      {"mode=letters", "n=1000000", "letters=2", "spread=even"},
      {"mode=tally", "a=65528", "b=1055", "c=46"},
  };
  for (const auto& line : lines) {
    RunResult test = generate(line);
    ASSERT_TRUE(test.exitedCleanly()) << line[1] << test.err;
    RunResult verdict = package::runProgram("swap-outcomes-validator", test.out);
    EXPECT_EQ(verdict.exitCode, 0) << line[0] << " " << line[1] << ": " << verdict.err;
    EXPECT_EQ(verdict.err, "");
  }
}

// The wide tests of the package run (seed words wide-1, wide-2, ...): every
// one valid, and between them words of one and two letters, words with no
// repeated letter and with one letter only, 'a' and 'z', and long words up
// to the longest, where 32-bit pair counts wrap.
TEST(SwapOutcomesGenerator, WideWordsReachEveryKindOfValidWord) {
  std::set<size_t> lengths;
  int noRepeat = 0, oneLetter = 0, alphabetEnds = 0, wrapping = 0;
  long long longest = 0;
  for (int seed = 1; seed <= 200; seed++) {
    std::string word = generatedWord({"mode=wide", "wide-" + std::to_string(seed)});
    longest = std::max(longest, package::boundsReached("swap-outcomes-validator", word + "\n")["MAX_LENGTH"]);
    auto tally = tallyOf(word);
    lengths.insert(word.size());
    noRepeat += tally.size() == word.size() && word.size() > 1;
    oneLetter += tally.size() == 1 && word.size() > 1;
    alphabetEnds += tally.count('a') && tally.count('z');
    wrapping += word.size() >= 66834;
  }
  EXPECT_TRUE(lengths.count(1) && lengths.count(2));
  EXPECT_GT(noRepeat, 5);
  EXPECT_GT(oneLetter, 5);
  EXPECT_GT(alphabetEnds, 20);
  EXPECT_GT(wrapping, 1);
  EXPECT_EQ(longest, 1000000);
}

TEST(SwapOutcomesGenerator, RefusesBadOptions) {
  const std::vector<std::string> lines[] = {
      {},
      {"n=0"},
      {"n=1000001"},
      {"n=ten"},
      {"n=5", "letters=0"},
      {"n=5", "letters=27"},
      {"n=3", "letters=5"},
      {"n=5", "spread=odd"},
      {"n=5", "n=6"},
      {"mode=shuffle", "n=5"},
      {"mode=random"},
      {"mode=random", "n=5", "spread=even"},
      {"mode=tally"},
      {"mode=tally", "a=-1", "b=2"},
      {"mode=tally", "a=600000", "b=400001"},
      {"mode=tally", "a=2", "letters=2"},
      {"mode=tally", "A=2"},
      {"mode=wide", "n=5"},
  };
  for (const auto& line : lines) {
    std::string shown;
    for (const auto& word : line) shown += word + " ";
    EXPECT_TRUE(package::refusedAsFailure(generate(line))) << shown;
  }
}

}  // namespace
