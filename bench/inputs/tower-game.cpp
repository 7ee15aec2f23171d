// Tower game: one number, the largest signed 32-bit one.
#include "builder.h"

int main(int argc, char** argv) {
  if (builder::describe(argc, argv, "N = 2147483647")) return 0;
  builder::put("2147483647\n");
  return builder::finish();
}
