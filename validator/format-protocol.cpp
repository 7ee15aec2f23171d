// The problem package format's input validator protocol: exit code 42 accepts
// a test, 43 refuses it. An export compiles it beside the validator instead
// of package-protocol.cpp.
#include "validator.h"

const validator::Protocol validator::protocol{42, 43, false};
