// Runs one program as a judge does: standard input from a file, standard
// output and standard error into files, limited in time, memory, output size
// and processes, and always reaped. The package's own programs run in the
// sandbox (sandbox.h); the machine's tools (compiler, zip) do not.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace judge {

struct Limits {
  double seconds = 2;            // CPU time: a run is stopped when it reaches it; the wall clock
                                 // allows twice as much plus a second, for runs that sleep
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
  bool startFailed = false;  // could not be executed at all

  bool exitedCleanly() const {
    return exitCode == 0 && signal == 0 && !wallTimeout && !memoryKill && !cpuKill && !processKill;
  }
};

Outcome execute(const Launch& launch);

// Every program execute() has run so far, and their CPU time together: what
// the cores were given to do, against which a run's wall time is weighed.
struct Executed {
  long programs = 0;
  double cpuSeconds = 0;
};
Executed executedSoFar();

// The path of a program on the PATH; when there is none, the error names the
// Debian package that has it.
std::string findProgram(const std::string& name, const std::string& debianPackage);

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

// Kills every program still running; for a judge that is told to stop.
void killAll();

// Describes how a program ended, for messages: "exit code 3", "signal 6 (Aborted)"...
std::string describe(const Outcome& outcome);

}  // namespace judge
