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

// The tests a judge with this time limit fails the solution on.
std::vector<int> failingAt(const SolutionResult& solution, double seconds) {
  std::vector<int> failed;
  for (size_t test = 0; test < solution.runs.size(); test++) {
    if (verdictAt(solution.runs[test], seconds) != Verdict::OK) failed.push_back(static_cast<int>(test));
  }
  return failed;
}

// The tests a solution fails, as the summary lists them: at the limit, and
// where a machine twice as fast would let some of them pass, those it fails
// at twice the limit too, which are what the expectations count.
struct Failures {
  std::vector<int> atLimit, atTwice;

  std::string list() const { return testList(atLimit) + twiceNote(); }
  // "" when the limit and twice it fail the same tests.
  std::string twiceNote() const {
    if (atLimit == atTwice) return "";
    return "; at twice the limit " + (atTwice.empty() ? std::string("none") : testList(atTwice));
  }
};

// A mistake that one test alone catches is lost with that test, and a
// second test is nearly always at hand: a solution that fails on one test
// only, on a machine twice as fast, must be declared caught_once, with the
// reason no other valid test can catch it; a declaration that more tests
// catch is stale.
bool caughtByOne(SolutionResult& solution, const Failures& failed) {
  const std::string& reason = solution.solution.caughtOnce;
  const std::vector<int>& caught = failed.atTwice;
  bool twice = failed.atLimit != caught;
  if (caught.size() == 1 && reason.empty()) {
    solution.summary = "CAUGHT BY ONE TEST ONLY" + std::string(twice ? " at twice the limit" : "") + ": " +
                       testList(caught) + (twice ? " (at the limit " + testList(failed.atLimit) + ")" : "") +
                       "; add a second test, or declare caught_once with the reason";
  } else if (caught.size() > 1 && !reason.empty()) {
    solution.summary = "declared caught_once, but caught by " + failed.list();
  } else {
    return false;
  }
  solution.expectationMet = false;
  return true;
}

void weigh(SolutionResult& solution, const TimeLimits& times) {
  if (!solution.notBuilt.empty()) {
    solution.expectationMet = false;
    solution.summary = "NOT BUILT: " + solution.notBuilt;
    return;
  }
  solution.atLimit = judgedAt(solution, times.limit);
  solution.atHalfTheLimit = judgedAt(solution, times.half);
  solution.atTwiceTheLimit = judgedAt(solution, times.twice);
  Failures failed{failingAt(solution, times.limit), solution.failingTests()};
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
  bool passes = failed.atTwice.empty();
  switch (solution.solution.kind) {
    case SolutionClass::reference:
    case SolutionClass::accepted:
      solution.expectationMet = passes;
      solution.summary = passes ? "passes every test" : "FAILS " + failed.list();
      break;
    case SolutionClass::alternative:
      solution.expectationMet = !passes;
      solution.summary = passes ? "NOT CAUGHT: passes every test" : "caught by " + failed.list();
      break;
    case SolutionClass::wrong: {
      // A time-limit mistake that gives a wrong answer somewhere shows the
      // tests catch something else than what it was written for.
      const std::string& expected = solution.solution.verdict;
      bool timeLimitOnly = expected != "TL" || !wrongAnswer;
      solution.expectationMet = declared && timeLimitOnly;
      std::string tests = failed.list();
      if (passes) solution.summary = "NOT CAUGHT: passes every test";
      else if (!timeLimitOnly) solution.summary = "WA where TL is declared, on " + tests;
      else if (!declared) solution.summary = "NOT CAUGHT with " + expected + ", only other verdicts on " + tests;
      else solution.summary = "caught (" + expected + ") by " + tests;
      break;
    }
  }
  if (failed.atTwice.size() == 1 && solution.expectationMet)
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
