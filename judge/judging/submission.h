// A solution built as judging systems build a submission: alone from its one
// source, with their compiler command. It lacks the package's stack layer,
// so its runs get a stack as large as the memory limit.
#pragma once

#include "engine/engine.h"

#include <string>
#include <vector>

namespace judge {

// The compiler and its flags, without the output and the source: what the
// program's bytes depend on besides the source.
std::vector<std::string> submissionCompiler();

// Why the build's program of a solution is not its source's: "" when the
// program is there and newer than its source; else the compiler's first
// message on the source (checked alone, as judging systems compile it),
// or, where that compiles, that the package wants building again.
// `scratch` is a file for the compiler's messages.
std::string buildFault(const std::string& program, const std::string& source, const std::string& scratch);

// The compiler's run that builds `program` from `source`, its messages to
// `errors`; a trusted launch, as the compiler is the machine's.
Launch submissionBuild(const std::string& source, const std::string& program, const std::string& errors);

}  // namespace judge
