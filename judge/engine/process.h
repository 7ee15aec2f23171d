// Inside the engine: processes started without copying the judge's memory,
// in process groups of their own that a stop reaches, watched against their
// limits and always reaped. A trusted launch, or any launch with the
// sandbox off, runs here as the user's own process; the sandbox starts its
// bubblewrap through the same primitives.
#pragma once

#include "engine/engine.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace judge {

// Runs the launch as the user's own process, its resident memory polled.
Outcome executeDirect(const Launch& launch);

// Descriptors that are closed however a launch ends.
struct Descriptors {
  std::vector<int> fds;
  Descriptors() = default;
  Descriptors(const Descriptors&) = delete;
  Descriptors& operator=(const Descriptors&) = delete;
  ~Descriptors();
  int add(int fd, const std::string& path);  // throws when open() failed
};

// The run's standard input, output and error, opened as the launch says.
std::vector<int> openStandard(const Launch& launch, Descriptors& owner);

// For the sandbox's own processes: starts `command` with fds[i] as its
// descriptor i, in a process group of its own that killAll() reaches;
// stopProcess gives it `grace` to end by itself, then kills the group, and
// reaps it.
pid_t startProcess(const std::vector<std::string>& command, const std::vector<int>& fds, const Launch& launch,
                   bool dieWithThread);
void stopProcess(pid_t pid, std::chrono::milliseconds grace);

}  // namespace judge
