// How judging systems build a submission: one source, their compiler command.
#include "judging/submission.h"

#include "files/files.h"
#include "judging/verdict.h"

#include <algorithm>
#include <filesystem>

namespace judge {

// The compiler command is kept in one place and extended for two uses: buildFault adds a syntax
// check to explain why a program is missing or older than its source, and submissionBuild adds the
// output path and returns the launch for its caller to execute.
std::vector<std::string> submissionCompiler() {
  return {findProgram("g++", "g++"), "-O2", "-std=gnu++23", "-static"};
}

std::string buildFault(const std::string& program, const std::string& source, const std::string& scratch) {
  namespace fs = std::filesystem;
  std::error_code none;
  // Equal times count as built. A missing program ends the test before its time is asked for.
  bool built = fs::exists(program, none) && fs::last_write_time(program, none) >= fs::last_write_time(source, none);
  if (built) return "";
  std::vector<std::string> command = submissionCompiler();
  command.insert(command.end(), {"-fsyntax-only", source});
  Launch check{command, "", "", scratch, toolLimits};
  check.trusted = true;
  Outcome outcome = execute(check);
  // The first error, not the "In function" line before it.
  std::string messages = readFile(scratch), first;
  fs::remove(scratch, none);
  for (size_t start = 0; start < messages.size() && first.empty();) {
    // A last line without a newline runs to the end of the text; start then passes the size and
    // the loop ends.
    size_t end = std::min(messages.find('\n', start), messages.size());
    std::string line = messages.substr(start, end - start);
    if (line.find("error") != std::string::npos) first = line;
    start = end + 1;
  }
  if (outcome.exitedCleanly()) return "its program is missing or older than its source: build the package again";
  // When no line contains "error", the first line of the output stands in.
  return "does not compile: " + printable(first.empty() ? messages.substr(0, messages.find('\n')) : first, 300);
}

Launch submissionBuild(const std::string& source, const std::string& program, const std::string& errors) {
  std::vector<std::string> command = submissionCompiler();
  command.insert(command.end(), {"-o", program, source});
  Launch launch{command, "", "", errors, toolLimits};
  launch.trusted = true;
  return launch;
}

}  // namespace judge
