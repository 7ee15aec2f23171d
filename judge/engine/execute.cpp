// execute(), the engine's one entry for a run: a launch goes to the sandbox
// or runs as the user's own process; what every run cost is counted here.
#include "engine/engine.h"
#include "engine/process.h"
#include "engine/sandbox.h"
#include "files/files.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace judge {

namespace {

std::atomic<long> programsRun{0};
std::atomic<long long> cpuMicrosUsed{0};

}  // namespace

Outcome execute(const Launch& launch) {
  Outcome outcome = launch.trusted || !sandboxEnabled() ? executeDirect(launch) : executeInSandbox(launch);
  // Output cut short by a full disk is no program's doing: the run stops.
  if (!launch.output.empty()) checkRoom(launch.output);
  programsRun++;
  cpuMicrosUsed += std::llround(outcome.cpuSeconds * 1e6);
  return outcome;
}

Executed executedSoFar() { return {programsRun.load(), static_cast<double>(cpuMicrosUsed.load()) / 1e6}; }

std::string findProgram(const std::string& name, const std::string& debianPackage) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = std::min(folders.find(':', start), folders.size());
    std::string folder = folders.substr(start, end - start);
    std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  throw std::runtime_error(name + " is not installed (Debian package " + debianPackage + "; tools/setup installs it)");
}

std::string describe(const Outcome& outcome) {
  if (outcome.wallTimeout) return "killed after the wall-clock limit";
  if (outcome.memoryKill) return "killed over the memory limit";
  if (outcome.cpuKill) return "killed at the CPU time limit";
  if (outcome.processKill) return "killed over the process limit";
  if (outcome.signal != 0) return "signal " + std::to_string(outcome.signal) + " (" + strsignal(outcome.signal) + ")";
  if (outcome.startFailed) return "could not be started";
  return "exit code " + std::to_string(outcome.exitCode);
}


}  // namespace judge
