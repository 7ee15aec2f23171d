// The sandbox every program of the package runs in. bubblewrap makes a
// sandbox with its own user, PID, network, IPC and UTS namespaces and a
// read-only view of the system (/usr and the loader's cache, nothing of the
// user's files), where the supervisor (supervisor.cpp) runs programs for the
// judge; each run gets namespaces of its own inside it, with a fresh tmpfs
// as its working folder and /tmp. A program sees only itself and what it
// must read, as descriptors. Sandboxes are kept and reused, one per program
// running at once, as starting one costs more than most runs. Where the
// machine offers cgroups (v1's memory and pids controllers, or v2 with both),
// the kernel bounds each run's memory and processes and measures its peak.
#pragma once

#include "process.h"

#include <stdexcept>
#include <string>

namespace judge {

// The sandbox cannot start on this machine; the message says why.
struct SandboxUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Called once when the tool starts. With `wanted`, checks that a sandboxed
// program starts here and throws SandboxUnavailable when it does not;
// without, the package's programs run as the user's own processes.
void configureSandbox(bool wanted);

bool sandboxEnabled();

// Whether a run's wall-clock stop leaves out the time it waited for a CPU
// (the sandbox with cgroups, which lists the run's processes), so that only
// a program that sleeps meets it.
bool wallClockSparesWaiting();

// One line for the report: what confines the programs, or that nothing does.
std::string sandboxDescription();

// What a run's outcome depends on besides the program and its input: the
// sandbox and the supervisor's own bytes, for the cache's keys.
std::string sandboxFingerprint();

// Runs a program of the package in a sandbox: execute() sends it here.
Outcome executeInSandbox(const Launch& launch);

}  // namespace judge
