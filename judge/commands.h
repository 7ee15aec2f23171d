// The package tool's subcommands. Each adds itself to the command line and
// runs from its callback; `Tool` is what they share.
#pragma once

#include "manifest.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace judge {

struct Tool {
  std::string manifest;  // the build's package manifest
  std::string workDir;   // scratch space, removed when the tool ends
  int exitCode = 0;      // 0 all well, 1 a failed expectation or a finding, 2 a bad command line
};

// `run`: judge the whole package (the default subcommand).
void addRunCommand(CLI::App& app, Tool& tool);

// `stress`: a solution against the reference on random tests until they disagree.
void addStressCommand(CLI::App& app, Tool& tool);

// `statements`: the problems' statements as web pages and a PDF booklet.
void addStatementsCommand(CLI::App& app, Tool& tool);

// Renders the statements of the named problems (all when none is named) into
// outDir and returns the path of its index page. `run` renders them too.
std::string renderStatements(const Package& package, const std::vector<std::string>& problems,
                             const std::string& outDir, const std::string& workDir);

// A bad command line found after parsing: the message, exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace judge
