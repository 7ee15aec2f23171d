// Placeholder until the generator of this problem is written.
#include "options.h"

int main(int argc, char* argv[]) {
  registerGen(argc, argv, 1);
  quitf(_fail, "not written yet");
}
