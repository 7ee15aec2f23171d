// What the report reads off a problem's results.
#include "documents/findings.h"
#include "judging/tests.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace judge {

// A run shows the verdict a judge with the problem's limit gives it; near
// the limit, in lower case: another machine may give it another.
char letter(const Run& run, double limit) {
  if (!run.judged) return '.';
  TimeLimits times(limit);
  char upper = verdictName(times.atLimit(run).verdict)[0];
  return times.near(run) ? static_cast<char>(upper - 'A' + 'a') : upper;
}

std::string fixed(double value, int digits) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(digits) << value;
  return text.str();
}

// A number as the package declares it: "2", "1.5".
std::string number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// "1 problem", "2 problems".
std::string count(size_t n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

std::string classLabel(const Solution& solution) {
  std::string label = className(solution.kind);
  return solution.kind == SolutionClass::wrong ? label + " " + solution.verdict : label;
}

bool mustFail(const Solution& solution) {
  return solution.kind == SolutionClass::alternative || solution.kind == SolutionClass::wrong;
}

// For each test, the alternative and wrong solutions that fail on it.
std::vector<std::vector<std::string>> catches(const ProblemResult& result) {
  std::vector<std::vector<std::string>> caught(result.tests.size());
  for (const auto& solution : result.solutions) {
    if (!mustFail(solution.solution)) continue;
    for (int test : solution.failingTests()) caught[test].push_back(solution.solution.name);
  }
  return caught;
}

// The tests whose catches all fail on some other test too: taking one of
// them away would let nothing through.
std::vector<std::string> nothingOfTheirOwn(const ProblemResult& result) {
  std::vector<std::vector<int>> failing;  // per solution that must fail, its failing tests
  for (const auto& solution : result.solutions) {
    if (mustFail(solution.solution)) failing.push_back(solution.failingTests());
  }
  std::vector<std::string> names;
  for (int test = 0; test < static_cast<int>(result.tests.size()); test++) {
    if (!result.judged(test)) continue;
    bool sole = std::any_of(failing.begin(), failing.end(),
                            [&](const std::vector<int>& tests) { return tests == std::vector<int>{test}; });
    if (!sole) names.push_back(testName(test));
  }
  return names;
}

Margin margin(const ProblemResult& result) {
  Margin margin;
  for (const auto& solution : result.solutions) {
    double fastestTimeout = -1;
    for (size_t test = 0; test < solution.runs.size(); test++) {
      const Run& run = solution.runs[test];
      if (!mustFail(solution.solution) &&
          (margin.slowest == nullptr || run.seconds > margin.slowest->runs[margin.slowestTest].seconds)) {
        margin.slowest = &solution;
        margin.slowestTest = static_cast<int>(test);
      }
      if (verdictAt(run, result.timeLimit) == Verdict::TL && (fastestTimeout < 0 || run.seconds < fastestTimeout))
        fastestTimeout = run.seconds;
    }
    if (fastestTimeout >= 0) margin.timedOut.push_back({solution.solution.name, fastestTimeout});
  }
  return margin;
}

std::vector<std::string> unmetExpectations(const ProblemResult& result) {
  std::vector<std::string> unmet;
  if (!result.error.empty()) unmet.push_back("stopped: " + result.error);
  for (const auto& [test, message] : result.refused) unmet.push_back(message);
  for (const auto& solution : result.solutions) {
    if (!solution.expectationMet)
      unmet.push_back(solution.solution.name + " (" + className(solution.solution.kind) + "): " + solution.summary);
  }
  unmet.insert(unmet.end(), result.wide.findings.begin(), result.wide.findings.end());
  for (const BoundReach& bound : result.bounds) {
    if (!bound.met) unmet.push_back("no test reaches " + bound.name + " = " + std::to_string(bound.bound));
  }
  unmet.insert(unmet.end(), result.boundFaults.begin(), result.boundFaults.end());
  return unmet;
}

}  // namespace judge
