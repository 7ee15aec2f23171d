// Tests of the detour polyline problem: one line "a b" with 0 <= a <= b,
// b >= 1 and 2a within the signed 32-bit range (a <= 2^30 - 1).
//
//   gen-detour-polyline [mode=bits|gap|sum|wide] [options] [seed words]
//
// mode=bits (default): b in [1, 2^bits - 1] (bits=31), then a in
//   [0, min(b, 2^30 - 1)], each with equal chance the low end plus, or the
//   high end minus, a value of a random bit length. Values near 0 and near
//   each bound, a = 0, a = b, both parities of b - a and sums a + b beyond
//   2^31 - 1 all turn up.
// mode=gap gap=G: b - a = G exactly (0 .. 2^31 - 1), a uniform in
//   [0, min(amax, 2^30 - 1, 2^31 - 1 - G)] (amax=2^30 - 1), and a >= 1 when
//   G = 0. amax=0 gives a = 0, a polyline that ends where it starts; gap=0
//   gives a = b.
// mode=sum sum=S: a + b = S exactly (1 .. 3 * 2^30 - 2), a uniform over every
//   value the bounds allow.
// mode=wide: a and b of every kind the format admits. One of the two, either
//   by chance, is drawn first over all it may be, the other then over what
//   the first leaves it; each value is, with equal chance, an end of its range
//   or a few steps inside one (0, 1, a = b, b = a + 1, a = 2^30 - 1,
//   b = 2^31 - 1), a power of two or one next to it, a value of a random bit
//   length near either end, or a uniform one.
#include "options.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

const long long maxA = INT_MAX / 2, maxB = INT_MAX;

// A value of exactly `length` bits (0 for length 0).
long long ofLength(int length) {
  if (length == 0) return 0;
  return rnd.next(1LL << (length - 1), (1LL << length) - 1);
}

// A value in [0, high] of a random bit length up to that of `high`; a draw
// above `high` becomes `high`.
long long randomBitsUpTo(long long high) {
  int bits = 0;
  while (bits < 62 && (1LL << bits) <= high) bits++;
  long long value = ofLength(rnd.next(0, bits));
  return std::min(value, high);
}

// A value in [low, high] near one of its ends, either end by chance.
long long nearAnEnd(long long low, long long high) {
  long long offset = randomBitsUpTo(high - low);
  return rnd.next(0, 1) ? low + offset : high - offset;
}

// A value in [low, high] of a kind drawn at random.
long long anyIn(long long low, long long high) {
  switch (rnd.next(0, 4)) {
    case 0: return std::min(high, low + rnd.next(0, 2));
    case 1: return std::max(low, high - rnd.next(0, 2));
    case 2: {
      long long value = (1LL << rnd.next(0, 30)) + rnd.next(-1, 1);
      return std::max(low, std::min(high, value));
    }
    case 3: return nearAnEnd(low, high);
    default: return rnd.next(low, high);
  }
}

void print(long long a, long long b) {
  ensure(0 <= a && a <= maxA && a <= b && 1 <= b && b <= maxB);
  std::printf("%lld %lld\n", a, b);
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice("mode", {"bits", "gap", "sum", "wide"}, "bits");
  if (mode == "bits") {
    int bits = int(options.number("bits", 1, 31, 31));
    options.done();
    long long b = nearAnEnd(1, (1LL << bits) - 1);
    long long a = nearAnEnd(0, std::min(b, maxA));
    print(a, b);
  } else if (mode == "gap") {
    long long gap = options.number("gap", 0, maxB);
    long long amax = options.number("amax", 0, maxA, maxA);
    options.done();
    long long low = gap == 0 ? 1 : 0, high = std::min(amax, maxB - gap);
    if (low > high) quitf(_fail, "no a in [%lld, %lld] for gap=%lld", low, high, gap);
    long long a = rnd.next(low, high);
    print(a, a + gap);
  } else if (mode == "wide") {
    options.done();
    // The first draw after seeding hardly depends on the last bytes of the
    // command line, where the seed words wide-1, wide-2, ... differ: dropped.
    rnd.next(2);
    if (rnd.next(0, 1)) {
      long long b = anyIn(1, maxB);
      print(anyIn(0, std::min(b, maxA)), b);
    } else {
      long long a = anyIn(0, maxA);
      print(a, anyIn(std::max(a, 1LL), maxB));
    }
  } else {
    long long sum = options.number("sum", 1, maxA + maxB);
    options.done();
    // b = sum - a <= 2^31 - 1 from below, a <= b from above.
    long long a = rnd.next(std::max(0LL, sum - maxB), std::min(sum / 2, maxA));
    print(a, sum - a);
  }
}
