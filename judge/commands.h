// The package tool's subcommands. Each adds itself to the command line and
// runs from its callback; `Tool` is what they share.
#pragma once

#include "cache.h"

#include <CLI/CLI.hpp>
#include <string>

namespace judge {

// The exit codes, for --help.
constexpr const char* exitCodes =
    "Exit codes: 0 all well; 1 an expectation not met, a problem stopped, or (stress) a test found; 2 a bad "
    "command line, or a machine where the sandbox cannot start. Every error is one line starting \"judge: \".";

struct Tool {
  std::string manifest;  // the build's package manifest
  std::string workDir;   // scratch space, removed when the tool ends
  int exitCode = 0;      // 0 all well, 1 a failed expectation or a finding, 2 a bad command line
                         // (exitCodes below says it to the user)
  Cache cache;           // in the build folder, beside the manifest; off with --no-cache
};

// `run`: judge the whole package (the default subcommand).
void addRunCommand(CLI::App& app, Tool& tool);

// `stress`: a solution against the reference on random tests until they disagree.
void addStressCommand(CLI::App& app, Tool& tool);

// `statements`: the problems' statements as web pages and a PDF booklet.
void addStatementsCommand(CLI::App& app, Tool& tool);

// `export`: the package in the problem package format, for judging systems.
void addExportCommand(CLI::App& app, Tool& tool);

// `mutants`: how well the tests catch small changes of each reference solution.
void addMutantsCommand(CLI::App& app, Tool& tool);

// A bad command line found after parsing: the message, exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A whole-number option below its least value: "--jobs must be at least 1".
inline void requireAtLeast(long value, long least, const std::string& option) {
  if (value < least) throw UsageError(option + " must be at least " + std::to_string(least));
}

}  // namespace judge
