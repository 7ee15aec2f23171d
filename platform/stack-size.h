// The stack every program's main gets, whatever `ulimit -s` it is started
// with (stack-reserve.cpp). The package tool and the tests start programs
// with this soft stack limit where they may, so that none has to start again
// to get it.
#pragma once

#include <sys/resource.h>

// AddressSanitizer puts guard zones around the locals of every frame, which
// makes frames about three times larger; the sanitizer build gets a stack to
// match, so that it recurses as deep as the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr rlim_t mainStackBytes = rlim_t{1024} << 20;
#else
constexpr rlim_t mainStackBytes = rlim_t{256} << 20;
#endif

// Raises this process's soft stack limit to mainStackBytes where it is lower
// and the hard limit allows; children started from now on inherit it.
inline void raiseSoftStackLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return;
  bool low = limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < mainStackBytes;
  bool allowed = limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= mainStackBytes;
  if (low && allowed) {
    limit.rlim_cur = mainStackBytes;
    setrlimit(RLIMIT_STACK, &limit);
  }
}
