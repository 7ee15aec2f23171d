// Tower game validator: one line holding N, a signed 32-bit integer.
#include "validator.h"

#include <climits>

int main() {
  validator::Input in;
  in.integer("N", INT_MIN, INT_MAX);
  in.eoln();
  in.eof();
  return validator::valid();
}
