// Judging problems: make their tests, validate them, take the reference
// solution's answers, run every solution on every test and check the output,
// all as tasks of one schedule across problems; then weigh each solution
// against its class.
#pragma once

#include "judging/cache.h"
#include "judging/results.h"
#include "package/manifest.h"

#include <functional>
#include <string>
#include <vector>

namespace judge {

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
  double timeLimit = 0;  // seconds for every problem instead of its own (0: its own)
  // Only these script tests (chooseTests in tests.h; all when empty), and
  // then no wide tests and no bounds, which speak of the whole set.
  std::vector<std::string> tests;
};

// The wide tests of the package run: enough rounds to find a hole in the
// contract in a few seconds, few enough to leave the run fast.
constexpr int defaultWideTests = 200;

// Judges the problems on one schedule (schedule.h): every test made,
// validated and answered, every solution run and checked, by `jobs` workers
// across problems. `done(i)` is called, from a worker, once problem i's
// result is complete, in whatever order they complete.
std::vector<ProblemResult> judgeProblems(const std::vector<Problem>& problems, const Options& options,
                                         const std::function<void(size_t, const ProblemResult&)>& done);

}  // namespace judge
