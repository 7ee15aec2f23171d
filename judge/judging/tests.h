// A problem's tests in a package run: the script's tests, then the wide
// tests (the problem's WIDE generator with the seed words wide-1, wide-2,
// ...), numbered on after them; where each one's files are, what a message
// calls it, and how it is made and validated. Script tests are made in a
// staging folder beside the published one and take its place once the
// problem is judged; wide tests stay in the scratch folder.
#pragma once

#include "judging/cache.h"
#include "judging/trial.h"
#include "package/manifest.h"

#include <string>
#include <vector>

namespace judge {

// The validator refused a script test: the message says where and why.
struct TestRefused : ProblemStop {
  using ProblemStop::ProblemStop;
};

// A test's number as its files are named: "01", "02", ... "100".
std::string testName(int index);

// The script's tests a command line chooses, a flag per test: by number
// ("3"), by range ("7-9") or by the name of the test's file ("too-big.txt").
// Throws std::runtime_error for a choice the problem has no test for.
std::vector<bool> chooseTests(const Problem& problem, const std::vector<std::string>& choices);

class TestLayout {
 public:
  // `outDir` receives <problem>/NN.in and NN.ans; `workDir` is scratch space.
  TestLayout(const Problem& problem, int wideTests, const std::string& outDir, const std::string& workDir);

  int count() const { return static_cast<int>(problem_.tests.size()); }  // the script's tests
  int total() const { return static_cast<int>(sources_.size()); }        // and the wide ones
  bool wide(int test) const { return test >= count(); }
  const TestSource& source(int test) const { return sources_[test]; }

  std::string input(int test) const { return file(test) + ".in"; }
  std::string answer(int test) const { return file(test) + ".ans"; }
  // A scratch file of the test's: "<work>/<what>.NN".
  std::string scratch(const std::string& what, int test) const;
  // What a message calls it: "test 03 (gen 5)", "the wide test `gen wide-3`".
  std::string where(int test) const;
  // The test's files for a trial, its input's digest filled in.
  TestFiles files(int test, const std::string& inputDigest) const;

  // Keeps the start of a failing run's output (at most keptOutputBytes) with
  // the published tests, as failed/<solution>.NN.out, and returns that path
  // relative to the output folder; "" when the run left no output.
  std::string keepFailingOutput(const std::string& output, const std::string& solution, int test) const;

  // Clears what an interrupted run left and makes the folders.
  void prepare() const;
  // Makes the test's input: its file copied, or its generator run (kept in
  // the cache by the generator's bytes and arguments). Returns the input's
  // digest (with the cache on). Throws ProblemStop.
  std::string make(int test, const Cache& cache) const;
  // Checks the test with the validator (kept in the cache as "valid" and its
  // output); returns what the validator printed, the bounds it reached.
  // Throws TestRefused when it refuses the test.
  std::string validate(int test, const std::string& inputDigest, const Cache& cache) const;
  // Takes a test and its answer out of what will be published.
  void withdraw(int test) const;
  // The script's tests and answers, read-only, take the published folder's place.
  void publish() const;
  // No test of this run or an earlier one stays to be taken for this run's.
  void discard() const;
  // Removes the scratch folder.
  void cleanUp() const;

 private:
  std::string file(int test) const;

  const Problem& problem_;
  std::vector<TestSource> sources_;  // the script's tests, then the wide tests
  std::string outDir_, stagingDir_, workDir_;
};

}  // namespace judge
