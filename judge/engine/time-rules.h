// The clocks every run is held to, in one place for the judge's side
// (process.cpp, sandbox.cpp) and the supervisor's (supervisor.cpp).
#pragma once

#include <cmath>
#include <sys/resource.h>

namespace judge::timeRules {

// The wall clock allows twice the CPU time and a second more: a program
// that sleeps is stopped, one that computes meets its CPU limit first.
inline double wallSeconds(double cpuSeconds) { return 2 * cpuSeconds + 1; }

// The kernel's CPU limit stands behind the judge's own watch, which stops a
// run at its limit: the whole second past it (SIGXCPU), and a second more
// for SIGKILL.
inline rlimit cpuRlimit(double cpuSeconds) {
  auto seconds = static_cast<rlim_t>(std::ceil(cpuSeconds)) + 1;
  return {seconds, seconds + 1};
}

}  // namespace judge::timeRules
