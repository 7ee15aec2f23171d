// Detour polyline validator: one line "a b".
#include "validator.h"

#include <climits>

// The answer prints 2a as a signed 32-bit number, so a <= (2^31 - 1) / 2.
const validator::Bound MAX_A{"MAX_A", INT_MAX / 2};

int main() {
  validator::Input in;
  long long a = in.integer("a", 0, MAX_A);
  in.space();
  auto atB = in.place();
  // b >= 1: with b = 0 = a there is no ratio to meet.
  long long b = in.integer("b", 1, validator::intMax);
  in.eoln();
  in.eof();
  // a <= b: the detour's out-and-back leg has length 2(b - a).
  if (a > b) validator::Input::failAt(atB.line, atB.token, "a = " + std::to_string(a) + " exceeds b = " + std::to_string(b));
  return validator::valid();
}
