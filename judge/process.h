// Runs one program as a judge does: standard input from a file, standard
// output and standard error into files, limited in time, memory and output
// size, and always reaped.
#pragma once

#include <string>
#include <vector>

namespace judge {

struct Limits {
  double seconds = 2;            // CPU time; the wall clock allows twice as much plus a second
  long memoryMiB = 256;          // resident memory; a program that passes it is stopped
  long long outputBytes = 1 << 26;
  long stackMiB = 0;             // the stack limit; 0 keeps the judge's own
};

struct Launch {
  std::vector<std::string> command;  // program and arguments
  std::string input;                 // file for standard input ("" for /dev/null)
  std::string output;                // file for standard output
  std::string errors;                // file for standard error
  Limits limits;
  std::string directory;             // working folder ("" for the judge's own)
};

struct Outcome {
  int exitCode = -1;        // when the program exited by itself
  int signal = 0;           // when a signal ended it
  double cpuSeconds = 0;
  double wallSeconds = 0;
  long peakKiB = 0;
  bool wallTimeout = false;  // killed by the wall clock
  bool memoryKill = false;   // killed for passing the memory limit
  bool startFailed = false;  // could not be executed at all

  bool exitedCleanly() const { return exitCode == 0 && signal == 0 && !wallTimeout; }
};

Outcome execute(const Launch& launch);

// The path of a program on the PATH; when there is none, the error names the
// Debian package that has it.
std::string findProgram(const std::string& name, const std::string& debianPackage);

// Kills every program still running; for a judge that is told to stop.
void killAll();

// Describes how a program ended, for messages: "exit code 3", "signal 6 (Aborted)"...
std::string describe(const Outcome& outcome);

}  // namespace judge
