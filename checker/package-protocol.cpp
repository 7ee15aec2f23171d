// The package's own checker protocol: `checker INPUT OUTPUT ANSWER`, exit code
// 0 accepted, 1 wrong answer, 3 failure.
#include "checker.h"

const checker::Protocol checker::protocol{{0, 1, 3}, false};
