// Stress rounds: a generator with a fresh seed word appended each round
// makes a small test, the validator checks it, the reference answers it,
// and a solution's run is judged like the package run judges it (trial.h),
// with no cache: each round's test is new. `stress`
// hunts with them for a test that a solution fails; `mutants` for a test
// that a mutant of the reference fails.
#pragma once

#include "judging/trial.h"
#include "package/manifest.h"

#include <optional>
#include <string>
#include <vector>

namespace judge {

// A program that takes part in the rounds, with its limits.
struct Contender {
  std::string name;     // for messages
  std::string program;  // its path
  Limits limits;        // at its time limit (a trial runs it at twice that and reads it at the limit)
};

// What one round found, if anything.
struct Finding {
  std::string what;            // empty: the solution agreed
  bool solutionFailed = false; // the solution's output was not accepted (else the test or the reference failed)
  long round = 0;
  std::string folder;  // where the round's files are: test.in, answer.ans, output.out
};

class StressRounds {
 public:
  // `generator`: the program's path and its arguments, without the seed word.
  StressRounds(const Problem& problem, std::vector<std::string> generator, Contender reference);

  // The generator command line of a round as a user types it, ending with
  // the round's seed word; "..." for the seed word when `round` is none.
  std::string commandLine(std::optional<long> round) const;

  // Rounds on `jobs` workers, each in a folder of its own under `workDir`,
  // until one finds something, `count` rounds ran (0: no bound) or `seconds`
  // passed (0: no bound). With `live`, counts them on the terminal.
  struct Result {
    std::optional<Finding> finding;
    long rounds = 0;  // the rounds that agreed
    double seconds = 0;
  };
  Result run(const Contender& solution, const std::string& workDir, int jobs, long count, double seconds,
             bool live) const;

  // One round in `folder`: make a test, validate it, take the reference's
  // answer, run and judge the solution.
  Finding once(const Contender& solution, long round, const std::string& folder) const;

 private:
  std::string seedWord(long round) const;

  const Problem& problem_;
  std::vector<std::string> generator_;
  Contender reference_;
  std::string seedBase_;
};

}  // namespace judge
