// How each solution stands against its class: reference and accepted
// solutions pass every test within half the limit, an alternative fails at
// least one test, a wrong solution gets its declared verdict; a verdict that
// a machine of half or twice the speed would change, and a mistake only one
// test catches (unless declared caught_once), fail the expectation.
#pragma once

#include "judging/results.h"

#include <string>
#include <vector>

namespace judge {

// Fills in every solution's Judged verdicts, expectationMet and summary.
void checkExpectations(ProblemResult& result, const TimeLimits& times);

// Test numbers for a message: at most eight, then "...".
std::string testList(const std::vector<int>& tests);

}  // namespace judge
