// Tower game validator: one line holding N, a signed 32-bit integer.
#include "validator.h"

int main() {
  validator::Input in;
  in.integer("N", validator::intMin, validator::intMax);
  in.eoln();
  in.eof();
  return validator::valid();
}
