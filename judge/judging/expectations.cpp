// Each solution weighed against its class, at the limit and at half and
// twice it.
#include "judging/expectations.h"
#include "judging/tests.h"

namespace judge {

namespace {

// The first test a judge with this time limit fails the solution on.
Judged judgedAt(const SolutionResult& solution, double seconds) {
  for (size_t test = 0; test < solution.runs.size(); test++) {
    Verdict verdict = verdictAt(solution.runs[test], seconds);
    if (verdict != Verdict::OK) return {static_cast<int>(test), verdict};
  }
  return {};
}

std::string judgedText(const Judged& judged) {
  return judged.test < 0 ? "passes" : verdictName(judged.verdict) + " on " + testName(judged.test);
}

// A mistake that one test alone catches is lost with that test, and a
// second test is nearly always at hand: a solution that fails on one test
// only must be declared caught_once, with the reason no other valid test
// can catch it; a declaration that more tests catch is stale.
bool caughtByOne(SolutionResult& solution, const std::vector<int>& failed) {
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

void weigh(SolutionResult& solution, const TimeLimits& times) {
  solution.atLimit = judgedAt(solution, times.limit);
  solution.atHalfTheLimit = judgedAt(solution, times.half);
  solution.atTwiceTheLimit = judgedAt(solution, times.twice);
  std::vector<int> failed = solution.failingTests();
  bool declared = false, wrongAnswer = false;
  for (const Run& run : solution.runs) {
    declared = declared || verdictName(run.verdict) == solution.solution.verdict;
    wrongAnswer = wrongAnswer || run.verdict == Verdict::WA;
  }
  if (solution.atHalfTheLimit.verdict != solution.atTwiceTheLimit.verdict) {
    solution.expectationMet = false;
    solution.summary = "SENSITIVE to the limit: " + judgedText(solution.atHalfTheLimit) + " at half the limit, " +
                       judgedText(solution.atTwiceTheLimit) + " at twice the limit";
    return;
  }
  if (!solution.solution.accepted() && caughtByOne(solution, failed)) return;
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

}  // namespace

std::vector<int> SolutionResult::failingTests() const {
  std::vector<int> failed;
  for (size_t test = 0; test < runs.size(); test++) {
    if (runs[test].verdict != Verdict::OK) failed.push_back(static_cast<int>(test));
  }
  return failed;
}

void checkExpectations(ProblemResult& result, const TimeLimits& times) {
  for (SolutionResult& solution : result.solutions) weigh(solution, times);
}

std::string testList(const std::vector<int>& tests) {
  std::string text;
  for (size_t i = 0; i < tests.size() && i < 8; i++) text += (i ? " " : "") + testName(tests[i]);
  if (tests.size() > 8) text += " ...";
  return text;
}

}  // namespace judge
