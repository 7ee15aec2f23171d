// What the report reads off a problem's results, the same for the text
// report, the JSON report and the web page: each run's letter, what each
// test catches, the time margin; and the words and numbers they are said in.
#pragma once

#include "judging/results.h"

#include <string>
#include <utility>
#include <vector>

namespace judge {

// Alternative and wrong solutions: the tests must catch them.
bool mustFail(const Solution& solution);

// "reference", "accepted", "wrong TL".
std::string classLabel(const Solution& solution);

// A run shows the verdict a judge with the problem's limit gives it; near
// the limit, in lower case: another machine may give it another; "." where
// its test was not chosen.
char letter(const Run& run, double limit);

// For each test, the alternative and wrong solutions that fail on it.
std::vector<std::vector<std::string>> catches(const ProblemResult& result);

// The tests whose catches all fail on some other test too: taking one of
// them away would let nothing through. Only tests that were judged.
std::vector<std::string> nothingOfTheirOwn(const ProblemResult& result);

struct Margin {
  const SolutionResult* slowest = nullptr;  // the reference or accepted solution with the slowest run
  int slowestTest = -1;
  std::vector<std::pair<std::string, double>> timedOut;  // solution, CPU time of its fastest run over the limit
};

Margin margin(const ProblemResult& result);

// What keeps the problem from meeting its expectations, a line each: that
// it was stopped, a test refused, a solution against its class, a wide test's finding, a
// bound no test reaches, a bound declared amiss. Empty when it meets them.
std::vector<std::string> unmetExpectations(const ProblemResult& result);

// "2.35" for fixed(2.349, 2).
std::string fixed(double value, int digits);

// A number as the package declares it: "2", "1.5".
std::string number(double value);

// "1 problem", "2 problems".
std::string count(size_t n, const std::string& thing);

}  // namespace judge
