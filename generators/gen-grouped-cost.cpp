// Tests of the grouped cost problem: one line "N K C D", with N >= 0, K >= 1,
// C >= 0, D >= 0 and the total N + q * G + min(r * D, G) within 2^63 - 1,
// where q = N / K, r = N mod K and G = min(C, K * D).
//
//   gen-grouped-cost [mode=random|bits|groups|limit|wide] [options] [seed words]
//
// mode=random (default): N, K, C and D uniform in [0, n], [1, k], [0, c] and
//   [0, d] (n=40 k=10 c=40 d=10). Small bounds make every comparison of the
//   formula fall either way, ties included.
// mode=bits: the group count q = N / K gets a bit length drawn from
//   0 .. bits (bits=63), K one from 1 .. min(bits, 63 - that), C and D from
//   0 .. bits, and each a value of exactly its length; the rest N mod K gets
//   a random bit length below K's. Zeros, tiny values and values around 2^31,
//   2^32, 2^53 and 2^62 all turn up. When the total does not fit, C or D
//   (either, by chance) is drawn again under the largest full-group price
//   that fits.
// mode=groups q=Q: exactly Q full groups (N / K = Q), K in [1, k] (k=1000) as
//   far as N still fits. rest=random|zero|last (random) puts N mod K anywhere
//   in [0, K - 1], at 0 or at K - 1. price=fixed|unit (fixed): a full group
//   costs C, below K * D, or K * D, below C. The full group's price is
//   uniform up to what the total allows.
// mode=limit: the total is exactly 2^63 - 1 - slack (slack=0). K, C and D
//   get random bit lengths; N is found by bisection, as the total grows
//   strictly with N.
// mode=wide: every kind of test the format admits. K, then the full-group
//   count q, the rest N mod K and D, each over all that the values before it
//   leave, and each, with equal chance, 0 or a few steps above, its largest
//   value or a few steps below, a power of two or one next to it, a value of
//   a random bit length, or a uniform one: K = 1 and K = 2^63 - 1, no full
//   group, no rest or the longest, N = 2^63 - 1. C is of the same kinds, or
//   ties a group's price: K * D or the last group's r * D, or one off either.
//   A total that does not fit gets a cheaper group price; one test in eight
//   gets the N whose total is 2^63 - 1 or a few below it instead.
//
// Random mode draws again while the total would overflow; bounds that keep
// failing to fit fail.
#include "options.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// Exact arithmetic for the overflow checks: every product of two 64-bit
// values fits.
__extension__ typedef __int128 wide;

struct Test {
  long long n, k, c, d;
};

// The total in exact arithmetic, or -1 when K * D itself leaves 64 bits.
wide total(const Test& t) {
  wide kd = wide(t.k) * t.d;
  if (kd > LLONG_MAX) return -1;
  wide g = t.c < kd ? wide(t.c) : kd;
  wide rd = wide(t.n % t.k) * t.d;
  return wide(t.n) + wide(t.n / t.k) * g + (rd < g ? rd : g);
}

bool fits(const Test& t) {
  wide sum = total(t);
  return sum >= 0 && sum <= LLONG_MAX;
}

// Uniform in [low, high], also when the range holds all 2^63 non-negative
// values, which rnd.next cannot count.
long long uniform(long long low, long long high) {
  if (low == 0 && high == LLONG_MAX) return rnd.next(0LL, LLONG_MAX - 1) + rnd.next(0, 1);
  return rnd.next(low, high);
}

// A value of exactly `length` bits (0 for length 0).
long long ofLength(int length) {
  if (length == 0) return 0;
  long long low = 1LL << (length - 1);
  long long high = length == 63 ? LLONG_MAX : (1LL << length) - 1;
  return rnd.next(low, high);
}

long long randomBits(int maxBits, int minBits = 0) { return ofLength(rnd.next(minBits, maxBits)); }

// A value in [0, high] of a random bit length up to that of `high`; a draw
// above `high` becomes `high`, so the bound itself turns up often.
long long randomBitsUpTo(long long high) {
  int bits = 0;
  while (bits < 63 && (1LL << bits) <= high) bits++;
  return std::min(randomBits(bits), high);
}

// The largest K with q * K + K - 1 <= 2^63 - 1, that is K <= 2^63 / (q + 1);
// q + 1 is counted unsigned, as q may be the largest value.
long long largestK(long long q) {
  unsigned long long room = (1ULL << 63) / ((unsigned long long)q + 1);
  return (long long)std::min(room, (unsigned long long)LLONG_MAX);
}

// The largest full-group price G with q * G + min(r * D, G) <= 2^63 - 1 - N:
// the last group costs at most G, so (q + 1) * G must fit.
long long largestPrice(long long n, long long q) {
  return (long long)((unsigned long long)(LLONG_MAX - n) / ((unsigned long long)q + 1));
}

const int attempts = 1000;

template <typename Draw>
Test drawFitting(Draw draw) {
  for (int i = 0; i < attempts; i++) {
    Test t = draw();
    if (fits(t)) return t;
  }
  quitf(_fail, "no fitting test in %d draws: bounds too large", attempts);
}

Test bits(int maxBits) {
  // Bit lengths that add up to at most 63 keep N = q * K + r below 2^63.
  int qLength = rnd.next(0, maxBits);
  int kLength = rnd.next(1, std::max(1, std::min(maxBits, 63 - qLength)));
  long long q = ofLength(qLength), k = ofLength(kLength);
  long long n = q * k + randomBitsUpTo(k - 1);
  long long c = randomBits(maxBits), d = std::min(randomBits(maxBits), LLONG_MAX / k);
  long long gBound = largestPrice(n, q);
  if (std::min(c, k * d) > gBound) {
    if (rnd.next(0, 1)) c = randomBitsUpTo(gBound);
    else d = randomBitsUpTo(gBound / k);
  }
  return {n, k, c, d};
}

Test groups(long long q, long long kBound, const std::string& rest, const std::string& price) {
  long long k = rnd.next(1LL, std::min(kBound, largestK(q)));
  long long r = rest == "zero" ? 0 : rest == "last" ? k - 1 : rnd.next(0LL, k - 1);
  long long n = q * k + r;

  // One below the largest value leaves room for a C above K * D.
  long long gBound = std::min(largestPrice(n, q), LLONG_MAX - 1);
  long long g = rnd.next(0LL, gBound);
  if (price == "fixed") {
    // C = G below K * D; D up to its largest value, at a random bit length,
    // so that the last group falls on either side of C.
    long long c = std::min(g, LLONG_MAX / k * k - 1);
    long long dLow = c / k + 1, dHigh = LLONG_MAX / k;
    long long d = dLow + randomBits(63) % (dHigh - dLow + 1);
    return {n, k, c, d};
  }
  long long d = g / k;
  long long c = rnd.next(k * d + 1, LLONG_MAX);
  return {n, k, c, d};
}

// A value in [0, high] of a kind drawn at random.
long long anyUpTo(long long high) {
  switch (rnd.next(0, 5)) {
    case 0: return std::min(high, (long long)rnd.next(0, 2));
    case 1: return std::max(0LL, high - rnd.next(0, 2));
    case 2: {
      long long value = (1LL << rnd.next(0, 62)) + rnd.next(-1, 1);
      return std::min(high, value);
    }
    case 3: return randomBitsUpTo(high);
    case 4: return std::min(high, (long long)rnd.next(0, 20));
    default: return uniform(0, high);
  }
}

// The largest N whose total stays within `target`; the total is strictly
// increasing in N, as every unit adds at least 1.
long long largestWithin(Test t, long long target) {
  long long low = 0, high = target;  // the total is at least N
  while (low < high) {
    long long gap = high - low;  // the upper middle, without overflow at full range
    long long middle = low + gap / 2 + gap % 2;
    t.n = middle;
    if (total(t) <= target) low = middle;
    else high = middle - 1;
  }
  return low;
}

Test limit(long long slack) {
  long long target = LLONG_MAX - slack;
  for (int i = 0; i < attempts; i++) {
    Test t{0, randomBits(62, 1), randomBits(63), randomBits(63)};
    if (wide(t.k) * t.d > LLONG_MAX) continue;
    t.n = largestWithin(t, target);
    if (total(t) == target) return t;
  }
  quitf(_fail, "no test with total %lld in %d draws", target, attempts);
}

// mode=wide: a test of kinds drawn at random.
Test anyKind() {
  Test t{};
  t.k = 1 + anyUpTo(LLONG_MAX - 1);
  long long q = anyUpTo(LLONG_MAX / t.k);
  long long r = anyUpTo(std::min(t.k - 1, LLONG_MAX - q * t.k));
  t.n = q * t.k + r;
  t.d = anyUpTo(LLONG_MAX / t.k);
  long long kd = t.k * t.d;
  // r * D <= K * D fits as r < K.
  long long tie = rnd.next(0, 1) ? kd : r * t.d;
  switch (rnd.next(0, 2)) {
    case 0: t.c = anyUpTo(LLONG_MAX); break;
    case 1: t.c = tie; break;
    default: t.c = tie == 0 ? 1 : tie == LLONG_MAX ? tie - 1 : tie + (rnd.next(0, 1) ? 1 : -1);
  }
  if (rnd.next(0, 7) == 0) {
    t.n = largestWithin(t, LLONG_MAX - anyUpTo(3));
  } else if (!fits(t)) {
    // The last group costs at most G, so (q + 1) * G <= 2^63 - 1 - N fits.
    long long gBound = largestPrice(t.n, q);
    if (rnd.next(0, 1)) t.c = anyUpTo(gBound);
    else t.d = anyUpTo(gBound / t.k);
  }
  return t;
}

}  // namespace

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  Options options(argc, argv);
  std::string mode = options.choice("mode", {"random", "bits", "groups", "limit", "wide"}, "random");
  Test test{};
  if (mode == "random") {
    long long n = options.number("n", 0, LLONG_MAX, 40);
    long long k = options.number("k", 1, LLONG_MAX, 10);
    long long c = options.number("c", 0, LLONG_MAX, 40);
    long long d = options.number("d", 0, LLONG_MAX, 10);
    options.done();
    test = drawFitting([&] { return Test{uniform(0, n), rnd.next(1LL, k), uniform(0, c), uniform(0, d)}; });
  } else if (mode == "bits") {
    int maxBits = int(options.number("bits", 1, 63, 63));
    options.done();
    test = bits(maxBits);
  } else if (mode == "groups") {
    long long q = options.number("q", 0, LLONG_MAX);
    long long k = options.number("k", 1, LLONG_MAX, 1000);
    std::string rest = options.choice("rest", {"random", "zero", "last"}, "random");
    std::string price = options.choice("price", {"fixed", "unit"}, "fixed");
    options.done();
    test = groups(q, k, rest, price);
  } else if (mode == "wide") {
    options.done();
    // The first draw after seeding hardly depends on the last bytes of the
    // command line, where the seed words wide-1, wide-2, ... differ: dropped.
    rnd.next(2);
    test = anyKind();
  } else {
    long long slack = options.number("slack", 0, LLONG_MAX, 0);
    options.done();
    test = limit(slack);
  }
  ensure(fits(test));
  std::printf("%lld %lld %lld %lld\n", test.n, test.k, test.c, test.d);
}
