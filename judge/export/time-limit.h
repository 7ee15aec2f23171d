// The time limit in the problem package format (the version without
// problem_format_version): not stated, but derived by the judging system
// from the slowest accepted run on its own machine as
// max(1, ceil(slowest x time_multiplier)) seconds. Here: the multiplier an
// export declares, and how far this run's timing is from another limit.
#pragma once

#include "judging/results.h"
#include "package/manifest.h"

#include <string>

namespace judge {

// The time_multiplier of a problem and what it is made from: the format
// derives the time limit as max(1, ceil(slowest x multiplier)) seconds.
struct DerivedLimit {
  double multiplier;
  double slowest;  // the slowest accepted run, CPU seconds
  bool declared;   // by problem(TIME_MULTIPLIER ...), or proposed from this run

  double product() const { return slowest * multiplier; }
};

// Seconds of the product to either edge of its second, below which the
// derived limit is reported as sensitive to the judging system's timing.
constexpr double timeRoom = 0.2;

// The problem's multiplier, declared or proposed from this run. Throws when
// the format cannot derive the limit: one that is not whole seconds, or a
// slowest accepted run too close to it.
DerivedLimit derivedLimit(const Problem& problem, const ProblemResult& result);

// The limit the format derives from the product.
double derivedSeconds(const DerivedLimit& derived);

// Whether the product has less than timeRoom to an edge of its second.
bool nearAnEdge(const Problem& problem, const DerivedLimit& derived);

// The product in the middle of the second below the limit, in two
// significant digits; for a limit of 1 s, which the format never goes
// below, its default multiplier of 5 where that leaves room.
double proposedMultiplier(double limit, double slowest);

// A multiplier as the export writes it: six significant digits.
std::string formatMultiplier(double multiplier);

// Seconds as the package declares them: "2", "1.5".
std::string limitText(double seconds);

}  // namespace judge
