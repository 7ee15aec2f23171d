// Detour polyline: the largest a the contract allows below b.
#include "builder.h"

int main(int argc, char** argv) {
  if (builder::describe(argc, argv, "a = 1000000000, b = 2147483647")) return 0;
  builder::put("1000000000 2147483647\n");
  return builder::finish();
}
