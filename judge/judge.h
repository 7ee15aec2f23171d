// Judging one problem: make its tests, validate them, take the reference
// solution's answers, run every solution on every test and check the output.
#pragma once

#include "manifest.h"
#include "cache.h"
#include "verdict.h"

#include <functional>
#include <string>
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
  std::vector<Run> runs;  // one per test, each at twice the limit (verdictAt reads it at the limit)
  // As judges hold it at the limit, and on machines of half and twice the
  // speed: a verdict that differs between the last two hangs on the machine.
  Judged atLimit, atHalfTheLimit, atTwiceTheLimit;
  bool expectationMet = false;
  std::string summary;    // how the solution stands against its class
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
  std::vector<SolutionResult> solutions;
  std::string error;  // set when the problem was stopped; then nothing was judged
  double seconds = 0;
  std::vector<BoundReach> bounds;      // with a validator: every named bound it checks
  std::vector<std::string> boundFaults;  // declarations that do not match what the validator checks
  WideResult wide;
  int repeatedRuns = 0;  // stopped by the wall clock where waiting could not be told from sleeping, run again

  bool ok() const;
};

struct Options {
  std::string bin;      // folder of the solutions' programs
  int jobs = 1;
  std::string outDir;   // NN.in and NN.ans of every problem go to outDir/<problem>/
  std::string workDir;  // scratch space for outputs, removed by the caller
  std::vector<std::string> solutions;  // only these (all when empty); the reference always runs
  // Called from the workers as tasks end: tasks done of all there are.
  std::function<void(int done, int total)> progress;
  bool stackAsMemory = false;  // the solutions' stack limit is the memory limit (else the judge's own)
  const Cache* cache = nullptr;  // results kept from earlier runs; none when null
  int wideTests = 0;  // wide tests per problem that declares a WIDE generator
};

// The wide tests of the package run: enough rounds to find a hole in the
// contract in a few seconds, few enough to leave the run fast.
constexpr int defaultWideTests = 200;

// Runs body(0) .. body(count - 1) on `jobs` threads; the first exception
// thrown by any call is thrown again once all threads are done.
void parallelFor(int count, int jobs, const std::function<void(int)>& body);

// A test's number as its files are named: "01", "02", ... "100".
std::string testName(int index);

// Judges the problems on one schedule (schedule.h): every test made,
// validated and answered, every solution run and checked, by `jobs` workers
// across problems. `done(i)` is called, from a worker, once problem i's
// result is complete, in whatever order they complete.
std::vector<ProblemResult> judgeProblems(const std::vector<Problem>& problems, const Options& options,
                                         const std::function<void(size_t, const ProblemResult&)>& done);

}  // namespace judge
