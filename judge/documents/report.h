// What a judging run shows: a matrix per problem, a final summary, and a
// JSON report for machines.
#pragma once

#include "judging/results.h"
#include "package/manifest.h"

#include <chrono>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

namespace judge {

// A problem's matrix, its first failures and its time margin; what each test
// catches, the runs near the limit and the bounds table too with `verbose`,
// or where the problem does not meet its expectations.
void printProblem(std::ostream& out, const Problem& problem, const ProblemResult& result, bool color, bool verbose);

// Shows each problem's matrix on standard output as soon as it and every
// problem before it are complete, so that the report reads in the package's
// order while problems are judged together; and on standard error, on a
// terminal a line of progress with the time left, elsewhere a line per
// problem as it finishes. Safe to call from any thread.
class ProblemPrinter {
 public:
  ProblemPrinter(const std::vector<Problem>& problems, bool color, bool live, bool verbose);
  void complete(size_t index, const ProblemResult& result);
  void progress(int done, int total);
  void end();  // clears the progress line

 private:
  const std::vector<Problem>& problems_;
  bool color_, live_, verbose_;
  std::mutex mutex_;
  std::vector<const ProblemResult*> complete_;
  size_t shown_ = 0;
  std::chrono::steady_clock::time_point start_;
};

void printSummary(std::ostream& out, const std::vector<ProblemResult>& results, double seconds, bool color);

void writeJson(const std::string& path, const std::vector<ProblemResult>& results, double seconds);

}  // namespace judge
