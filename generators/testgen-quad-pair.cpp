// One test for the perimeter comparison problem: two rhombi with sides √s1 and
// √s2, where s1 < s2 are neighbouring values among the sums i² + j² with
// 0 <= i, j <= n and √s2 - √s1 is the smallest such gap. Both share the first
// vertex (-n, 0) and are mirror-symmetric about the x-axis.
//
//   testgen-quad-pair n
//
// The test depends on n alone; rnd is seeded but never drawn from.
//
// Up to n = 32767 there are about n² sums, far too many to keep each with its
// pair (i, j). So the sums are only marked in a bitset (2n² bits, 256 MiB at
// the top of the range), scanned in increasing order, and the pair of each of
// the two chosen sums is searched for afterwards.
#include "testlib.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64, "the gaps need the x86 80-bit extended long double");

const int MAX = 32767;  // the largest n whose sums i² + j² fit in an int

int n;
std::vector<unsigned long long> sums;  // bit s is set when s = i² + j² with 0 <= i, j <= n

const int BLOCK = 1 << 21;  // sums marked together: 256 KiB of the bitset

void mark(int s) { sums[s >> 6] |= 1ULL << (s & 63); }

// The least j >= 0 with j² >= r.
long long first(long long r) {
  if (r <= 0) return 0;
  long long j = std::llround(std::sqrt(double(r)));
  while (j * j < r) j++;
  while (j > 0 && (j - 1) * (j - 1) >= r) j--;
  return j;
}

// The representation of sum s with the largest i; its j is never larger than i.
std::pair<int, int> get(int s) {
  for (int i = n; i >= 0; i--) {
    long long r = s - 1LL * i * i;
    if (r < 0) continue;
    long long j = std::llround(std::sqrt(double(r)));
    if (j * j == r && j <= n) return {i, int(j)};
  }
  return {-1, -1};  // not reached: s is a sum
}

void print(int a, int b) {
  std::printf("4\n%d 0\n%d %d\n%d 0\n%d %d\n", -n, -n + a, b, -n + 2 * a, -n + a, -b);
}

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  if (argc < 2) quitf(_fail, "expected one argument, the size bound n");
  n = std::atoi(argv[1]);
  // Below 1 there is no pair of sums to choose from; above MAX the sums overflow.
  if (n < 1 || n > MAX) quitf(_fail, "n = %d is outside 1 .. %d", n, MAX);

  // i² + j² and j² + i² are the same sum, so j <= i marks them all. Row i
  // spreads its sums over i² .. 2i², so marking row after row would miss the
  // cache at nearly every sum; instead every block of BLOCK sums is marked
  // whole, from the part of each row that falls into it.
  int top = 2 * n * n;
  sums.assign(top / 64 + 1, 0);
  for (long long lo = 0; lo <= top; lo += BLOCK) {
    long long hi = lo + BLOCK;
    for (int i = 0; i <= n && 1LL * i * i < hi; i++) {
      long long j = first(lo - 1LL * i * i);
      for (; j <= i && i * i + j * j < hi; j++) mark(int(i * i + j * j));
    }
  }

  // Neighbouring sums in increasing order; a strict comparison keeps the
  // first of equal gaps.
  long double best = 1000000007;
  int low = -1, high = -1;
  int last = -1;
  long double lastRoot = 0;
  for (int w = 0; w < int(sums.size()); w++) {
    for (unsigned long long bits = sums[w]; bits; bits &= bits - 1) {
      int s = w * 64 + std::countr_zero(bits);
      long double root = std::sqrt((long double)s);
      if (last >= 0) {
        long double d = root - lastRoot;
        if (best > d) {
          best = d;
          low = last;
          high = s;
        }
      }
      last = s;
      lastRoot = root;
    }
  }

  auto [a, b] = get(low);
  auto [c, d] = get(high);
  print(a, b);
  print(c, d);
}
