#include "judge.h"
#include "folders.h"

#include "process.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace judge {

namespace fs = std::filesystem;

namespace {

// Stops judging a problem, with the message to show.
struct ProblemStop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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

namespace {


}  // namespace

std::string testName(int index) {
  std::string number = std::to_string(index + 1);
  return std::string(number.size() < 2 ? 2 - number.size() : 0, '0') + number;
}

namespace {

class ProblemJudge {
 public:
  ProblemJudge(const Problem& problem, const Options& options)
      : problem_(problem),
        options_(options),
        limits_{problem.timeLimit, problem.memoryLimit, Limits{}.outputBytes, options.stackMiB},
        outDir_(options.outDir + "/" + problem.name),
        stagingDir_(options.outDir + "/." + problem.name + ".part"),
        workDir_(options.workDir + "/" + problem.name) {}

  ProblemResult judge() {
    ProblemResult result;
    result.name = problem_.name;
    for (const auto& test : problem_.tests) result.tests.push_back(test.text);
    auto start = std::chrono::steady_clock::now();
    try {
      if (!problem_.scriptError.empty()) throw ProblemStop(problem_.scriptError);
      if (problem_.tests.empty()) throw ProblemStop("the test script lists no test");
      // Tests and answers are made beside the problem's folder (one an
      // interrupted run left goes first) and take its place once complete.
      removeOutputFolder(stagingDir_, toolStamp);
      makeOutputFolder(stagingDir_, toolStamp);
      fs::create_directories(workDir_);
      makeTests();
      validateTests();
      selectSolutions(result);
      makeAnswers(result);
      replaceOutputFolder(stagingDir_, outDir_, toolStamp);
      testDir_ = outDir_;
      runSolutions(result);
      checkExpectations(result);
    } catch (const ProblemStop& stop) {
      result.error = stop.what();
      result.solutions.clear();
      // No test of an earlier run may stay to be taken for these.
      removeOutputFolder(stagingDir_, toolStamp);
      removeOutputFolder(outDir_, toolStamp);
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
  }

 private:
  std::string input(int test) const { return testDir_ + "/" + testName(test) + ".in"; }
  std::string answer(int test) const { return testDir_ + "/" + testName(test) + ".ans"; }
  std::string scratch(const std::string& what, int test) const {
    return workDir_ + "/" + what + "." + testName(test);
  }
  std::string where(int test) const {
    return "test " + testName(test) + " (" + problem_.tests[test].text + ")";
  }
  int count() const { return static_cast<int>(problem_.tests.size()); }

  void progress(const std::string& phase, int done, int total) const {
    if (options_.progress) options_.progress(phase, done, total);
  }

  void forEachTest(const std::string& phase, const std::function<void(int)>& body) {
    std::atomic<int> done{0};
    progress(phase, 0, count());
    parallelFor(count(), options_.jobs, [&](int test) {
      body(test);
      progress(phase, ++done, count());
    });
  }

  void makeTests() {
    forEachTest("making tests", [&](int test) {
      const TestSource& source = problem_.tests[test];
      if (!source.file.empty()) {
        if (!fs::is_regular_file(source.file)) throw ProblemStop(where(test) + ": no such test file");
        fs::copy_file(source.file, input(test), fs::copy_options::overwrite_existing);
        return;
      }
      std::string errors = scratch("generator-errors", test);
      Outcome outcome = execute({source.generator, "", input(test), errors, toolLimits});
      if (!outcome.exitedCleanly()) {
        throw ProblemStop(where(test) + ": the generator failed: " + describe(outcome) + ": " + firstLine(errors));
      }
    });
  }

  void validateTests() {
    if (problem_.validator.empty()) return;
    forEachTest("validating", [&](int test) {
      std::string errors = scratch("validator-errors", test);
      Outcome outcome = execute({{problem_.validator}, input(test), "", errors, toolLimits});
      if (!outcome.exitedCleanly()) {
        throw ProblemStop(where(test) + ": the validator refused it: " + firstLine(errors));
      }
    });
  }

  // The reference comes first: its answers are needed before anything else.
  void selectSolutions(ProblemResult& result) const {
    const auto& only = options_.solutions;
    auto add = [&](const Solution& solution) {
      result.solutions.push_back({solution, std::vector<Run>(problem_.tests.size()), false, ""});
    };
    add(problem_.reference());
    for (const Solution& solution : problem_.solutions) {
      bool chosen = only.empty() || std::find(only.begin(), only.end(), solution.name) != only.end();
      if (chosen && solution.kind != SolutionClass::reference) add(solution);
    }
  }

  Launch solutionLaunch(const std::string& name, int test) const {
    return {{options_.bin + "/" + name}, input(test), scratch(name + ".out", test), scratch(name + ".err", test),
            limits_};
  }

  // The reference's output on each test becomes the test's answer; a
  // reference that fails stops the problem rather than judge by a bad answer.
  void makeAnswers(ProblemResult& result) {
    SolutionResult& reference = result.solutions.front();
    forEachTest("answers", [&](int test) {
      Launch launch = solutionLaunch(reference.solution.name, test);
      Run run = limitsVerdict(execute(launch), limits_, launch.errors);
      if (run.verdict != Verdict::OK) {
        throw ProblemStop("the reference " + reference.solution.name + " failed on " + where(test) + ": " +
                          verdictName(run.verdict) + ", " + run.reason);
      }
      fs::copy_file(launch.output, answer(test), fs::copy_options::overwrite_existing);
      reference.runs[test] = check(run, launch.output, test, reference.solution.name);
    });
  }

  void runSolutions(ProblemResult& result) {
    std::vector<std::pair<int, int>> jobs;  // (solution, test)
    for (int s = 1; s < static_cast<int>(result.solutions.size()); s++)
      for (int test = 0; test < count(); test++) jobs.push_back({s, test});
    std::atomic<int> done{0};
    int total = static_cast<int>(jobs.size());
    progress("judging", 0, total);
    parallelFor(total, options_.jobs, [&](int job) {
      auto [s, test] = jobs[job];
      SolutionResult& solution = result.solutions[s];
      Launch launch = solutionLaunch(solution.solution.name, test);
      Run run = limitsVerdict(execute(launch), limits_, launch.errors);
      solution.runs[test] = run.verdict == Verdict::OK ? check(run, launch.output, test, solution.solution.name) : run;
      fs::remove(launch.output);
      fs::remove(launch.errors);
      progress("judging", ++done, total);
    });
  }

  // Judges the output of a run that went through within its limits.
  Run check(Run run, const std::string& output, int test, const std::string& solution) const {
    try {
      Run verdict = checkOutput(problem_, input(test), output, answer(test), scratch(solution + ".checker", test));
      run.verdict = verdict.verdict;
      run.reason = verdict.reason;
      return run;
    } catch (const CheckerFailure& failure) {
      throw ProblemStop("the checker failed on " + where(test) + " for " + solution + ": " + failure.what());
    }
  }

  static void checkExpectations(ProblemResult& result) {
    for (SolutionResult& solution : result.solutions) {
      std::vector<int> failed;
      bool declared = false, wrongAnswer = false;
      for (size_t test = 0; test < solution.runs.size(); test++) {
        Verdict verdict = solution.runs[test].verdict;
        if (verdict != Verdict::OK) failed.push_back(static_cast<int>(test));
        declared = declared || verdictName(verdict) == solution.solution.verdict;
        wrongAnswer = wrongAnswer || verdict == Verdict::WA;
      }
      std::string tests;
      for (size_t i = 0; i < failed.size() && i < 8; i++) tests += (i ? " " : "") + testName(failed[i]);
      if (failed.size() > 8) tests += " ...";
      switch (solution.solution.kind) {
        case SolutionClass::reference:
        case SolutionClass::accepted:
          solution.expectationMet = failed.empty();
          solution.summary = failed.empty() ? "passes every test" : "FAILS " + tests;
          break;
        case SolutionClass::alternative:
          solution.expectationMet = !failed.empty();
          solution.summary = failed.empty() ? "NOT CAUGHT: passes every test" : "caught by " + tests;
          break;
        case SolutionClass::wrong: {
          // A time-limit mistake that gives a wrong answer somewhere shows the
          // tests catch something else than what it was written for.
          const std::string& expected = solution.solution.verdict;
          bool timeLimitOnly = expected != "TL" || !wrongAnswer;
          solution.expectationMet = declared && timeLimitOnly;
          if (failed.empty()) solution.summary = "NOT CAUGHT: passes every test";
          else if (!timeLimitOnly) solution.summary = "WA where TL is declared, on " + tests;
          else if (!declared) solution.summary = "NOT CAUGHT with " + expected + ", only other verdicts on " + tests;
          else solution.summary = "caught (" + expected + ") by " + tests;
          break;
        }
      }
    }
  }

  const Problem& problem_;
  const Options& options_;
  Limits limits_;
  std::string outDir_;
  std::string stagingDir_;
  std::string testDir_ = stagingDir_;  // where the tests are now
  std::string workDir_;
};

}  // namespace

bool ProblemResult::ok() const {
  return error.empty() &&
         std::all_of(solutions.begin(), solutions.end(), [](const SolutionResult& s) { return s.expectationMet; });
}

ProblemResult judgeProblem(const Problem& problem, const Options& options) {
  return ProblemJudge(problem, options).judge();
}

}  // namespace judge
