// Inside the engine: the cgroups that bound and measure a run, where the
// machine offers them (v1's memory and pids controllers, or v2 with both).
// Their life: findCgroups() once when the sandbox is configured; for each
// run a RunCgroup, made with the run's limits (prepare), whose process
// lists the program writes itself into (enter), read while and after it
// runs (stats), and removed when it goes out of scope (remove).
#pragma once

#include "engine/engine.h"
#include "engine/process.h"

#include <optional>
#include <string>
#include <vector>

namespace judge {

// Where a cgroup hierarchy keeps what the judge reads and writes; v1 keeps
// memory, pids and CPU time in three hierarchies, v2 all in one.
struct CgroupLayout {
  std::string name;  // for the report
  bool unified;      // v2
  std::string memoryRoot, pidsRoot;
  std::string cpuRoot;  // "" where the machine counts no CPU time by cgroup
  const char* memoryLimit;
  const char* swapLimit;
  const char* memoryPeak;
  const char* memoryEvents;  // counts "oom_kill"
};

// The machine's cgroups where a run's folders can be made and take limits;
// folders that runs of a judge now gone left behind are removed.
std::optional<CgroupLayout> findCgroups();

// The cgroups of one run. Inactive where the machine offers none.
class RunCgroup {
 public:
  // Makes the run's folders with its memory and process limits.
  RunCgroup(const std::optional<CgroupLayout>& layout, const Limits& limits);
  // Removes them, once the run's last processes are gone.
  ~RunCgroup();
  RunCgroup(const RunCgroup&) = delete;
  RunCgroup& operator=(const RunCgroup&) = delete;

  bool active() const { return !dirs_.empty(); }
  // Open process lists, one per hierarchy, for the program to enter.
  const std::vector<int>& processLists() const { return processLists_.fds; }

  // The program tried to start more processes or threads than allowed.
  bool overProcessLimit() const;
  // The kernel killed a process of the run for passing the memory limit.
  bool memoryKilled() const;
  // Seconds the run spent ready to run but waiting for a CPU: the kernel's
  // run delay of the thread, among those alive now, that waited longest.
  // The part of the run's wall time that belongs to a busy machine; never
  // more than the wall time, however many threads wait side by side, so
  // that a program of many threads that sleep cannot stretch it.
  double waitedForCpu() const;
  // CPU seconds of every process the run has had, whether or not the
  // program waited for it; -1 where no cgroup counts them.
  double cpuSeconds() const;
  // The run's peak memory in KiB; 0 where the kernel does not keep it.
  long peakKiB() const;

  // Ends every process of the run; its supervisor then reports as usual.
  void killAll() const;

 private:
  const CgroupLayout* layout_ = nullptr;
  std::vector<std::string> dirs_;  // one per hierarchy
  std::string memory_, cpu_;      // the run's memory and CPU cgroups ("" where none counts CPU time)
  Descriptors processLists_;
  int pidsEvents_ = -1;
};

}  // namespace judge
