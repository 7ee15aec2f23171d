// The engine: runs one program confined and measured, and says how it ended.
// It knows nothing of problems, verdicts or the cache; this is its one face.
//
// A launch names the program, its standard input, output and error files,
// its limits and what else it may read; execute() runs it and returns the
// outcome, the kind of record a sandbox program reports: exit code or
// signal, CPU and wall time, peak memory, and which limit stopped it. The
// package's own programs run in the sandbox (bubblewrap, a supervisor
// inside it, cgroups where the machine has them); the machine's tools
// (compiler, zip) run unconfined, as `trusted` launches.
//
// Inside (no file outside this folder includes them): execute.cpp sends
// a launch to one of the two ways of running it; process.h starts,
// watches and reaps processes; cgroup.h makes, reads and removes a run's
// cgroups; sandbox.h keeps the sandboxes and talks to their supervisors;
// supervisor.h is what the two sides of a sandbox say; time-rules.h the
// clocks every run is held to, in the judge and in the supervisor alike.
#pragma once

#include "engine/resident.h"  // residentKiB(): how the engine reads a process's memory, for measuring tools too

#include <stdexcept>
#include <string>
#include <vector>

namespace judge {

struct Limits {
  double seconds = 2;            // CPU time: a run is stopped when it reaches it; the wall clock
                                 // allows more (time-rules.h), for runs that sleep
  long memoryMiB = 256;          // resident memory; a program that passes it is stopped
  long long outputBytes = 1 << 26;
  long stackMiB = 0;             // the stack limit; 0 keeps the judge's own
  int processes = 64;            // processes and threads at once, where cgroups bound them
};

struct Launch {
  std::vector<std::string> command;  // program and arguments
  std::string input;                 // file for standard input ("" for /dev/null)
  std::string output;                // file for standard output
  std::string errors;                // file for standard error
  Limits limits;
  std::vector<std::string> files;    // what a sandboxed program may read besides itself (absolute paths)
  bool trusted = false;              // a program of the machine (compiler, zip): runs unconfined
  std::string directory;             // a trusted program's working folder ("" for the judge's own)
};

struct Outcome {
  int exitCode = -1;        // when the program exited by itself
  int signal = 0;           // when a signal ended it
  double cpuSeconds = 0;
  double wallSeconds = 0;
  long peakKiB = 0;
  bool wallTimeout = false;  // killed by the wall clock
  bool memoryKill = false;   // killed for passing the memory limit
  bool cpuKill = false;      // killed when its CPU time reached the limit
  bool processKill = false;  // killed for starting more processes than allowed
  bool startFailed = false;  // could not be executed at all: the sandbox's failure, not the program's

  bool exitedCleanly() const {
    return exitCode == 0 && signal == 0 && !wallTimeout && !memoryKill && !cpuKill && !processKill;
  }
};

// Runs the program as the launch says and waits for it; always reaps it.
Outcome execute(const Launch& launch);

// Describes how a program ended, for messages: "exit code 3", "signal 6 (Aborted)"...
std::string describe(const Outcome& outcome);

// Every program execute() has run so far, and their CPU time together: what
// the cores were given to do, against which a run's wall time is weighed.
struct Executed {
  long programs = 0;
  double cpuSeconds = 0;
};
Executed executedSoFar();

// Kills every program still running; for a judge that is told to stop.
void killAll();

// The path of a program on the PATH; when there is none, the error names the
// Debian package that has it.
std::string findProgram(const std::string& name, const std::string& debianPackage);

// The sandbox cannot start on this machine; the message says why.
struct SandboxUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Called once when the tool starts. With `wanted`, checks that a sandboxed
// program starts here and throws SandboxUnavailable when it does not;
// without, the package's programs run as the user's own processes.
void configureSandbox(bool wanted);

// Whether a run's wall-clock stop leaves out the time it waited for a CPU
// (the sandbox with cgroups, which lists the run's processes), so that only
// a program that sleeps meets it.
bool wallClockSparesWaiting();

// One line for the report: what confines the programs, or that nothing does.
std::string sandboxDescription();

// What a run's outcome depends on besides the program and its input: the
// sandbox and the supervisor's own bytes, for the cache's keys.
std::string sandboxFingerprint();

}  // namespace judge
