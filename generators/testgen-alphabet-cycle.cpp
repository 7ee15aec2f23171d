// One test for the swap outcome count problem: a word of n lowercase letters
// that runs through one random ordering of the alphabet over and over, so that
// a word of at most 26 letters never repeats a letter.
//
//   testgen-alphabet-cycle n [seed words...]
//
// Every argument seeds testlib's rnd; the word is fixed by the one shuffle.
#include "testlib.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  ensure(argc >= 2);
  registerGen(argc, argv, 1);
  int n = std::atoi(argv[1]);

  std::vector<char> alphabet;
  for (char c = 'a'; c <= 'z'; c++) alphabet.push_back(c);
  shuffle(alphabet.begin(), alphabet.end());

  // n <= 0 leaves the word empty: the test is a line end alone.
  std::string s;
  for (int i = 0; i < n; i++) s += alphabet[i % 26];
  std::printf("%s\n", s.c_str());
}
