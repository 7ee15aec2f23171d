// What judging a problem found: per solution its runs and how it stands
// against its class, the bounds the tests reach, the wide tests' findings.
// The report and the export read these.
#pragma once

#include "judging/verdict.h"
#include "package/manifest.h"

#include <string>
#include <utility>
#include <vector>

namespace judge {

// How a judge with some time limit holds a solution: the verdict of the
// first test it fails there, none when it passes every test.
struct Judged {
  int test = -1;
  Verdict verdict = Verdict::OK;
};

struct SolutionResult {
  Solution solution;
  std::vector<Run> runs;  // one per test, each at twice the limit (TimeLimits reads it at the limit)
  // As judges hold it at the limit, and on machines of half and twice the
  // speed: a verdict that differs between the last two hangs on the machine.
  Judged atLimit, atHalfTheLimit, atTwiceTheLimit;
  bool expectationMet = false;
  std::string summary;    // how the solution stands against its class
  // Why its program was not built from its source, with the compiler's
  // first message: then it was not run, and fails its expectation.
  std::string notBuilt;

  // The tests it fails at any speed (a run not OK at twice the limit is
  // not OK at the limit either), in order.
  std::vector<int> failingTests() const;
};

// A named bound of the validator and how close the tests come to it.
struct BoundReach {
  std::string name;   // as the validator names it: "MAX_N", "-MAX_COORDINATE"
  bool upper = true;  // else a lower bound
  long long bound = 0;
  long long extreme = 0;  // the greatest value the tests take against an upper bound, the least against a lower
  int test = -1;          // the first test that takes the extreme
  std::string unreached;  // the reason declared for a bound no test reaches
  bool met = false;       // reached, trivial (a lower bound of 0 or 1) or declared unreached
};

// The reference and the accepted solutions on tests drawn from everything
// the validator admits, made by the problem's WIDE generator command line
// with the seed words wide-1, wide-2, ...
struct WideResult {
  std::string command;  // the generator command line, without seed word
  int tests = 0;        // 0: no wide tests
  std::vector<std::string> solutions;  // the accepted solutions that ran on them
  std::vector<std::string> findings;   // each a disagreement or failure, with the command line of its test
};

struct ProblemResult {
  std::string name;
  std::vector<std::string> tests;  // the script line of each test
  double timeLimit = 0;            // seconds of CPU time
  bool timeLimitGiven = false;     // the command line's, not the problem's
  std::vector<int> chosenTests;    // the tests judged when the command line chose some (else empty)
  std::vector<SolutionResult> solutions;
  std::string error;  // set when the problem was stopped; then nothing was judged
  // The script's tests the validator refused, each with its message: they
  // are not run or published, and the problem fails; the rest is judged.
  std::vector<std::pair<int, std::string>> refused;
  double seconds = 0;
  std::vector<BoundReach> bounds;      // with a validator: every named bound it checks
  std::vector<std::string> boundFaults;  // declarations that do not match what the validator checks
  WideResult wide;
  int repeatedRuns = 0;  // stopped by the wall clock where waiting could not be told from sleeping, run again

  bool ok() const;
  // Whether the test was judged: not when the command line left it out or
  // the validator refused it. Read off the reference's run, which every
  // judged test has.
  bool judged(int test) const;
};

}  // namespace judge
