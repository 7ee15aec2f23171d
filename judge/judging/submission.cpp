// How judging systems build a submission: one source, their compiler command.
#include "judging/submission.h"

#include "judging/verdict.h"

namespace judge {

std::vector<std::string> submissionCompiler() {
  return {findProgram("g++", "g++"), "-O2", "-std=gnu++23", "-static"};
}

Launch submissionBuild(const std::string& source, const std::string& program, const std::string& errors) {
  std::vector<std::string> command = submissionCompiler();
  command.insert(command.end(), {"-o", program, source});
  Launch launch{command, "", "", errors, toolLimits};
  launch.trusted = true;
  return launch;
}

}  // namespace judge
