// The verdict of one run of a solution: from how it ended against its limits,
// then from its output, checked by the problem's checker or by tokens; and
// the three time limits a run is read at.
#pragma once

#include "engine/engine.h"
#include "package/manifest.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace judge {

enum class Verdict { OK, WA, TL, ML, RE };

std::string verdictName(Verdict verdict);

// The verdict of that name, if there is one.
std::optional<Verdict> verdictNamed(const std::string& name);

struct Run {
  Verdict verdict = Verdict::OK;
  double seconds = 0;  // CPU time
  long peakKiB = 0;
  std::string reason;  // why it is not OK
  bool cached = false; // judged before on the same bytes; not run again
  bool judged = true;  // false: its test was left out of the run's choice of tests
  // Where the package run kept the start of the output of a run that fails
  // at the limit, relative to its output folder: "tower-game/failed/x.03.out".
  std::string output;
};

// The package judges a solution once, with twice its time limit, and from
// that one run reads the verdict a judge with a shorter limit gives: a time
// limit where the run took longer. One run so shows the verdict at the
// limit, on a machine half as fast (at half the limit) and on one twice as
// fast (at twice it).
struct TimeLimits {
  double half, limit, twice;

  explicit TimeLimits(double seconds) : half(seconds / 2), limit(seconds), twice(2 * seconds) {}

  // The run as a judge with the limit holds it: its verdict, and the reason
  // (its own, or its CPU time where the limit stops it and twice it did not).
  Run atLimit(const Run& run) const;

  // Near the limit: the run took more than half the limit without being
  // stopped at twice it, so that a slower or faster machine gives it another
  // verdict than this one does.
  bool near(const Run& run) const;
};

// A judge with a limit of `seconds` holds the run so.
Verdict verdictAt(const Run& run, double seconds);

// Stops judging a problem, with the message to show.
struct ProblemStop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The checker itself failed (exit code other than 0 or 1): its verdict cannot be trusted.
struct CheckerFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Limits for the package's own helpers: generators, validators, checkers.
extern const Limits toolLimits;

// A solution's limits on the problem. Built alone, as judging systems build
// it, it lacks the package's stack layer: `stackAsMemory` then gives it a
// stack as large as the memory limit (else it keeps the judge's own).
Limits solutionLimits(const Problem& problem, bool stackAsMemory);

// Verdict of a run from its limits alone: OK here means it ran through.
Run limitsVerdict(const Outcome& outcome, const Limits& limits, const std::string& errors);

// Judges the output of a run that went through: OK or WA with the reason.
// `scratch` is a file the checker's messages may go to.
Run checkOutput(const Problem& problem, const std::string& input, const std::string& output,
                const std::string& answer, const std::string& scratch);

}  // namespace judge
