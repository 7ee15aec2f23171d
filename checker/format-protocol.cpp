// The problem package format's output validator protocol: `checker INPUT
// ANSWER FEEDBACK_DIR [flags] < OUTPUT`, exit code 42 accepted, 43 wrong
// answer, 1 failure, the reason in FEEDBACK_DIR/judgemessage.txt. An export
// compiles it beside the checker instead of package-protocol.cpp.
#include "checker.h"

const checker::Protocol checker::protocol{{42, 43, 1}, true};
