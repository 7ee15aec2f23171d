// How the format derives a problem's time limit, and the multiplier that
// derives the package's own.
#include "export/time-limit.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace judge {

namespace {

// Covers every run of the accepted solutions, and stays 0 when they have none.
double slowestAccepted(const ProblemResult& result) {
  double slowest = 0;
  for (const SolutionResult& solution : result.solutions) {
    if (!solution.solution.accepted()) continue;
    for (const Run& run : solution.runs) slowest = std::max(slowest, run.seconds);
  }
  return slowest;
}

}  // namespace

DerivedLimit derivedLimit(const Problem& problem, const ProblemResult& result) {
  // The floor of 1 ms keeps proposedMultiplier from dividing by zero when the runs measure 0.
  double limit = problem.timeLimit, slowest = std::max(slowestAccepted(result), 0.001);
  if (limit != std::floor(limit)) {
    throw std::runtime_error(problem.name + ": the format takes whole seconds; the time limit is " + limitText(limit));
  }
  // Computed even when the problem declares a multiplier, so an accepted run too close to the
  // limit throws either way.
  double proposed = proposedMultiplier(limit, slowest);
  if (proposed < 1) {
    std::ostringstream message;
    message << std::fixed << std::setprecision(3) << problem.name << ": the slowest accepted run takes " << slowest
            << " s, too close to the limit of " << limitText(limit)
            << " s for the format to derive it: that would take a time multiplier below 1";
    throw std::runtime_error(message.str());
  }
  bool declared = problem.timeMultiplier > 0;
  return {declared ? problem.timeMultiplier : proposed, slowest, declared};
}

double derivedSeconds(const DerivedLimit& derived) { return std::max(1.0, std::ceil(derived.product())); }

// For a limit of 3 s, products from 2.2 to 2.8 are clear of both edges. A limit of 1 s has no
// lower edge, as derivedSeconds never gives less than 1.
bool nearAnEdge(const Problem& problem, const DerivedLimit& derived) {
  double limit = problem.timeLimit;
  return derived.product() > limit - timeRoom || (limit > 1 && derived.product() < limit - 1 + timeRoom);
}

double proposedMultiplier(double limit, double slowest) {
  double ideal = limit == 1 ? std::min(5.0, 0.5 / slowest) : (limit - 0.5) / slowest;
  // The power of ten of the second significant digit: limit 3 and slowest 0.7 give 3.571, scale
  // 0.1 and a multiplier of 3.6, whose product 2.52 rounds up to 3.
  double scale = std::pow(10.0, std::floor(std::log10(ideal)) - 1);
  return std::round(ideal / scale) * scale;
}

std::string formatMultiplier(double multiplier) {
  std::ostringstream text;
  text << std::setprecision(6) << multiplier;
  return text.str();
}

// Default stream formatting drops trailing zeros, but switches to an exponent from 1000000 on.
std::string limitText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace judge
