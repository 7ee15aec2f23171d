#include "judge.h"
#include "cache.h"
#include "folders.h"
#include "process.h"
#include "sandbox.h"
#include "schedule.h"
#include "statement.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <exception>
#include <map>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

namespace judge {

namespace fs = std::filesystem;

namespace {

// Stops judging a problem, with the message to show.
struct ProblemStop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const Cache noCache;

}  // namespace

void parallelFor(int count, int jobs, const std::function<void(int)>& body) {
  std::atomic<int> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto worker = [&] {
    for (int i; (i = next++) < count;) {
      try {
        body(i);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failureMutex);
        if (!failure) failure = std::current_exception();
        next = count;
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < std::min(jobs, count); t++) threads.emplace_back(worker);
  for (auto& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

std::string testName(int index) {
  std::string number = std::to_string(index + 1);
  return std::string(number.size() < 2 ? 2 - number.size() : 0, '0') + number;
}

namespace {

// The tasks of one problem on the package's schedule: make each test,
// validate it, take the reference's answer, then run every other solution
// on it; a last task publishes the tests and weighs the runs. A task that
// finds the problem broken stops it: the problem's other tasks then do
// nothing, and the last one clears what was made.
//
// The wide tests follow the script's tests, numbered on after them: made,
// validated and answered alike, but run by the accepted solutions only and
// kept in the scratch folder. What goes wrong on one (a generator or
// validator failing, a reference or accepted solution failing) is a finding
// of the problem, not a stop.
class ProblemJudge {
 public:
  ProblemJudge(const Problem& problem, const Options& options, std::function<void(const ProblemResult&)> done)
      : problem_(problem),
        options_(options),
        limits_(solutionLimits(problem, options.stackAsMemory)),
        outDir_(options.outDir + "/" + problem.name),
        stagingDir_(options.outDir + "/." + problem.name + ".part"),
        workDir_(options.workDir + "/" + problem.name),
        done_(std::move(done)) {
    result_.name = problem.name;
    result_.timeLimit = limits_.seconds;
    sources_ = problem.tests;
    for (const auto& test : problem.tests) result_.tests.push_back(test.text);
    if (!problem.wide.empty() && options.wideTests > 0) {
      result_.wide.command = commandText(problem.wide);
      result_.wide.tests = options.wideTests;
      for (int round = 1; round <= options.wideTests; round++) {
        TestSource wide;
        wide.generator = problem.wide;
        wide.generator.push_back("wide-" + std::to_string(round));
        wide.text = commandText(wide.generator);
        sources_.push_back(wide);
      }
    }
    testDigest_.resize(sources_.size());
    answerDigest_.resize(sources_.size());
    validatorOutput_.resize(problem.tests.size());
  }

  void addTasks(Schedule& schedule) {
    std::vector<Schedule::Task> all;
    try {
      if (!problem_.scriptError.empty()) throw ProblemStop(problem_.scriptError);
      if (problem_.tests.empty()) throw ProblemStop("the test script lists no test");
      // Tests and answers are made beside the problem's folder (one an
      // interrupted run left goes first) and take its place once complete.
      removeOutputFolder(stagingDir_, toolStamp);
      makeOutputFolder(stagingDir_, toolStamp);
      fs::create_directories(workDir_);
      selectSolutions();
      for (int test = 0; test < static_cast<int>(sources_.size()); test++) {
        Schedule::Task made = schedule.add(testTask(test, [this, test] { makeTest(test); }));
        if (!problem_.validator.empty()) {
          made = schedule.add(testTask(test, [this, test] { validateTest(test); }), {made});
        }
        Schedule::Task answered = schedule.add(testTask(test, [this, test] { makeAnswer(test); }), {made});
        all.push_back(answered);
        for (size_t s = 1; s < result_.solutions.size(); s++) {
          if (!wide(test)) {
            all.push_back(schedule.add(task([this, s, test] { runSolution(s, test); }), {answered}));
          } else if (result_.solutions[s].solution.kind == SolutionClass::accepted) {
            all.push_back(schedule.add(testTask(test, [this, s, test] { runWide(s, test); }), {answered}));
          }
        }
      }
    } catch (const ProblemStop& stop) {
      stop_ = stop.what();
    }
    schedule.add([this] { finish(); }, all);
  }

  ProblemResult& result() { return result_; }

 private:
  std::string input(int test) const { return testFile(test) + ".in"; }
  std::string answer(int test) const { return testFile(test) + ".ans"; }
  // Script tests are published from the staging folder, wide tests stay in the scratch folder.
  std::string testFile(int test) const {
    return (wide(test) ? workDir_ + "/wide-" : stagingDir_ + "/") + testName(test);
  }
  std::string scratch(const std::string& what, int test) const {
    return workDir_ + "/" + what + "." + testName(test);
  }
  std::string where(int test) const {
    if (wide(test)) return "the wide test `" + sources_[test].text + "`";
    return "test " + testName(test) + " (" + sources_[test].text + ")";
  }
  int count() const { return static_cast<int>(problem_.tests.size()); }
  bool wide(int test) const { return test >= count(); }

  // A task's work, skipped once the problem has stopped; a stop it finds is
  // kept for the problem (the first one found).
  std::function<void()> task(std::function<void()> work) {
    return [this, work = std::move(work)] {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!stop_.empty()) return;
        if (!started_) started_ = std::chrono::steady_clock::now();
      }
      try {
        work();
      } catch (const ProblemStop& stop) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_.empty()) stop_ = stop.what();
      }
    };
  }

  // The task of a script test, or of a wide test: a wide test that went
  // wrong is a finding, and its later tasks are skipped.
  std::function<void()> testTask(int test, std::function<void()> work) {
    if (!wide(test)) return task(std::move(work));
    return task([this, test, work = std::move(work)] {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (wideFound_.count(test)) return;
      }
      try {
        work();
      } catch (const ProblemStop& finding) {
        std::lock_guard<std::mutex> lock(mutex_);
        wideFound_.emplace(test, finding.what());
      }
    });
  }

  const Cache& cache() const { return options_.cache ? *options_.cache : noCache; }

  // A program's part of a key: its name (a program may read it) and bytes.
  static std::string programKey(const std::string& path) {
    return fs::path(path).filename().string() + " " + programDigest(path);
  }

  // A generated test comes from the cache when the same generator made it
  // with the same arguments before.
  void makeTest(int test) {
    const TestSource& source = sources_[test];
    if (!source.file.empty()) {
      if (!fs::is_regular_file(source.file)) throw ProblemStop(where(test) + ": no such test file");
      fs::copy_file(source.file, input(test), fs::copy_options::overwrite_existing);
      testDigest_[test] = cache().fileDigestIfKept(input(test));
      return;
    }
    Cache::Key key = cache().key("test");
    if (cache().enabled()) {
      key << programKey(source.generator[0]);
      for (size_t i = 1; i < source.generator.size(); i++) key << source.generator[i];
    }
    std::optional<std::string> kept = cache().find(key);
    if (kept && cache().copyOut(*kept, input(test))) {
      testDigest_[test] = *kept;
      return;
    }
    std::string errors = scratch("generator-errors", test);
    Outcome outcome = execute({source.generator, "", input(test), errors, toolLimits});
    if (!outcome.exitedCleanly()) {
      throw ProblemStop(where(test) + ": the generator failed: " + describe(outcome) + ": " + firstLine(errors));
    }
    testDigest_[test] = cache().keepFile(input(test));
    cache().keep(key, testDigest_[test]);
  }

  // The validator's verdict, and on a script test the bounds it reached
  // (its output, one line per named bound), kept as "valid" and that output.
  void validateTest(int test) {
    Cache::Key key = cache().key("valid");
    if (cache().enabled()) key << programKey(problem_.validator) << testDigest_[test];
    std::optional<std::string> kept = cache().find(key);
    if (kept && kept->starts_with("valid\n")) {
      if (!wide(test)) validatorOutput_[test] = kept->substr(6);
      return;
    }
    std::string output = scratch("validator-output", test), errors = scratch("validator-errors", test);
    Outcome outcome = execute({{problem_.validator}, input(test), output, errors, toolLimits});
    if (!outcome.exitedCleanly()) {
      throw ProblemStop(where(test) + ": the validator refused it: " + firstLine(errors));
    }
    std::string reached = readBytes(output).value_or("");
    fs::remove(output);
    if (!wide(test)) validatorOutput_[test] = reached;
    cache().keep(key, "valid\n" + reached);
  }

  // The reference comes first: its answers are needed before anything else.
  void selectSolutions() {
    const auto& only = options_.solutions;
    auto add = [&](const Solution& solution) {
      result_.solutions.push_back({.solution = solution, .runs = std::vector<Run>(problem_.tests.size())});
    };
    add(problem_.reference());
    for (const Solution& solution : problem_.solutions) {
      bool chosen = only.empty() || std::find(only.begin(), only.end(), solution.name) != only.end();
      if (chosen && solution.kind != SolutionClass::reference) add(solution);
    }
  }

  Launch solutionLaunch(const std::string& name, int test, const Limits& limits) const {
    return {{options_.bin + "/" + name}, input(test), scratch(name + ".out", test), scratch(name + ".err", test),
            limits};
  }

  // The reference's output on each test becomes the test's answer; a
  // reference that fails stops the problem rather than judge by a bad answer.
  void makeAnswer(int test) {
    Run run = judgeRun(result_.solutions.front(), test);
    if (!wide(test)) result_.solutions.front().runs[test] = run;
  }

  void runSolution(size_t s, int test) { result_.solutions[s].runs[test] = judgeRun(result_.solutions[s], test); }

  // An accepted solution on a wide test: anything but OK is a finding.
  void runWide(size_t s, int test) {
    Run run = judgeRun(result_.solutions[s], test);
    if (verdictAt(run, limits_.seconds) != Verdict::OK) {
      std::string reason = reasonAtLimit(run);
      throw ProblemStop(result_.solutions[s].solution.name + " " + verdictName(verdictAt(run, limits_.seconds)) +
                        " on " + where(test) + (reason.empty() ? "" : ": " + reason));
    }
  }

  // Why a run fails at the limit: its own reason, or its CPU time where the
  // limit stops it and the twice the limit it ran with did not.
  std::string reasonAtLimit(const Run& run) const {
    return verdictAt(run, limits_.seconds) != run.verdict ? "CPU time over the limit" : run.reason;
  }

  // A solution's run on a test, with twice the time limit (see verdictAt),
  // and the check of its output: each comes from the cache where it was done
  // before on the same bytes (program, test and limits; checker, test,
  // output and answer), and runs otherwise.
  Run judgeRun(const SolutionResult& solution, int test) {
    const std::string& name = solution.solution.name;
    bool reference = solution.solution.kind == SolutionClass::reference;
    Limits limits = limits_;
    limits.seconds *= 2;
    Launch launch = solutionLaunch(name, test, limits);
    Cache::Key key = cache().key("run");
    if (cache().enabled()) key << programKey(launch.command[0]) << testDigest_[test] << limitsKey(limits);
    std::optional<KeptRun> kept = findRun(key);
    // The reference's answer must come out of the cache whole, too.
    if (kept && reference && !cache().copyOut(kept->output, answer(test))) kept.reset();
    if (kept) {
      if (reference) answerDigest_[test] = kept->output;
      if (kept->run.verdict != Verdict::OK) return kept->run;
      if (std::optional<Run> checked = findCheck(kept->run, test, kept->output)) return *checked;
      // Only the check is new: the output comes from the cache (the
      // reference's is at hand as the answer).
      if (reference) return check(kept->run, answer(test), kept->output, test, name);
      // Beside the run's own output file, which is written to, as the copy
      // may be a link into the cache.
      std::string output = scratch(name + ".kept", test);
      if (cache().copyOut(kept->output, output)) {
        std::optional<Run> run;
        try {
          run = check(kept->run, output, kept->output, test, name);
        } catch (...) {
          fs::remove(output);
          throw;
        }
        fs::remove(output);
        return *run;
      }
    }
    Outcome outcome = execute(launch);
    // Where the wall clock cannot leave out the time a run waited for a CPU,
    // its stop of a run that had not used up its CPU time may be the busy
    // machine's doing, not the program's: the run is made once more.
    if (outcome.wallTimeout && outcome.cpuSeconds < limits.seconds && !wallClockSparesWaiting()) {
      repeated_++;
      outcome = execute(launch);
    }
    Run run = limitsVerdict(outcome, limits, launch.errors);
    if (reference && verdictAt(run, limits_.seconds) != Verdict::OK) {
      throw ProblemStop("the reference " + name + " failed on " + where(test) + ": " +
                        verdictName(verdictAt(run, limits_.seconds)) + ", " + reasonAtLimit(run));
    }
    std::string output = run.verdict == Verdict::OK ? cache().keepFile(launch.output) : "";
    if (reference) {
      fs::remove(answer(test));  // never written through: it may be a link into the cache
      fs::copy_file(launch.output, answer(test));
      answerDigest_[test] = output;
    }
    // Only what the program decided is kept: a sandbox that failed, or a
    // stop by the wall clock, may be the machine's doing, and is run again.
    if (!outcome.startFailed && !outcome.wallTimeout) keepRun(key, run, output);
    if (run.verdict == Verdict::OK) {
      std::optional<Run> checked = findCheck(run, test, output);
      run = checked ? *checked : check(run, launch.output, output, test, name);
    }
    fs::remove(launch.output);
    fs::remove(launch.errors);
    return run;
  }

  static std::string limitsKey(const Limits& limits) {
    std::ostringstream text;
    text << limits.seconds << " " << limits.memoryMiB << " " << limits.outputBytes << " " << limits.stackMiB << " "
         << limits.processes;
    return text.str();
  }

  // A run as the cache keeps it: its verdict from the limits, and the digest
  // of its output when it went through.
  struct KeptRun {
    Run run;
    std::string output;
  };

  std::optional<KeptRun> findRun(const Cache::Key& key) const {
    std::optional<std::string> record = cache().find(key);
    if (!record) return std::nullopt;
    std::istringstream lines(*record);
    std::string verdict, seconds, peak;
    KeptRun kept;
    std::getline(lines, verdict);
    std::getline(lines, seconds);
    std::getline(lines, peak);
    std::getline(lines, kept.run.reason);
    std::getline(lines, kept.output);
    std::optional<Verdict> known = verdictNamed(verdict);
    if (!lines || !known || (*known == Verdict::OK && kept.output.size() != 64)) return std::nullopt;
    kept.run.verdict = *known;
    kept.run.seconds = std::atof(seconds.c_str());
    kept.run.peakKiB = std::atol(peak.c_str());
    kept.run.cached = true;
    return kept;
  }

  void keepRun(const Cache::Key& key, const Run& run, const std::string& output) const {
    std::ostringstream record;
    record << verdictName(run.verdict) << "\n"
           << run.seconds << "\n"
           << run.peakKiB << "\n"
           << oneLine(run.reason) << "\n"
           << output << "\n";
    cache().keep(key, record.str());
  }

  Cache::Key checkKey(int test, const std::string& output) const {
    Cache::Key key = cache().key("check");
    if (cache().enabled()) {
      key << (problem_.checker.empty() ? "tokens" : programKey(problem_.checker)) << testDigest_[test] << output
          << answerDigest_[test];
    }
    return key;
  }

  std::optional<Run> findCheck(Run run, int test, const std::string& output) const {
    std::optional<std::string> record = cache().find(checkKey(test, output));
    if (!record) return std::nullopt;
    size_t end = record->find('\n');
    std::optional<Verdict> verdict = verdictNamed(record->substr(0, end));
    if (!verdict || end == std::string::npos) return std::nullopt;
    run.verdict = *verdict;
    run.reason = record->substr(end + 1);
    return run;
  }

  // Judges the output of a run that went through within its limits.
  Run check(Run run, const std::string& output, const std::string& outputDigest, int test,
            const std::string& solution) const {
    try {
      Run verdict = checkOutput(problem_, input(test), output, answer(test), scratch(solution + ".checker", test));
      run.verdict = verdict.verdict;
      run.reason = verdict.reason;
      cache().keep(checkKey(test, outputDigest), verdictName(run.verdict) + "\n" + oneLine(run.reason));
      return run;
    } catch (const CheckerFailure& failure) {
      throw ProblemStop("the checker failed on " + where(test) + " for " + solution + ": " + failure.what());
    }
  }

  static std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }

  // Every other task of the problem is done: publish its tests and answers
  // and weigh its runs, or, when it stopped, clear what it made.
  void finish() {
    auto end = std::chrono::steady_clock::now();
    if (started_) result_.seconds = std::chrono::duration<double>(end - *started_).count();
    result_.repeatedRuns = repeated_;
    if (stop_.empty()) {
      try {
        for (const auto& file : fs::directory_iterator(stagingDir_)) makeReadOnly(file.path());
        replaceOutputFolder(stagingDir_, outDir_, toolStamp);
        checkExpectations(result_, limits_.seconds);
        weighBounds();
        weighWide();
      } catch (const std::exception& error) {
        stop_ = error.what();
      }
    }
    if (!stop_.empty()) {
      result_.error = stop_;
      result_.solutions.clear();
      // No test of an earlier run may stay to be taken for these.
      removeOutputFolder(stagingDir_, toolStamp);
      removeOutputFolder(outDir_, toolStamp);
    }
    std::error_code ignored;
    fs::remove_all(workDir_, ignored);
    done_(result_);
  }

  // The bounds the validator reported on the script's tests, against what
  // validator.cpp declares and what the problem declares unreached.
  void weighBounds() {
    if (problem_.validator.empty()) return;
    std::map<std::pair<std::string, bool>, BoundReach> reach;
    for (int test = 0; test < count(); test++) {
      std::istringstream lines(validatorOutput_[test]);
      for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        BoundReach seen;
        std::string side, rest;
        if (!(words >> side >> seen.name >> seen.bound >> seen.extreme) || (side != "upper" && side != "lower") ||
            words >> rest) {
          throw ProblemStop("the validator's output on " + where(test) + " is not a bound reached: \"" + line + "\"");
        }
        seen.upper = side == "upper";
        seen.test = test;
        auto [entry, added] = reach.try_emplace({seen.name, seen.upper}, seen);
        bool further = seen.upper ? seen.extreme > entry->second.extreme : seen.extreme < entry->second.extreme;
        if (!added && further) entry->second = seen;
      }
    }
    std::string source = readBytes(problem_.dir + "/validator.cpp").value_or("");
    std::vector<std::string> declared = sourceBounds(source);
    std::map<std::string, long long> values = sourceConstants(source);
    for (const std::string& name : declared) {
      if (!reach.count({name, true}) && !reach.count({name, false}) && !reach.count({"-" + name, false})) {
        BoundReach never;
        never.name = name;
        never.bound = values[name];
        reach.emplace(std::pair{name, true}, never);
      }
    }
    // In the order validator.cpp declares them (an upper bound before its negation), then the <climits> ones.
    auto rank = [&](const BoundReach& b) {
      std::string bare = b.name.starts_with("-") ? b.name.substr(1) : b.name;
      auto at = std::find(declared.begin(), declared.end(), bare);
      return std::tuple(at - declared.begin(), bare, !b.upper);
    };
    for (auto& [key, bound] : reach) result_.bounds.push_back(bound);
    std::sort(result_.bounds.begin(), result_.bounds.end(),
              [&](const BoundReach& a, const BoundReach& b) { return rank(a) < rank(b); });
    for (BoundReach& bound : result_.bounds) {
      auto declaredUnreached = problem_.unreached.find(bound.name);
      bool reached = bound.test >= 0 && bound.extreme == bound.bound;
      bool trivial = !bound.upper && (bound.bound == 0 || bound.bound == 1);
      if (declaredUnreached != problem_.unreached.end()) {
        bound.unreached = declaredUnreached->second;
        if (reached) {
          result_.boundFaults.push_back(bound.name + " is declared unreached, but test " + testName(bound.test) +
                                        " reaches it");
        }
      }
      bound.met = reached || trivial || !bound.unreached.empty();
    }
    for (const auto& [name, reason] : problem_.unreached) {
      bool known = std::any_of(result_.bounds.begin(), result_.bounds.end(),
                               [&](const BoundReach& b) { return b.name == name; });
      if (!known) result_.boundFaults.push_back("unreached(" + name + ") names no bound the validator checks");
    }
  }

  // The wide tests' findings, in test order.
  void weighWide() {
    for (const SolutionResult& solution : result_.solutions) {
      if (solution.solution.kind == SolutionClass::accepted) result_.wide.solutions.push_back(solution.solution.name);
    }
    for (const auto& [test, finding] : wideFound_) result_.wide.findings.push_back(finding);
  }

  // The first test a judge with this time limit fails the solution on.
  static Judged judgedAt(const SolutionResult& solution, double seconds) {
    for (size_t test = 0; test < solution.runs.size(); test++) {
      Verdict verdict = verdictAt(solution.runs[test], seconds);
      if (verdict != Verdict::OK) return {static_cast<int>(test), verdict};
    }
    return {};
  }

  static std::string judgedText(const Judged& judged) {
    return judged.test < 0 ? "passes" : verdictName(judged.verdict) + " on " + testName(judged.test);
  }

  // A solution holds its class as judging systems hold it: with the same
  // verdict on a machine half as fast and on one twice as fast, so an
  // accepted solution passes every test within half the limit.
  static void checkExpectations(ProblemResult& result, double limit) {
    for (SolutionResult& solution : result.solutions) {
      solution.atLimit = judgedAt(solution, limit);
      solution.atHalfTheLimit = judgedAt(solution, limit / 2);
      solution.atTwiceTheLimit = judgedAt(solution, 2 * limit);
      std::vector<int> failed;  // at any speed
      bool declared = false, wrongAnswer = false;
      for (size_t test = 0; test < solution.runs.size(); test++) {
        const Run& run = solution.runs[test];
        if (run.verdict != Verdict::OK) failed.push_back(static_cast<int>(test));
        declared = declared || verdictName(run.verdict) == solution.solution.verdict;
        wrongAnswer = wrongAnswer || run.verdict == Verdict::WA;
      }
      if (solution.atHalfTheLimit.verdict != solution.atTwiceTheLimit.verdict) {
        solution.expectationMet = false;
        solution.summary = "SENSITIVE to the limit: " + judgedText(solution.atHalfTheLimit) + " at half the limit, " +
                           judgedText(solution.atTwiceTheLimit) + " at twice the limit";
        continue;
      }
      if (!solution.solution.accepted() && caughtByOne(solution, failed)) continue;
      switch (solution.solution.kind) {
        case SolutionClass::reference:
        case SolutionClass::accepted:
          solution.expectationMet = failed.empty();
          solution.summary = failed.empty() ? "passes every test" : "FAILS " + testList(failed);
          break;
        case SolutionClass::alternative:
          solution.expectationMet = !failed.empty();
          solution.summary = failed.empty() ? "NOT CAUGHT: passes every test" : "caught by " + testList(failed);
          break;
        case SolutionClass::wrong: {
          // A time-limit mistake that gives a wrong answer somewhere shows the
          // tests catch something else than what it was written for.
          const std::string& expected = solution.solution.verdict;
          bool timeLimitOnly = expected != "TL" || !wrongAnswer;
          solution.expectationMet = declared && timeLimitOnly;
          std::string tests = testList(failed);
          if (failed.empty()) solution.summary = "NOT CAUGHT: passes every test";
          else if (!timeLimitOnly) solution.summary = "WA where TL is declared, on " + tests;
          else if (!declared) solution.summary = "NOT CAUGHT with " + expected + ", only other verdicts on " + tests;
          else solution.summary = "caught (" + expected + ") by " + tests;
          break;
        }
      }
      if (failed.size() == 1 && solution.expectationMet)
        solution.summary += " only, as declared: " + solution.solution.caughtOnce;
    }
  }

  // A mistake that one test alone catches is lost with that test, and a
  // second test is nearly always at hand: a solution that fails on one test
  // only must be declared caught_once, with the reason no other valid test
  // can catch it; a declaration that more tests catch is stale.
  static bool caughtByOne(SolutionResult& solution, const std::vector<int>& failed) {
    const std::string& reason = solution.solution.caughtOnce;
    if (failed.size() == 1 && reason.empty()) {
      solution.summary = "CAUGHT BY ONE TEST ONLY: " + testList(failed) +
                         "; add a second test, or declare caught_once with the reason";
    } else if (failed.size() > 1 && !reason.empty()) {
      solution.summary = "declared caught_once, but caught by " + testList(failed);
    } else {
      return false;
    }
    solution.expectationMet = false;
    return true;
  }

  // At most eight test numbers, then "...".
  static std::string testList(const std::vector<int>& tests) {
    std::string text;
    for (size_t i = 0; i < tests.size() && i < 8; i++) text += (i ? " " : "") + testName(tests[i]);
    if (tests.size() > 8) text += " ...";
    return text;
  }

  const Problem& problem_;
  const Options& options_;
  Limits limits_;
  std::string outDir_;
  std::string stagingDir_;
  std::string workDir_;
  std::function<void(const ProblemResult&)> done_;
  ProblemResult result_;
  std::vector<TestSource> sources_;  // the script's tests, then the wide tests
  std::vector<std::string> testDigest_, answerDigest_;  // of each test's input and answer, with the cache on
  std::vector<std::string> validatorOutput_;  // per script test: the bounds it reaches
  std::map<int, std::string> wideFound_;      // per wide test that went wrong, the first finding
  std::atomic<int> repeated_{0};  // runs made once more after a wall-clock stop
  std::mutex mutex_;  // guards stop_, started_ and wideFound_
  std::string stop_;  // why the problem stopped, once it has
  std::optional<std::chrono::steady_clock::time_point> started_;
};

}  // namespace

bool ProblemResult::ok() const {
  return error.empty() && boundFaults.empty() && wide.findings.empty() &&
         std::all_of(solutions.begin(), solutions.end(), [](const SolutionResult& s) { return s.expectationMet; }) &&
         std::all_of(bounds.begin(), bounds.end(), [](const BoundReach& b) { return b.met; });
}

std::vector<ProblemResult> judgeProblems(const std::vector<Problem>& problems, const Options& options,
                                         const std::function<void(size_t, const ProblemResult&)>& done) {
  Schedule schedule;
  std::vector<std::unique_ptr<ProblemJudge>> judges;
  for (size_t i = 0; i < problems.size(); i++) {
    judges.push_back(std::make_unique<ProblemJudge>(problems[i], options,
                                                    [&done, i](const ProblemResult& result) { done(i, result); }));
    judges.back()->addTasks(schedule);
  }
  schedule.run(options.jobs, options.progress);
  std::vector<ProblemResult> results;
  for (auto& judge : judges) results.push_back(std::move(judge->result()));
  return results;
}

}  // namespace judge
