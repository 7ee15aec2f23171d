// Runs a program of the package as a judge would: given standard input and
// arguments, it captures the exact bytes of standard output and standard
// error, the exit code or the signal, and kills the program at a timeout.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <map>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <vector>

namespace package {

struct RunOptions {
  std::vector<std::string> args;
  std::chrono::milliseconds timeout{60000};
  // `ulimit -s` (soft and hard) for the program; RLIM_INFINITY: unlimited. Without
  // either, the program starts with the soft limit the package tool gives it.
  std::optional<rlim_t> stackLimitBytes;
  std::optional<rlim_t> stackSoftLimitBytes;  // `ulimit -S -s` alone: the program may raise it
  std::optional<rlim_t> cpuLimitSeconds;  // CPU time (RLIMIT_CPU): SIGXCPU at the limit, SIGKILL a second later
  std::optional<rlim_t> addressSpaceLimitBytes;  // RLIMIT_AS: allocations beyond it fail
  std::filesystem::path directory;               // working folder; empty: the test's own
  std::filesystem::path inputFile;               // standard input from this file instead of `input`
};

struct RunResult {
  std::string out;
  std::string err;
  int exitCode = -1;  // -1 unless the program exited by itself
  int signal = 0;     // the signal that ended it, if one did
  bool timedOut = false;
  double cpuSeconds = 0;  // user + system time of the program
  // Its largest resident memory (ru_maxrss). Linux counts the test's own
  // resident memory at the fork in it, so that this is an upper bound.
  long peakKiB = 0;

  bool exitedCleanly() const { return exitCode == 0 && signal == 0 && !timedOut; }
};

// Path of a program in the build's bin folder.
std::string program(std::string_view name);

// Runs the program at `path`; a name without a slash is looked up on the PATH.
// Safe to call from several threads at once.
RunResult run(const std::string& path, std::string_view input, const RunOptions& options = {});

// Runs a program of the package by name.
RunResult runProgram(std::string_view name, std::string_view input, const RunOptions& options = {});

// Success when the named program, given `input`, exits with 0 and prints
// exactly `expected`. The failure message shows the input and both texts.
testing::AssertionResult answers(std::string_view name, std::string_view input,
                                 std::string_view expected);

// Success when a generator refused its command line as testlib fails:
// exit code 3, nothing on standard output, "FAIL ..." on standard error.
testing::AssertionResult refusedAsFailure(const RunResult& result);

// Shows control characters, so that a missing line end stands out.
std::string visible(std::string_view bytes);

std::string readFile(const std::filesystem::path& path);

// What a validator (by program name) reports on a test it must accept: the
// extreme the test takes against each named bound, by name ("-MAX_X" for a
// lower bound -MAX_X).
std::map<std::string, long long> boundsReached(std::string_view validator, std::string_view test);

// A folder of its own under the system's temporary folder, removed with all
// it holds when it goes out of scope.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `text` to the file `name` in the folder, afresh; returns its path.
  std::string write(const std::string& name, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

// Runs `checker INPUT OUTPUT ANSWER` on the three texts, written to files
// in `scratch`.
RunResult runChecker(std::string_view checker, const Scratch& scratch, std::string_view input,
                     std::string_view output, std::string_view answer, const RunOptions& options = {});

}  // namespace package
