// Prints what a generator sees from a fixed sequence of draws after
// registerGen(argc, argv, 1), one line per kind of call: eight int-form
// next(2), eight next(1LL, 10LL), eight int-form next(26), eight
// next(1LL, 1000000000000LL), and 0 .. 9 after shuffle. The tests compare the
// lines with values that testlib 0.9.21 draws.
#include "testlib.h"

#include <cstdio>
#include <vector>

template <typename Draw>
void line(Draw draw) {
  for (int k = 0; k < 8; k++) std::printf(k ? " %lld" : "%lld", static_cast<long long>(draw()));
  std::printf("\n");
}

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  line([] { return rnd.next(2); });
  line([] { return rnd.next(1LL, 10LL); });
  line([] { return rnd.next(26); });
  line([] { return rnd.next(1LL, 1000000000000LL); });
  std::vector<int> v;
  for (int i = 0; i < 10; i++) v.push_back(i);
  shuffle(v.begin(), v.end());
  for (int i = 0; i < 10; i++) std::printf(i ? " %d" : "%d", v[i]);
  std::printf("\n");
}
