// The package run's task graph: per problem, each test made, validated and
// answered, each solution run on it, then the results weighed.
#include "judging/judge.h"
#include "judging/bounds.h"
#include "judging/expectations.h"
#include "judging/schedule.h"
#include "judging/submission.h"
#include "judging/tests.h"
#include "judging/trial.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace judge {

namespace {

const Cache noCache;

// The tasks of one problem on the package's schedule: make each test,
// validate it, take the reference's answer, then run every other solution
// on it; a last task publishes the tests and weighs the runs. A task that
// finds the problem broken stops it: the problem's other tasks then do
// nothing, and the last one clears what was made.
//
// The wide tests are made, validated and answered like the script's, but
// run by the accepted solutions only. What goes wrong on one (a generator
// or validator failing, a reference or accepted solution failing) is a
// finding of the problem, not a stop.
class ProblemJudge {
 public:
  ProblemJudge(const Problem& problem, const Options& options, std::function<void(const ProblemResult&)> done)
      : problem_(problem),
        options_(options),
        cache_(options.cache ? *options.cache : noCache),
        tests_(problem, options.tests.empty() ? options.wideTests : 0, options.outDir, options.workDir),
        trial_(problem, limits(problem, options), cache_),
        done_(std::move(done)),
        files_(tests_.total()),
        validatorOutput_(tests_.count()) {
    result_.name = problem.name;
    result_.timeLimit = trial_.times().limit;
    result_.timeLimitGiven = options.timeLimit > 0;
    for (const auto& test : problem.tests) result_.tests.push_back(test.text);
    if (tests_.total() > tests_.count()) {
      result_.wide.command = commandText(problem.wide);
      result_.wide.tests = tests_.total() - tests_.count();
    }
  }

  void addTasks(Schedule& schedule) {
    std::vector<Schedule::Task> all;
    try {
      if (!problem_.scriptError.empty()) throw ProblemStop(problem_.scriptError);
      if (problem_.tests.empty()) throw ProblemStop("the test script lists no test");
      tests_.prepare();
      selectSolutions();
      std::vector<bool> chosen = chooseTests();
      for (int test = 0; test < tests_.total(); test++) {
        if (!tests_.wide(test) && !chosen[test]) {
          for (SolutionResult& solution : result_.solutions) solution.runs[test].judged = false;
          continue;
        }
        Schedule::Task made = schedule.add(testTask(test, [this, test] { makeTest(test); }));
        if (!problem_.validator.empty()) {
          made = schedule.add(testTask(test, [this, test] { validateTest(test); }), {made});
        }
        Schedule::Task answered = schedule.add(testTask(test, [this, test] { makeAnswer(test); }), {made});
        all.push_back(answered);
        for (size_t s = 1; s < result_.solutions.size(); s++) {
          if (!result_.solutions[s].notBuilt.empty()) continue;
          if (!tests_.wide(test)) {
            all.push_back(schedule.add(testTask(test, [this, s, test] { runSolution(s, test); }), {answered}));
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
  // The solutions' limits: the problem's, or the time limit the command line
  // gives (its runs are kept in the cache under that limit, apart from the
  // problem's own).
  static Limits limits(const Problem& problem, const Options& options) {
    Limits limits = solutionLimits(problem, options.stackAsMemory);
    if (options.timeLimit > 0) limits.seconds = options.timeLimit;
    return limits;
  }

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

  // The task of a test: once the test went wrong, its later tasks are
  // skipped. A wide test that went wrong is a finding; a script test the
  // validator refused is shown as such, and the other tests are judged;
  // anything else wrong with a script test stops the problem.
  std::function<void()> testTask(int test, std::function<void()> work) {
    return task([this, test, work = std::move(work)] {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (wentWrong_.count(test)) return;
      }
      try {
        work();
      } catch (const TestRefused& refusal) {
        std::lock_guard<std::mutex> lock(mutex_);
        wentWrong_.emplace(test, refusal.what());
      } catch (const ProblemStop& finding) {
        if (!tests_.wide(test)) throw;
        std::lock_guard<std::mutex> lock(mutex_);
        wentWrong_.emplace(test, finding.what());
      }
    });
  }

  // The tests the command line chose (every one when it chose none).
  std::vector<bool> chooseTests() {
    if (options_.tests.empty()) return std::vector<bool>(tests_.count(), true);
    try {
      std::vector<bool> chosen = judge::chooseTests(problem_, options_.tests);
      for (int test = 0; test < tests_.count(); test++) {
        if (chosen[test]) result_.chosenTests.push_back(test);
      }
      return chosen;
    } catch (const std::runtime_error& error) {
      throw ProblemStop(error.what());
    }
  }

  void makeTest(int test) { files_[test] = tests_.files(test, tests_.make(test, cache_)); }

  // The validator's output on a script test: the bounds it reached.
  void validateTest(int test) {
    std::string printed = tests_.validate(test, files_[test].inputDigest, cache_);
    if (!tests_.wide(test)) validatorOutput_[test] = printed;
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
    // A solution whose program is not its source's is not run: one
    // mistake costs that solution, not the package; the reference's, its problem.
    for (size_t s = 0; s < result_.solutions.size(); s++) {
      const Solution& solution = result_.solutions[s].solution;
      if (solution.source.empty()) continue;
      std::string fault = buildFault(program(s), solution.source, tests_.scratch(solution.name + ".compiler", 0));
      if (!fault.empty() && s == 0) throw ProblemStop("the reference " + solution.name + " " + fault);
      result_.solutions[s].notBuilt = fault;
      if (!fault.empty()) {
        for (Run& run : result_.solutions[s].runs) run.judged = false;
      }
    }
  }

  std::string program(size_t s) const { return options_.bin + "/" + result_.solutions[s].solution.name; }

  // The reference's output on each test becomes the test's answer; a
  // reference that fails stops the problem rather than judge by a bad answer.
  void makeAnswer(int test) {
    Run run = trial_.answer(program(0), files_[test]);
    Run held = trial_.times().atLimit(run);
    if (held.verdict != Verdict::OK) {
      throw ProblemStop("the reference " + problem_.reference().name + " failed on " + tests_.where(test) + ": " +
                        verdictName(held.verdict) + ", " + held.reason);
    }
    if (!tests_.wide(test)) result_.solutions.front().runs[test] = run;
  }

  // A run that fails at the limit leaves the start of its output with the
  // tests, for the report to point at.
  void runSolution(size_t s, int test) {
    const std::string& name = result_.solutions[s].solution.name;
    std::string output = tests_.scratch(name + ".out", test);
    Run run = trial_.judge(program(s), files_[test], output);
    run.output = tests_.keepFailingOutput(output, name, test);  // there only when the run fails
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    result_.solutions[s].runs[test] = run;
  }

  // An accepted solution on a wide test: anything but OK is a finding.
  void runWide(size_t s, int test) {
    Run held = trial_.times().atLimit(trial_.judge(program(s), files_[test]));
    if (held.verdict != Verdict::OK) {
      throw ProblemStop(result_.solutions[s].solution.name + " " + verdictName(held.verdict) + " on " +
                        tests_.where(test) + (held.reason.empty() ? "" : ": " + held.reason));
    }
  }

  // Every other task of the problem is done: publish its tests and answers
  // and weigh its runs, or, when it stopped, clear what it made.
  void finish() {
    auto end = std::chrono::steady_clock::now();
    if (started_) result_.seconds = std::chrono::duration<double>(end - *started_).count();
    result_.repeatedRuns = trial_.repeatedRuns();
    if (stop_.empty()) {
      try {
        weighRefused();
        tests_.publish();
        checkExpectations(result_, trial_.times());
        if (result_.chosenTests.empty()) {
          BoundsWeighed bounds = weighBounds(problem_, tests_, validatorOutput_);
          result_.bounds = bounds.bounds;
          result_.boundFaults = bounds.faults;
        }
        weighWide();
      } catch (const std::exception& error) {
        stop_ = error.what();
      }
    }
    if (!stop_.empty()) {
      result_.error = stop_;
      result_.solutions.clear();
      tests_.discard();
    }
    tests_.cleanUp();
    done_(result_);
  }

  // The wide tests' findings, in test order.
  void weighWide() {
    for (const SolutionResult& solution : result_.solutions) {
      if (solution.solution.kind == SolutionClass::accepted) result_.wide.solutions.push_back(solution.solution.name);
    }
    for (const auto& [test, finding] : wentWrong_) {
      if (tests_.wide(test)) result_.wide.findings.push_back(finding);
    }
  }

  // The script's tests the validator refused: not run, not published.
  void weighRefused() {
    for (const auto& [test, message] : wentWrong_) {
      if (tests_.wide(test)) continue;
      result_.refused.push_back({test, message});
      for (SolutionResult& solution : result_.solutions) solution.runs[test].judged = false;
      tests_.withdraw(test);
    }
  }

  const Problem& problem_;
  const Options& options_;
  const Cache& cache_;
  TestLayout tests_;
  Trial trial_;
  std::function<void(const ProblemResult&)> done_;
  ProblemResult result_;
  std::vector<TestFiles> files_;              // per test, once made: its files and digests
  std::vector<std::string> validatorOutput_;  // per script test: the bounds it reaches
  std::map<int, std::string> wentWrong_;      // per test that went wrong (wide or refused), the first message
  std::mutex mutex_;  // guards stop_, started_ and wentWrong_
  std::string stop_;  // why the problem stopped, once it has
  std::optional<std::chrono::steady_clock::time_point> started_;
};

}  // namespace

bool ProblemResult::judged(int test) const { return solutions.empty() || solutions.front().runs[test].judged; }

bool ProblemResult::ok() const {
  return error.empty() && refused.empty() && boundFaults.empty() && wide.findings.empty() &&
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
