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

struct SolutionResult {
  Solution solution;
  std::vector<Run> runs;  // one per test
  bool expectationMet = false;
  std::string summary;    // how the solution stands against its class
};

struct ProblemResult {
  std::string name;
  std::vector<std::string> tests;  // the script line of each test
  std::vector<SolutionResult> solutions;
  std::string error;  // set when the problem was stopped; then nothing was judged
  double seconds = 0;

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
};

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
