// Inside the engine: the sandbox every program of the package runs in.
// bubblewrap makes a sandbox with its own user, PID, network, IPC and UTS
// namespaces and a read-only view of the system (/usr and the loader's
// cache, nothing of the user's files), where the supervisor
// (supervisor.cpp) runs programs for the judge; each run gets namespaces of
// its own inside it, with a fresh tmpfs as its working folder and /tmp. A
// program sees only itself and what it must read, as descriptors.
// Sandboxes are kept and reused, one per program running at once, as
// starting one costs more than most runs. Where the machine offers cgroups
// (cgroup.h), the kernel bounds each run's memory and processes and
// measures its peak. configureSandbox() and the descriptions are the
// engine's face (engine.h); this is what execute() calls.
#pragma once

#include "engine/engine.h"

namespace judge {

// Whether configureSandbox() turned the sandbox on.
bool sandboxEnabled();

// Runs a program of the package in a sandbox.
Outcome executeInSandbox(const Launch& launch);

}  // namespace judge
