// Grouped cost: one line of four numbers; the largest useful one has N near
// 10^18, so that every product is large but the total still fits 64 bits.
#include "builder.h"

int main(int argc, char** argv) {
  if (builder::describe(argc, argv, "N = 999999999999999999, K = 1000003, C = 500000, D = 1")) return 0;
  builder::put("999999999999999999 1000003 500000 1\n");
  return builder::finish();
}
