// The package tool's command line: what the subcommands share. Each
// subcommand is a module of its own (run.cpp, stress.cpp, statements.cpp,
// export.cpp, mutants.cpp) that adds itself to the command line and runs
// from its callback; main.cpp lists them once. The options several of them
// take (--jobs, --out, --json, the problems and solutions) are declared
// here, once, with their rules.
#pragma once

#include "files/folders.h"
#include "judging/cache.h"
#include "package/manifest.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace judge {

// The exit codes, for --help.
constexpr const char* exitCodes =
    "Exit codes: 0 all well; 1 an expectation not met, a problem stopped, or (stress) a test found; 2 a bad "
    "command line, or a machine where the sandbox cannot start. Every error is one line starting \"judge: \".";

struct Tool {
  std::string manifest;  // the build's package manifest
  std::string workDir;   // scratch space, removed when the tool ends
  int exitCode = 0;      // 0 all well, 1 a failed expectation or a finding, 2 a bad command line
                         // (exitCodes above says it to the user)
  Cache cache;           // in the build folder, beside the manifest; off with --no-cache
};

// Each adds its subcommand to the command line.
void addRunCommand(CLI::App& app, Tool& tool);         // `run`: judge the whole package (the default)
void addStressCommand(CLI::App& app, Tool& tool);      // `stress`: a solution against the reference on random tests
void addStatementsCommand(CLI::App& app, Tool& tool);  // `statements`: web pages and a PDF booklet
void addExportCommand(CLI::App& app, Tool& tool);      // `export`: the problem package format, for judging systems
void addMutantsCommand(CLI::App& app, Tool& tool);     // `mutants`: how well the tests catch small changes

// A bad command line found after parsing: the message, exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A whole-number option below its least value: "--jobs must be at least 1".
inline void requireAtLeast(long value, long least, const std::string& option) {
  if (value < least) throw UsageError(option + " must be at least " + std::to_string(least));
}

// A subcommand on the command line, with the options that others take too,
// each declared the same way everywhere; run() sets the subcommand's work,
// which starts once the shared options' rules hold.
class CommandOptions {
 public:
  // Adds the subcommand. The tool's own options (--no-cache, ...) may
  // follow it too.
  CommandOptions(CLI::App& app, const std::string& name, const std::string& description);

  // For the options of this subcommand alone.
  CLI::App* command() const { return command_; }

  // -j,--jobs: at least 1; the machine's cores unless given.
  void jobs(int& jobs, const std::string& what);
  // -o,--out: a folder, its default shown.
  void out(std::string& out, const std::string& what);
  // --json: a file for a JSON report.
  void json(std::string& json, const std::string& what);
  // -p,--problem: problems by name, comma-separated or repeated.
  void problems(std::vector<std::string>& problems, const std::string& what);
  // -s,--solution: solutions by name, comma-separated or repeated.
  void solutions(std::vector<std::string>& solutions, const std::string& what);

  void run(std::function<void()> work);

 private:
  CLI::App* command_;
  std::vector<std::function<void()>> rules_;
};

// The package the build declares. A fault in it, or in what `select` asks
// of it (a problem or solution it does not have), is a bad command line.
Package openPackage(const Tool& tool, const std::function<void(Package&)>& select = {});

// Throws UsageError, naming `option`, when `folder` cannot take the tool's
// output: it is a file, cannot be made or written, or holds files and no
// stamp. Every folder a command writes is checked before anything is written.
void checkOutputFolder(const std::filesystem::path& folder, const std::string& option, const Stamp& stamp);

// Holds the output folder for this run (folders.h): another run of the tool
// writing it is waited for, with a line saying so.
std::unique_ptr<FolderLock> holdOutputFolder(const Tool& tool, const std::filesystem::path& folder);

}  // namespace judge
