// Tests of the tower game problem: one line holding N, a signed 32-bit integer.
//
//   gen-tower-game [mode=range|bits|wide] [options] [seed words]
//
// mode=range (default): N uniform in [low, high] (low=-2147483648,
//   high=2147483647).
// mode=bits: N in [-2^bits, 2^bits - 1] (bits=31): a value of a random bit
//   length in 0 .. bits, or its bitwise complement (-1 - v), with equal
//   chance. Every magnitude turns up equally often: 0 and -1, values around
//   2^15, 2^24 and the ends of the 32-bit range.
// mode=wide: N of every kind the format admits, each kind equally likely:
//   0 and small values of either sign, either end of the 32-bit range or a
//   few steps inside it, a power of two of either sign or one next to it,
//   a value of a random bit length of either sign, a uniform one.
// mod=M rest=R (every mode, M=1 R=0): N mod M = R, with the residue taken in
//   0 .. M - 1 (so -1 mod 4 = 3). The drawn value moves down to the nearest
//   such value, or up by M when that leaves the range; a range without such
//   a value fails.
#include "options.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// A value of a random bit length up to `bits`, or its complement.
long long randomBits(int bits) {
  int length = rnd.next(0, bits);
  long long value = length == 0 ? 0 : rnd.next(1LL << (length - 1), (1LL << length) - 1);
  return rnd.next(0, 1) ? value : -1 - value;
}

// One N of a kind drawn at random, over the whole 32-bit range.
long long anyKind() {
  switch (rnd.next(0, 5)) {
    case 0: return rnd.next(-4, 4);
    case 1: return INT_MIN + rnd.next(0, 4);
    case 2: return INT_MAX - rnd.next(0, 4);
    case 3: {
      long long power = 1LL << rnd.next(0, 31);  // 2^31 itself only as -2^31
      long long value = (rnd.next(0, 1) ? power : -power) + rnd.next(-1, 1);
      return std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value));
    }
    case 4: return randomBits(31);
    default: return rnd.next((long long)INT_MIN, (long long)INT_MAX);
  }
}

// The residue of x modulo m in 0 .. m - 1, for negative x too.
long long residue(long long x, long long m) { return ((x % m) + m) % m; }

// Moves x in [low, high] onto the residue `rest` modulo m.
long long snap(long long x, long long low, long long high, long long m, long long rest) {
  long long y = x - residue(x - rest, m);
  if (y < low) y += m;
  if (y > high) quitf(_fail, "no N = %lld mod %lld in [%lld, %lld]", rest, m, low, high);
  return y;
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice("mode", {"range", "bits", "wide"}, "range");
  long long low = INT_MIN, high = INT_MAX, n = 0;
  if (mode == "range") {
    low = options.number("low", INT_MIN, INT_MAX, INT_MIN);
    high = options.number("high", low, INT_MAX, INT_MAX);
    n = rnd.next(low, high);
  } else if (mode == "wide") {
    // The first draw after seeding hardly depends on the last bytes of the
    // command line, where the seed words wide-1, wide-2, ... differ: dropped.
    rnd.next(2);
    n = anyKind();
  } else {
    int bits = int(options.number("bits", 0, 31, 31));
    low = -(1LL << bits);
    high = (1LL << bits) - 1;
    n = randomBits(bits);
  }
  long long m = options.number("mod", 1, 1LL << 31, 1);
  long long rest = options.number("rest", 0, m - 1, 0);
  options.done();
  std::printf("%lld\n", snap(n, low, high, m, rest));
}
