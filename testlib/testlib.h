// The generator side of testlib 0.9.21, as far as the package's generators use
// it: registerGen, the random source rnd, shuffle, ensure and the failure
// verdict. Every draw reproduces testlib 0.9.21's values exactly, so a
// generator prints the same test whether it is built against this header or
// against a genuine testlib.h (see README.md).
#pragma once

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// Verdicts. Generators only ever fail; 3 is testlib's exit code for a failure.
enum TResult { _fail = 3 };

// The failure verdict: "FAIL " and the message on standard error, exit code 3,
// nothing on standard output.
[[noreturn]] inline void quit(TResult result, const std::string& message) {
  std::fprintf(stderr, "FAIL %s\n", message.c_str());
  std::fflush(stderr);
  std::exit(result);
}

[[noreturn, gnu::format(printf, 2, 3)]] inline void quitf(TResult result, const char* format, ...) {
  char message[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  quit(result, message);
}

inline void testlib_ensure(bool condition, const char* message) {
  if (!condition) quit(_fail, message);
}

// Fails with the condition's source text, as testlib words it.
#define ensure(condition) testlib_ensure(static_cast<bool>(condition), "Condition failed: \"" #condition "\"")

// A 48-bit linear congruential generator seeded from the command line.
class random_t {
 public:
  // Mixes every byte of every argument after the program name into the state.
  void setSeed(int argc, char* argv[]) {
    unsigned long long state = 3905348978240129619ULL;
    for (int i = 1; i < argc; i++) {
      for (const char* c = argv[i]; *c; c++) {
        // The byte as a plain x86 char, which is signed, widened to unsigned int.
        unsigned int byte = static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(*c)));
        state = state * multiplier + byte + addend;
      }
      state += multiplier / addend;
    }
    seed = state & mask;
  }

  void setVersion(int v) { version = v; }

  // Uniform in 0 .. n - 1; the int form takes 31-bit draws.
  int next(int n) {
    if (n <= 0) quit(_fail, "random_t::next(int n): n must be positive");
    if ((n & -n) == n) return static_cast<int>((n * static_cast<long long>(bits(31))) >> 31);
    const long long limit = INT_MAX / n * n;
    long long r;
    do r = bits(31);
    while (r >= limit);
    return static_cast<int>(r % n);
  }

  // Uniform in 0 .. n - 1; the long long form takes 63-bit draws and has no
  // shortcut for powers of two.
  long long next(long long n) {
    if (n <= 0) quit(_fail, "random_t::next(long long n): n must be positive");
    const long long limit = LLONG_MAX / n * n;
    long long r;
    do r = bits(63);
    while (r >= limit);
    return r % n;
  }

  // Uniform in from .. to. Both forms draw through the 64-bit count.
  int next(int from, int to) { return static_cast<int>(next(static_cast<long long>(to) - from + 1) + from); }

  long long next(long long from, long long to) {
    // The count in unsigned arithmetic: a range too wide for long long turns
    // non-positive and fails instead of overflowing.
    const auto count = static_cast<long long>(static_cast<unsigned long long>(to) -
                                              static_cast<unsigned long long>(from) + 1);
    return next(count) + from;
  }

 private:
  static constexpr unsigned long long multiplier = 0x5DEECE66DULL;
  static constexpr unsigned long long addend = 0xBULL;
  static constexpr unsigned long long mask = (1ULL << 48) - 1;

  unsigned long long seed = 0;
  int version = 1;

  // A raw draw of b bits: one step of the generator for b <= 48, two joined
  // steps above that.
  long long bits(int b) {
    if (b <= 48) {
      seed = (seed * multiplier + addend) & mask;
      return static_cast<long long>(seed >> (48 - b));
    }
    const long long high = bits(31) << 32;
    return high ^ bits(version == 1 ? 32 : 31);
  }
};

inline random_t rnd;

// Generator mode: version 0 or 1 of the random source, seeded from argv.
inline void registerGen(int argc, char* argv[], int randomGeneratorVersion) {
  if (randomGeneratorVersion != 0 && randomGeneratorVersion != 1)
    quitf(_fail, "Random generator version is expected to be 0 or 1, but %d found", randomGeneratorVersion);
  rnd.setVersion(randomGeneratorVersion);
  rnd.setSeed(argc, argv);
}

// Element i, for i = 1 .. length - 1 in order, trades places with element
// next(i + 1), drawn in the int form.
template <typename RandomAccessIterator>
void shuffle(RandomAccessIterator first, RandomAccessIterator last) {
  if (first == last) return;
  for (RandomAccessIterator i = first + 1; i != last; ++i) {
    using std::swap;
    swap(*i, *(first + rnd.next(static_cast<int>(i - first + 1))));
  }
}
