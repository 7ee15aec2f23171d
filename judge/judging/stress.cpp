// Stress rounds: a fresh test each round, the reference's answer, and the
// solution judged on it, on parallel workers until one finds something.
#include "judging/stress.h"
#include "judging/schedule.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>

namespace judge {

namespace fs = std::filesystem;

namespace {

// Workers draw round numbers from a shared counter, and each plays its rounds in a folder of its
// own through once(), which goes from generator to validator to reference to solution and returns
// at the first thing wrong. An empty `what` means agreement and the worker goes on; a finding or
// an exception raises the shared stop flag, which ends the other workers after their current
// round.
const Cache noCache;

}  // namespace

StressRounds::StressRounds(const Problem& problem, std::vector<std::string> generator, Contender reference)
    : problem_(problem), generator_(std::move(generator)), reference_(std::move(reference)) {
  // Drawn once per object, so a round number gives the same seed word for as long as the object
  // lives, and commandLine can name a round after it ran.
  std::random_device device;
  std::ostringstream base;
  base << std::hex << device();
  seedBase_ = base.str();
}

// Rounds count from 0 but seed words from 1: with base 3fa2, round 0 is stress-3fa2-1.
std::string StressRounds::seedWord(long round) const { return "stress-" + seedBase_ + "-" + std::to_string(round + 1); }

std::string StressRounds::commandLine(std::optional<long> round) const {
  return commandText(generator_) + " " + (round ? seedWord(*round) : "...");
}

StressRounds::Result StressRounds::run(const Contender& solution, const std::string& workDir, int jobs, long count,
                                       double seconds, bool live) const {
  auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  std::atomic<long> next{0};
  std::atomic<bool> stop{false};
  Result result;
  std::mutex mutex;
  auto worker = [&](int id) {
    std::string folder = workDir + "/worker-" + std::to_string(id);
    fs::create_directories(folder);
    try {
      // The round is taken before the count is checked: with a count of 5, rounds 0 to 4 run and
      // the worker that draws 5 leaves.
      for (long round; !stop && (round = next++, count == 0 || round < count);) {
        // Time is looked at only between rounds, so a round begun just before the end still
        // completes and the total may exceed `seconds`.
        if (seconds > 0 && elapsed() >= seconds) break;
        Finding found = once(solution, round, folder);
        std::lock_guard<std::mutex> lock(mutex);
        // Only the first finding is kept. A worker that ends its round after the stop leaves below
        // without being counted, even if its round agreed.
        if (!found.what.empty() && !stop) {
          result.finding = found;
          stop = true;
        }
        if (stop) break;
        result.rounds++;
        if (live) {
          std::cerr << "\r\033[K" << result.rounds << " tests, " << std::fixed << std::setprecision(0) << elapsed()
                    << " s" << std::flush;
        }
      }
    } catch (...) {
      stop = true;
      throw;
    }
  };
  try {
    onWorkers(jobs, worker);
  } catch (...) {
    if (live) std::cerr << "\r\033[K" << std::flush;
    throw;
  }
  if (live) std::cerr << "\r\033[K" << std::flush;
  result.seconds = elapsed();
  return result;
}

Finding StressRounds::once(const Contender& solution, long round, const std::string& folder) const {
  auto file = [&](const char* name) { return folder + "/" + name; };
  // The folder serves round after round; without this, a round that ends early would leave an
  // older round's answer or output beside its test.
  for (const char* name : {"answer.ans", "output.out"}) fs::remove(file(name));
  std::vector<std::string> command = generator_;
  command.push_back(seedWord(round));
  Outcome made = execute({command, "", file("test.in"), file("generator.err"), toolLimits});
  // A failing generator throws and so ends the whole run, while a test the validator refuses is
  // returned as a finding.
  if (!made.exitedCleanly()) {
    throw std::runtime_error("the generator failed on `" + commandLine(round) + "`: " + describe(made) + ": " +
                             firstLine(file("generator.err")));
  }
  Finding finding{"", false, round, folder};
  if (!problem_.validator.empty()) {
    Outcome valid = execute({{problem_.validator}, file("test.in"), "", file("validator.err"), toolLimits});
    if (!valid.exitedCleanly()) finding.what = "the validator refuses the test: " + firstLine(file("validator.err"));
    if (!valid.exitedCleanly()) return finding;
  }
  TestFiles test{file("test.in"), file("answer.ans"), "", "the test `" + commandLine(round) + "`", file("run")};
  // The reference is held to its own limits, not the solution's, and is checked first because its
  // output is the answer the solution is judged against.
  Trial referenceTrial(problem_, reference_.limits, noCache);
  Run reference = referenceTrial.times().atLimit(referenceTrial.answer(reference_.program, test));
  if (reference.verdict != Verdict::OK) {
    finding.what = "the reference " + reference_.name + " fails: " + verdictName(reference.verdict) + ", " +
                   reference.reason;
    return finding;
  }
  Trial trial(problem_, solution.limits, noCache);
  Run run = trial.times().atLimit(trial.judge(solution.program, test, file("output.out"), solution.name));
  if (run.verdict != Verdict::OK) {
    finding = {solution.name + " " + verdictName(run.verdict) + ": " + run.reason, true, round, folder};
  }
  return finding;
}

}  // namespace judge
