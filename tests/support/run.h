// Runs a program of the package as a judge would: given standard input and
// arguments, it captures the exact bytes of standard output and standard
// error, the exit code or the signal, and kills the program at a timeout.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <vector>

namespace package {

struct RunOptions {
  std::vector<std::string> args;
  std::chrono::milliseconds timeout{60000};
  std::optional<rlim_t> stackLimitBytes;  // `ulimit -s` (soft and hard) for the program
};

struct RunResult {
  std::string out;
  std::string err;
  int exitCode = -1;  // -1 unless the program exited by itself
  int signal = 0;     // the signal that ended it, if one did
  bool timedOut = false;

  bool exitedCleanly() const { return exitCode == 0 && signal == 0 && !timedOut; }
};

// Path of a program in the build's bin folder.
std::string program(std::string_view name);

RunResult run(const std::string& path, std::string_view input, const RunOptions& options = {});

// Runs a program of the package by name.
RunResult runProgram(std::string_view name, std::string_view input, const RunOptions& options = {});

// Success when the named program, given `input`, exits with 0 and prints
// exactly `expected`. The failure message shows the input and both texts.
testing::AssertionResult answers(std::string_view name, std::string_view input,
                                 std::string_view expected);

// Shows control characters, so that a missing line end stands out.
std::string visible(std::string_view bytes);

}  // namespace package
