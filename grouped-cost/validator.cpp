// Grouped cost validator: one line "N K C D".
//
// Negative values are refused. The solutions are known to agree only for
// N >= 0, K >= 1, C >= 0, D >= 0: with D < 0 and K * D < C, for instance, the
// accepted solution that caps the last group by C alone prints another total
// than the reference. So valid tests stay in that domain.
#include "validator.h"

#include <algorithm>
#include <climits>

using validator::Input;
using validator::llongMax;

int main() {
  Input in;
  auto atN = in.place();
  long long n = in.integer("N", 0, llongMax);
  in.space();
  long long k = in.integer("K", 1, llongMax);  // the solutions divide by K
  in.space();
  long long c = in.integer("C", 0, llongMax);
  in.space();
  auto atD = in.place();
  long long d = in.integer("D", 0, llongMax);
  in.eoln();
  in.eof();

  // Every product and sum of the total N + q * G + min(r * D, G), with
  // G = min(C, K * D), q = N / K and r = N mod K, must fit in 64 bits. All
  // terms are non-negative, and r * D <= K * D since r < K, so it is enough
  // that K * D, q * G and the two sums fit. The statement bounds K * D and
  // the total by LLONG_MAX too, so both are noted against it.
  if (d > LLONG_MAX / k) Input::failAt(atD.line, atD.token, "K * D overflows 64 bits");
  validator::noteUpper(llongMax, k * d);
  long long g = std::min(c, k * d);
  long long q = n / k, r = n % k;
  long long t = std::min(r * d, g);
  if (g > 0 && q > LLONG_MAX / g) Input::failAt(atN.line, atN.token, "(N / K) * min(C, K * D) overflows 64 bits");
  if (q * g > LLONG_MAX - n || t > LLONG_MAX - n - q * g) Input::failAt(atN.line, atN.token, "the total overflows 64 bits");
  validator::noteUpper(llongMax, n + q * g + t);
  return validator::valid();
}
