// The package's own validator protocol: exit code 0 accepts a test, 3 refuses it.
#include "validator.h"

const validator::Protocol validator::protocol{0, 3};
