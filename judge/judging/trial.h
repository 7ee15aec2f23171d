// One run of a program on a test, judged: the unit through which every
// command runs solutions (the package run and its export, stress, mutants,
// the statements' samples). The program runs once, at twice the time limit
// (TimeLimits); the verdict at the limit and on machines of half and twice
// the speed is read from that run. The run and the check of its output are
// kept in the cache by the bytes they depend on (program, test and limits;
// checker, test, output and answer), and taken from it when the same bytes
// were judged before.
#pragma once

#include "judging/cache.h"
#include "judging/verdict.h"
#include "package/manifest.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace judge {

// A failing run's output is kept (in the cache, and for the report) up to
// this many bytes: enough to see what went wrong, never a disk's worth.
constexpr std::uintmax_t keptOutputBytes = 64 * 1024;

// A test as a run sees it.
struct TestFiles {
  std::string input, answer;  // paths; the answer is written by Trial::answer
  std::string inputDigest;    // with the cache on
  std::string where;          // what a message calls the test: "test 03 (gen 5)"
  std::string scratch;        // prefix of the scratch files of runs on it, one per caller and test
  std::string answerDigest;   // set by Trial::answer, with the cache on
};

class Trial {
 public:
  // `limits`: the solution's limits at the time limit.
  Trial(const Problem& problem, const Limits& limits, const Cache& cache);

  const TimeLimits& times() const { return times_; }

  // The reference's run: its output becomes the test's answer (and its
  // digest the test's answerDigest). The caller weighs its verdict at the limit.
  Run answer(const std::string& program, TestFiles& test);

  // A solution's run, its output checked against the answer. With `output`,
  // the output of a run that fails at the limit is left there: whole where
  // the run went through, its first keptOutputBytes where a limit stopped it
  // or it crashed. Nothing is left there for a run that passes.
  // `name` is what messages call the program (its file name when empty).
  Run judge(const std::string& program, const TestFiles& test, const std::string& output = "",
            const std::string& name = "");

  // Runs stopped by the wall clock where waiting could not be told from
  // sleeping, and so made once more.
  int repeatedRuns() const { return repeated_; }

 private:
  // A run as the cache keeps it: its verdict from the limits, and the digest
  // of its output when it went through.
  struct KeptRun {
    Run run;
    std::string output;
  };
  // One program on one test, as run() was asked.
  struct Attempt {
    std::string program;
    std::string name;    // what messages call it
    std::string stem;    // the prefix of its scratch files on the test
    bool answers;        // its output becomes the test's answer
    std::string output;  // where its output stays ("": a scratch file, removed)
    Cache::Key key;      // of its run's record
  };
  Run run(const std::string& program, TestFiles& test, bool answers, const std::string& output,
          const std::string& name);
  bool fails(const Run& run) const;  // at the limit
  std::optional<Run> fromCache(const Attempt& attempt, TestFiles& test) const;
  Run runAnew(const Attempt& attempt, TestFiles& test);
  std::optional<KeptRun> findRun(const Cache::Key& key) const;
  void keepRun(const Cache::Key& key, const Run& run, const std::string& output) const;
  Cache::Key checkKey(const TestFiles& test, const std::string& output) const;
  std::optional<Run> findCheck(Run run, const TestFiles& test, const std::string& output) const;
  Run check(Run run, const std::string& output, const std::string& outputDigest, const TestFiles& test,
            const Attempt& attempt) const;

  const Problem& problem_;
  TimeLimits times_;
  Limits runLimits_;  // at twice the time limit
  const Cache& cache_;
  std::atomic<int> repeated_{0};
};

}  // namespace judge
