// The named bounds of a problem's validator and how close the tests come to
// them. On each script test the validator prints a line per named bound it
// checks, "upper NAME BOUND EXTREME" or "lower ..."; validator.cpp declares
// the bounds, and the problem may declare a bound unreached, with the reason.
#pragma once

#include "judging/results.h"
#include "judging/tests.h"

#include <string>
#include <vector>

namespace judge {

struct BoundsWeighed {
  std::vector<BoundReach> bounds;   // in the order validator.cpp declares them
  std::vector<std::string> faults;  // declarations that do not match what the validator checks
};

// `printed`: what the validator printed on each script test. Throws
// ProblemStop on a line that is not a bound reached.
BoundsWeighed weighBounds(const Problem& problem, const TestLayout& tests, const std::vector<std::string>& printed);

}  // namespace judge
