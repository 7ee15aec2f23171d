// One test for the swap outcome count problem: one word of lowercase letters.
//
//   gen-swap-outcomes mode=MODE [n=N] [letters=K] [spread=S] [a=A ... z=Z] [seed words...]
//
// Options:
//   mode     random | letters | tally | wide (default letters)
//   n        the word's length, 1 to 1,000,000 (random, letters); in
//            mode=random the longest length to pick
//   letters  how many different letters, 1 to 26 (letters: default the
//            smaller of 26 and n; random: default 1 to 26 at random); the
//            letters themselves are a random choice from the alphabet
//   spread   even | random (letters, default random): even gives every letter
//            n / letters or one more positions, the most pairs of different
//            letters a word of that length and that many letters can have;
//            random puts each letter once and draws the other positions
//   a .. z   (tally) how often each letter occurs, 0 to 1,000,000 each,
//            1 to 1,000,000 in all; here n= is the count of the letter n
//
// Modes:
//   letters  n letters over exactly `letters` different ones, shuffled
//   tally    exactly the given letter counts, shuffled
//   random   small tests for stress runs: the length is picked with every
//            power of two equally likely (1, 2..3, 4..7, ... up to n), so most
//            words are short but some are long enough for 32-bit counts to
//            wrap; each position draws one of `letters` random letters
//   wide     small tests of every kind the validator admits (no other
//            option): one or two letters, short words, words of a few
//            hundred letters, and now and then a long one up to the longest
//            (2^31 pairs of different letters and more); over one letter,
//            a few, all 26 or a random choice, with 'a' and 'z' in many;
//            each letter once before any repeats, letters at random, one
//            letter nearly everywhere, or the alphabet's letters in turn
//            (up to 26 letters all different but one pair)
//
// The test is printed in the canonical layout: the word and "\n".
#include "options.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// The validator's bound on the word's length.
const int maxLength = 1000000;

// `count` different letters, a random choice of the alphabet in random order.
std::string someLetters(int count) {
  std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
  shuffle(alphabet.begin(), alphabet.end());
  return alphabet.substr(0, static_cast<size_t>(count));
}

// A length in 1 .. n: first a power of two at most n, uniformly, then a
// length uniformly in its octave.
int octaveLength(int n) {
  int octaves = 0;
  while ((2LL << octaves) <= n) octaves++;
  int low = 1 << rnd.next(octaves + 1);
  int high = low * 2 - 1 < n ? low * 2 - 1 : n;
  return rnd.next(low, high);
}

std::string randomWord(Options& options) {
  int n = static_cast<int>(options.number("n", 1, maxLength));
  int count = static_cast<int>(options.number("letters", 1, 26, 0));
  options.done();
  if (count == 0) count = rnd.next(1, 26);
  std::string letters = someLetters(count);
  std::string word(static_cast<size_t>(octaveLength(n)), ' ');
  for (char& c : word) c = letters[static_cast<size_t>(rnd.next(count))];
  return word;
}

std::string lettersWord(Options& options) {
  int n = static_cast<int>(options.number("n", 1, maxLength));
  int count = static_cast<int>(options.number("letters", 1, 26, n < 26 ? n : 26));
  std::string spread = options.choice("spread", {"even", "random"}, "random");
  options.done();
  if (count > n) quitf(_fail, "letters=%d is more than n=%d", count, n);

  std::string letters = someLetters(count);
  std::string word;
  if (spread == "even") {
    // Position i takes letter i mod count: counts differ by at most one.
    for (int i = 0; i < n; i++) word += letters[static_cast<size_t>(i % count)];
  } else {
    word = letters;
    for (int i = count; i < n; i++) word += letters[static_cast<size_t>(rnd.next(count))];
  }
  shuffle(word.begin(), word.end());
  return word;
}

// The length of a wide test: mostly short, now and then long.
int wideLength() {
  int kind = rnd.next(64);
  if (kind == 0) return maxLength;
  if (kind == 1) return rnd.next(46342, maxLength);  // beyond 32-bit pair counts
  if (kind < 8) return rnd.next(1, 2);
  if (kind < 24) return rnd.next(27, 300);
  return rnd.next(1, 30);
}

std::string wideWord(Options& options) {
  options.done();
  // The first draw after seeding hardly depends on the last character of
  // the command line, where the seed words wide-1, wide-2, ... differ:
  // it is skipped.
  rnd.next(2);
  int n = wideLength();
  // The letters: one, a few, all 26, or a random choice; 'a' and 'z' first
  // in many tests.
  std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
  shuffle(alphabet.begin(), alphabet.end());
  if (rnd.next(2)) {
    std::swap(alphabet[0], alphabet[alphabet.find('a')]);
    std::swap(alphabet[1], alphabet[alphabet.find('z')]);
  }
  int sizes[] = {1, 2, rnd.next(3, 5), 26, rnd.next(1, 26)};
  std::string letters = alphabet.substr(0, static_cast<size_t>(sizes[rnd.next(5)]));
  int count = static_cast<int>(letters.size());

  std::string word(static_cast<size_t>(n), ' ');
  switch (rnd.next(4)) {
    case 0:  // each letter once as far as they go, the rest at random
      for (int i = 0; i < n; i++) word[i] = i < count ? letters[i] : letters[rnd.next(count)];
      break;
    case 1:  // at random
      for (char& c : word) c = letters[rnd.next(count)];
      break;
    case 2: {  // one letter nearly everywhere
      int other = rnd.next(0, std::min(n, 3));
      for (char& c : word) c = letters[0];
      for (int i = 0; i < other; i++) word[rnd.next(n)] = letters[rnd.next(count)];
      break;
    }
    default:  // the alphabet's letters in turn; up to 26, one made equal to the first
      for (int i = 0; i < n; i++) word[i] = alphabet[i % 26];
      if (n >= 2 && n <= 26) word[rnd.next(1, n - 1)] = word[0];
  }
  shuffle(word.begin(), word.end());
  return word;
}

std::string tallyWord(Options& options) {
  std::string word;
  for (char c = 'a'; c <= 'z'; c++) {
    long long count = options.number(std::string(1, c), 0, maxLength, 0);
    if (static_cast<long long>(word.size()) + count > maxLength)
      quitf(_fail, "the counts add up to more than %d letters", maxLength);
    word.append(static_cast<size_t>(count), c);
  }
  options.done();
  if (word.empty()) quitf(_fail, "mode=tally needs at least one letter count above 0 (a=... to z=...)");
  shuffle(word.begin(), word.end());
  return word;
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice("mode", {"random", "letters", "tally", "wide"}, "letters");
  std::string word = mode == "random"    ? randomWord(options)
                     : mode == "letters" ? lettersWord(options)
                     : mode == "wide"    ? wideWord(options)
                                         : tallyWord(options);
  std::printf("%s\n", word.c_str());
  return 0;
}
