// What a judging run shows: a matrix per problem, a final summary, and a
// JSON report for machines.
#pragma once

#include "judge.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace judge {

void printProblem(std::ostream& out, const Problem& problem, const ProblemResult& result, bool color);

void printSummary(std::ostream& out, const std::vector<ProblemResult>& results, double seconds, bool color);

void writeJson(const std::string& path, const std::vector<ProblemResult>& results, double seconds);

}  // namespace judge
