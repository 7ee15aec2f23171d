// The package's own validator protocol: exit code 0 accepts a test, 3 refuses
// it; an accepted test's bounds reached are printed on standard output.
#include "validator.h"

const validator::Protocol validator::protocol{0, 3, true};
