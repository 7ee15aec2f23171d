// What a judging run shows: the matrix of each problem with its margins,
// catches, wide tests and bounds; the final summary; the JSON report.
#include "documents/report.h"
#include "documents/findings.h"
#include "engine/engine.h"
#include "files/files.h"
#include "judging/expectations.h"
#include "judging/tests.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace judge {

namespace {

// ANSI escape sequences for a terminal. Reset ends each painted stretch, and colourOf also returns
// it as the neutral colour for a run that was not judged.
const char* const green = "\033[32m";
const char* const red = "\033[31m";
const char* const yellow = "\033[33m";
const char* const magenta = "\033[35m";
const char* const reset = "\033[0m";

// With color off the text comes back unchanged, so no escape bytes reach a file or a pipe.
// std::setw counts those bytes as width, so callers pad the text first and paint the padded
// result; painting first would shift the columns.
std::string paint(const std::string& text, const char* colour, bool color) {
  return color ? colour + text + reset : text;
}

// The order of the checks matters: an unjudged run has no verdict to colour, and nearness to the
// limit is tested before the verdict is looked at.
const char* colourOf(const Run& run, double limit) {
  if (!run.judged) return reset;
  TimeLimits times(limit);
  // Nearness wins over the verdict, so a run that passes close to the limit shows yellow, not
  // green, the same colour as a run over the time limit.
  if (times.near(run)) return yellow;
  switch (times.atLimit(run).verdict) {
    case Verdict::OK: return green;
    case Verdict::TL: return yellow;
    case Verdict::ML: return magenta;
    default: return red;
  }
}

// The width of the longest solution name, for the columns that start with one.
size_t nameWidth(const ProblemResult& result) {
  // Stays 0 when there are no solutions. The width is counted in bytes, as std::setw counts it.
  size_t width = 0;
  for (const auto& solution : result.solutions) width = std::max(width, solution.solution.name.size());
  return width;
}

// Why: for each solution that fails a test at the limit, the first such
// test and the reason a judge gives there (the checker's or the token
// comparison's message, at most 160 bytes); for one that misses its
// expectation, in red.
void printWhy(std::ostream& out, const ProblemResult& result, bool color) {
  // The lines are gathered first and printed at the end, so the heading appears only when at least
  // one solution fails.
  TimeLimits times(result.timeLimit);
  std::vector<std::string> lines;
  size_t width = nameWidth(result);
  for (const auto& solution : result.solutions) {
    // A negative test number means that no test fails at the limit. The check must stay ahead of
    // the next line, which uses the number as an index into runs.
    if (solution.atLimit.test < 0) continue;
    // The stored run is first held to the problem's limit, so the verdict and reason printed here
    // come from the same conversion that solutionJson uses for the report.
    Run held = times.atLimit(solution.runs[solution.atLimit.test]);
    std::ostringstream line;
    // std::left stays in force on the stream until changed, while std::setw covers one item only;
    // hence the std::right straight after the name.
    line << "    " << std::left << std::setw(static_cast<int>(width)) << solution.solution.name << std::right << " "
         << testName(solution.atLimit.test) << " " << verdictName(held.verdict)
         << (held.reason.empty() ? "" : ": " + printable(held.reason, 160));
    // A wrong solution that fails as it should is listed in plain text, because failing is what
    // was expected of it.
    lines.push_back(solution.expectationMet ? line.str() : paint(line.str(), red, color));
  }
  if (lines.empty()) return;
  // One run with a stored output, in any solution, is enough for the heading to mention the
  // folder.
  bool kept = std::any_of(result.solutions.begin(), result.solutions.end(), [](const SolutionResult& solution) {
    return std::any_of(solution.runs.begin(), solution.runs.end(), [](const Run& run) { return !run.output.empty(); });
  });
  out << "  first failure at the limit"
      << (kept ? " (the failing runs' outputs are in " + result.name + "/failed/)" : "") << ":\n";
  for (const std::string& line : lines) out << line << "\n";
}

void printMargin(std::ostream& out, const ProblemResult& result) {
  // Without a slowest accepted run there is nothing to compare with the limit, so the whole line
  // is dropped, the timed out solutions included. The check also guards the pointer used below.
  Margin m = margin(result);
  if (m.slowest == nullptr) return;
  double slowest = m.slowest->runs[m.slowestTest].seconds;
  // The percentage is the share of the limit used: a slowest run of 0.5 s under a limit of 2 s
  // gives 25%.
  out << "  time: slowest accepted run " << fixed(slowest, 2) << " s of " << result.timeLimit << " s ("
      << fixed(100 * slowest / result.timeLimit, 0) << "%, " << m.slowest->solution.name << " on test "
      << testName(m.slowestTest) << ")";
  for (const auto& [name, seconds] : m.timedOut) out << "; " << name << " timed out from " << fixed(seconds, 2) << " s";
  out << "\n";
}

// Every run of every solution: its test, verdict at the limit and CPU time.
void printTimes(std::ostream& out, const ProblemResult& result) {
  const int perLine = 8;
  for (const auto& solution : result.solutions) {
    out << "  " << solution.solution.name << " (" << classLabel(solution.solution) << "), per test:";
    int shown = 0;
    for (size_t test = 0; test < solution.runs.size(); test++) {
      const Run& run = solution.runs[test];
      // Skipped runs do not advance the counter, so the rows stay full even when only some tests
      // were judged.
      if (!run.judged) continue;
      // The counter is 0 for the first judged run, which therefore starts a new line below the
      // heading; so do the 9th, the 17th and so on.
      out << (shown++ % perLine == 0 ? "\n   " : "   ") << " " << testName(static_cast<int>(test)) << " "
          << letter(run, result.timeLimit) << std::setw(6) << fixed(run.seconds, 2) << " s";
    }
    out << "\n";
  }
}

// Runs whose letter another machine may change: worth a test further from the limit.
void printNear(std::ostream& out, const ProblemResult& result) {
  for (const auto& solution : result.solutions) {
    std::string near;
    for (size_t test = 0; test < solution.runs.size(); test++) {
      const Run& run = solution.runs[test];
      if (TimeLimits(result.timeLimit).near(run))
        near += (near.empty() ? "" : ", ") + testName(static_cast<int>(test)) + " (" + fixed(run.seconds, 2) + " s)";
    }
    // The list is built before anything is printed, so a solution with no run near the limit
    // leaves no line.
    if (!near.empty()) out << "  near the limit: " << solution.solution.name << " on " << near << "\n";
  }
}

void printCatches(std::ostream& out, const ProblemResult& result) {
  // The result is indexed by test number, in step with result.tests. Both loops below rely on
  // that.
  auto caught = catches(result);
  size_t width = 0;
  // The cap of 48 matches the shortening below, so one very long test description cannot push the
  // catches far to the right.
  for (const auto& test : result.tests) width = std::max(width, std::min<size_t>(test.size(), 48));
  out << "  what each test catches:\n";
  for (size_t test = 0; test < result.tests.size(); test++) {
    if (!result.judged(static_cast<int>(test))) continue;
    std::string line = result.tests[test];
    // 45 bytes and three dots make exactly 48, the widest the column can be. A text of 60 bytes
    // keeps its first 45.
    if (line.size() > 48) line = line.substr(0, 45) + "...";
    out << "    " << testName(static_cast<int>(test)) << " " << std::left << std::setw(static_cast<int>(width)) << line
        << std::right;
    if (caught[test].empty()) out << "  -";
    for (size_t i = 0; i < caught[test].size(); i++) out << (i ? ", " : "  ") << caught[test][i];
    out << "\n";
  }
  // The tests some mistake hangs on alone: the rest catch nothing of their own.
  auto plain = nothingOfTheirOwn(result);
  std::vector<std::string> sole;
  for (int test = 0; test < static_cast<int>(result.tests.size()); test++) {
    std::string name = testName(test);
    // nothingOfTheirOwn is searched by test name, not by number, so the name is built first. The
    // judged check keeps a test left out of this run from being listed merely because it is absent
    // from that list.
    if (result.judged(test) && std::find(plain.begin(), plain.end(), name) == plain.end()) sole.push_back(name);
  }
  out << "  tests that alone catch a solution:";
  if (sole.empty()) out << " none";
  for (const auto& name : sole) out << " " << name;
  out << "\n";
}

// How close the tests come to each named bound of the validator.
void printBounds(std::ostream& out, const ProblemResult& result, bool color) {
  // Faults alone are enough to print the section: the heading then stands without rows and the
  // faults follow it.
  if (result.bounds.empty() && result.boundFaults.empty()) return;
  // Starts at 5, the length of the heading word "bound", so short names do not squeeze the
  // heading. The value columns are 21 wide, which leaves a space even before a value of 20
  // characters such as -9223372036854775808.
  size_t width = 5;
  for (const BoundReach& bound : result.bounds) width = std::max(width, bound.name.size());
  out << "  bounds:\n    " << std::left << std::setw(static_cast<int>(width)) << "bound" << std::right << std::setw(21)
      << "value" << std::setw(21) << "reached" << "  by test\n";
  for (const BoundReach& bound : result.bounds) {
    out << "    " << std::left << std::setw(static_cast<int>(width)) << bound.name << std::right << std::setw(21)
        << bound.bound;
    // A negative test number means there is no extreme value to show, so a dash fills its column.
    if (bound.test < 0) out << std::setw(21) << "-" << "  never checked";
    else out << std::setw(21) << bound.extreme << "  " << testName(bound.test);
    // A declared reason is looked at before met, so a bound declared unreached is never flagged in
    // red. A bound that is met and has no declaration gets no remark.
    if (!bound.unreached.empty()) out << "  declared unreached: " << bound.unreached;
    else if (!bound.met) out << "  " << paint("NOT REACHED", red, color);
    out << "\n";
  }
  for (const std::string& fault : result.boundFaults) out << "    " << paint(fault, red, color) << "\n";
}

// The accepted solutions against the reference on the wide tests.
void printWide(std::ostream& out, const ProblemResult& result, bool color) {
  const WideResult& wide = result.wide;
  // No wide tests, no line: silence here means they were not run, not that they passed.
  if (wide.tests == 0) return;
  out << "  wide tests: " << wide.tests << " of `" << wide.command << " wide-N`: ";
  // Any finding ends the function after the list, so the line about agreement is printed only when
  // there is none.
  if (!wide.findings.empty()) {
    out << paint(std::to_string(wide.findings.size()) + " failed", red, color) << "\n";
    for (const std::string& finding : wide.findings) out << "    " << paint(finding, red, color) << "\n";
    return;
  }
  if (wide.solutions.empty()) out << "each valid and answered by the reference (no accepted solution beside it)";
  else out << paint(joinNames(wide.solutions) + " agree" + (wide.solutions.size() == 1 ? "s" : "") +
                        " with the reference on every one", green, color);
  out << "\n";
}

// A negative test number stands for passing everything, and the object then has no "test" key.
// Readers of the report must not expect one beside "OK".
nlohmann::json judgedJson(const Judged& judged) {
  if (judged.test < 0) return {{"verdict", "OK"}};
  return {{"verdict", verdictName(judged.verdict)}, {"test", testName(judged.test)}};
}

nlohmann::json solutionJson(const SolutionResult& solution, double limit) {
  // Made an array from the start: an untouched json value is null, so a solution without runs
  // would otherwise be written as null instead of an empty list.
  nlohmann::json runs = nlohmann::json::array();
  TimeLimits times(limit);
  for (const Run& run : solution.runs) {
    if (!run.judged) {
      // The placeholder keeps the position in "runs" equal to the test's number. Leaving out an
      // unjudged run would shift all the later ones.
      runs.push_back({{"judged", false}});
      continue;
    }
    Run held = times.atLimit(run);  // as a judge with the limit holds it
    // The verdict is the one held at the limit, but the time and memory are those measured, so a
    // reader can see by how much a run went over.
    nlohmann::json entry{{"verdict", verdictName(held.verdict)}, {"seconds", run.seconds},
                         {"memory_kib", run.peakKiB}};
    // This key and the three after it are written only when they apply, so a missing key means no
    // reason, not near the limit, not cached or no output kept.
    if (!held.reason.empty()) entry["reason"] = held.reason;
    if (times.near(run)) entry["near_limit"] = true;
    if (run.cached) entry["cached"] = true;
    if (!run.output.empty()) entry["output"] = run.output;
    runs.push_back(entry);
  }
  nlohmann::json entry{{"name", solution.solution.name},
                       {"class", className(solution.solution.kind)},
                       {"expectation_met", solution.expectationMet},
                       {"summary", solution.summary},
                       {"runs", runs}};
  if (!solution.solution.verdict.empty()) entry["declared_verdict"] = solution.solution.verdict;
  if (!solution.notBuilt.empty()) entry["not_built"] = solution.notBuilt;
  if (solution.atLimit.test >= 0) entry["first_failing"] = testName(solution.atLimit.test);
  entry["at_half_the_limit"] = judgedJson(solution.atHalfTheLimit);
  entry["at_twice_the_limit"] = judgedJson(solution.atTwiceTheLimit);
  return entry;
}

// Unlike printProblem, this does not stop at an error: the message is added and the other fields
// are still filled from what the result holds, so a reader should look at "error" first.
nlohmann::json problemJson(const ProblemResult& result) {
  nlohmann::json problem{{"name", result.name}, {"ok", result.ok()}, {"tests", result.tests},
                         {"seconds", result.seconds}};
  if (!result.error.empty()) problem["error"] = result.error;
  problem["refused"] = nlohmann::json::array();
  for (const auto& [test, message] : result.refused) {
    problem["refused"].push_back({{"test", testName(test)}, {"message", message}});
  }
  problem["time_limit"] = result.timeLimit;
  if (result.timeLimitGiven) problem["time_limit_given"] = true;
  if (!result.chosenTests.empty()) {
    problem["chosen_tests"] = nlohmann::json::array();
    for (int test : result.chosenTests) problem["chosen_tests"].push_back(testName(test));
  }
  problem["repeated_runs"] = result.repeatedRuns;
  // A list per test in the same order as "tests", so the two are read by the same index.
  problem["catches"] = catches(result);
  problem["nothing_of_their_own"] = nothingOfTheirOwn(result);
  Margin m = margin(result);
  if (m.slowest != nullptr) {
    problem["slowest_accepted"] = {{"solution", m.slowest->solution.name},
                                   {"test", testName(m.slowestTest)},
                                   {"seconds", m.slowest->runs[m.slowestTest].seconds}};
  }
  // Written even when there is no slowest accepted run, whereas printMargin prints nothing at all
  // in that case.
  problem["timed_out"] = nlohmann::json::array();
  for (const auto& [name, fastest] : m.timedOut) {
    problem["timed_out"].push_back({{"solution", name}, {"fastest_seconds", fastest}});
  }
  problem["bounds"] = nlohmann::json::array();
  for (const BoundReach& bound : result.bounds) {
    nlohmann::json entry{{"name", bound.name}, {"side", bound.upper ? "upper" : "lower"}, {"value", bound.bound},
                         {"met", bound.met}};
    // The comma puts both assignments under the one condition, so "reached" and "test" are either
    // both present or both absent.
    if (bound.test >= 0) entry["reached"] = bound.extreme, entry["test"] = testName(bound.test);
    if (!bound.unreached.empty()) entry["declared_unreached"] = bound.unreached;
    problem["bounds"].push_back(entry);
  }
  problem["bound_faults"] = result.boundFaults;
  if (result.wide.tests > 0) {
    problem["wide"] = {{"command", result.wide.command},
                       {"tests", result.wide.tests},
                       {"accepted_solutions", result.wide.solutions},
                       {"findings", result.wide.findings}};
  }
  problem["solutions"] = nlohmann::json::array();
  for (const auto& solution : result.solutions) problem["solutions"].push_back(solutionJson(solution, result.timeLimit));
  return problem;
}

}  // namespace

// Prints the heading and the matrix, then hands over to the functions above for the explanations.
// A problem with an error gets only its heading and the reason it stopped, since there may be no
// matrix to show.
void printProblem(std::ostream& out, const Problem& problem, const ProblemResult& result, bool color, bool verbose) {
  int tests = static_cast<int>(result.tests.size());
  out << "\n" << problem.name << ": " << count(static_cast<size_t>(tests), "test") << ", time limit "
      << result.timeLimit << " s"
      << (result.timeLimitGiven ? " (given by --time-limit; the problem's is " + number(problem.timeLimit) + " s)" : "")
      << ", memory limit " << problem.memoryLimit << " MiB; judged in " << fixed(result.seconds, 1) << " s\n";
  if (!result.chosenTests.empty()) {
    out << "  judged on " << count(result.chosenTests.size(), "chosen test") << " only (--test): "
        << testList(result.chosenTests) << "; no wide tests, no bounds\n";
  }
  if (!result.error.empty()) {
    out << "  " << paint("STOPPED: " + result.error, red, color) << "\n";
    return;
  }
  size_t width = nameWidth(result);
  // Has to match the start of each row below: two spaces, the name, one space and the class label
  // in 12 columns. With names of 8 bytes that is 23 spaces. Change one and the digits no longer
  // stand over their cells.
  std::string indent(2 + width + 1 + 12, ' ');
  if (tests >= 10) {
    out << indent;
    // The test numbers are written downwards, tens above units, so a cell stays one character
    // wide. Test 7 has a blank over 7 and test 12 has 1 over 2; hundreds are dropped, so test 123
    // shows 2 over 3.
    for (int t = 1; t <= tests; t++) out << (t >= 10 ? char('0' + t / 10 % 10) : ' ');
    out << "\n";
  }
  out << indent;
  for (int t = 1; t <= tests; t++) out << char('0' + t % 10);
  out << "  slowest    memory\n";
  for (const auto& solution : result.solutions) {
    double slowest = 0;
    long memory = 0;
    out << "  " << std::left << std::setw(static_cast<int>(width)) << solution.solution.name << " " << std::setw(12)
        << classLabel(solution.solution);
    for (const Run& run : solution.runs) {
      // A solution that was not built shows one C for each entry in its runs, and its slowest time
      // and memory stay at zero.
      if (!solution.notBuilt.empty()) {
        out << paint("C", red, color);  // not compiled: nothing ran
        continue;
      }
      // Each letter is painted on its own, because neighbouring cells may differ in colour. No
      // width is set here, so the escape bytes do not disturb the columns.
      out << paint(std::string(1, letter(run, result.timeLimit)), colourOf(run, result.timeLimit), color);
      slowest = std::max(slowest, run.seconds);
      memory = std::max(memory, run.peakKiB);
    }
    // Memory is rounded up to whole MiB: 2048 KiB shows as 2 and 2049 KiB as 3, so a small use
    // never shows as 0.
    out << std::right << std::setw(7) << fixed(slowest, 2) << " s" << std::setw(6) << (memory + 1023) / 1024
        << " MiB  " << paint(solution.summary, solution.expectationMet ? green : red, color) << "\n";
  }
  for (const auto& [test, message] : result.refused) out << "  " << paint("REFUSED: " + message, red, color) << "\n";
  printWhy(out, result, color);
  printMargin(out, result);
  // The details, where something is wrong or asked for.
  bool details = verbose || !result.ok();
  if (details) printNear(out, result);
  if (details) printCatches(out, result);
  printWide(out, result, color);
  if (details) printBounds(out, result, color);
  if (verbose) printTimes(out, result);
}

// A null entry in complete_ marks a problem that is not finished. The clock starts here, so the
// time left shown by progress is only right if the printer is made just before judging begins.
ProblemPrinter::ProblemPrinter(const std::vector<Problem>& problems, bool color, bool live, bool verbose)
    : problems_(problems),
      color_(color),
      live_(live),
      verbose_(verbose),
      complete_(problems.size(), nullptr),
      start_(std::chrono::steady_clock::now()) {}

// Problems may finish in any order but are printed in the package's order. If 2 finishes first,
// then 0, then 1, the calls print nothing, then 0, then 1 and 2. Only the address of the result is
// kept, so it must stay alive and in place until its turn comes.
void ProblemPrinter::complete(size_t index, const ProblemResult& result) {
  // The same lock is taken in progress and end, so calls from several threads cannot mix their
  // output or change shown_ and complete_ at once.
  std::lock_guard<std::mutex> lock(mutex_);
  complete_[index] = &result;
  // Returns to the start of the line and erases it, so the table does not begin behind a leftover
  // progress line. Progress goes to the error stream, which keeps standard output to the tables
  // alone.
  if (live_) std::cerr << "\r\033[K" << std::flush;
  // Off a terminal (a CI log), a line per problem as it finishes.
  size_t done = static_cast<size_t>(std::count_if(complete_.begin(), complete_.end(), [](auto* r) { return r; }));
  if (!live_) std::cerr << "judged " << result.name << " (" << done << " of " << count(complete_.size(), "problem")
                        << ")" << std::endl;
  // Prints the unbroken stretch of finished problems and stops at the first gap. shown_ carries
  // over between calls, so no problem is printed twice.
  for (; shown_ < complete_.size() && complete_[shown_] != nullptr; shown_++) {
    printProblem(std::cout, problems_[shown_], *complete_[shown_], color_, verbose_);
  }
  std::cout << std::flush;
}

// On a terminal: the first problem not finished, the tasks done, and the
// time left at the pace so far.
void ProblemPrinter::progress(int done, int total) {
  if (!live_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::cerr << "\r\033[Kjudging";
  // Once all problems are printed shown_ equals their number, and the name is left out instead of
  // read past the end.
  if (shown_ < problems_.size()) std::cerr << " " << problems_[shown_].name;
  std::cerr << ": " << done << " of " << total << " tasks";
  // With nothing done there is no pace to divide by, and with everything done no time is left to
  // tell.
  if (done > 0 && done < total) {
    // The average time per finished task times the tasks remaining: 10 of 40 done in 30 s gives 3
    // s each and 90 s left, shown as 1 min 30 s.
    long left = std::lround(elapsed / done * (total - done));
    std::cerr << ", about " << (left >= 60 ? std::to_string(left / 60) + " min " : "") << left % 60 << " s left";
  }
  std::cerr << std::flush;
}

// Clears the last progress line, so that whatever is printed next starts on an empty one.
void ProblemPrinter::end() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (live_) std::cerr << "\r\033[K" << std::flush;
}

// Shared by the summary and the JSON report, so both give the same figure.
int runsFromCache(const std::vector<ProblemResult>& results) {
  int cached = 0;
  for (const auto& result : results)
    for (const auto& solution : result.solutions)
      for (const Run& run : solution.runs) cached += run.cached ? 1 : 0;
  return cached;
}

void printSummary(std::ostream& out, const std::vector<ProblemResult>& results, double seconds, bool color) {
  int tests = 0, runs = 0, solutions = 0;
  std::vector<std::string> faults;
  for (const auto& result : results) {
    tests += static_cast<int>(result.tests.size());
    for (const auto& solution : result.solutions) {
      solutions++;
      // Only judged runs count here, while tests above counts all that are listed. With chosen
      // tests the runs can therefore be fewer than tests times solutions.
      runs += static_cast<int>(std::count_if(solution.runs.begin(), solution.runs.end(),
                                             [](const Run& run) { return run.judged; }));
    }
    // The faults of all problems end up in one list, so each carries its problem's name.
    for (const std::string& fault : unmetExpectations(result)) faults.push_back(result.name + ": " + fault);
  }
  out << "\nSummary: " << count(results.size(), "problem") << ", " << count(static_cast<size_t>(tests), "test")
      << ", " << count(static_cast<size_t>(solutions), "solution") << ", " << count(static_cast<size_t>(runs), "run")
      << " in " << fixed(seconds, 1) << " s\n";
  out << "Cache: " << runsFromCache(results) << " of the " << runs
      << " runs judged before on the same bytes, not run again (--no-cache runs everything)\n";
  out << "Sandbox: " << sandboxDescription() << "\n";
  int repeated = 0;
  for (const auto& result : results) repeated += result.repeatedRuns;
  // The line appears only when some run was repeated; zero is not reported.
  if (repeated > 0) {
    out << "Repeated: " << repeated << " run(s) stopped by the wall clock before their CPU time was up, where the "
        << "sandbox cannot tell waiting for a CPU from sleeping; each ran once more\n";
  }
  if (faults.empty()) {
    out << paint("All expectations met: every reference and accepted solution passes every test and every wide "
                 "test, every alternative and wrong solution is caught, every bound is reached.",
                 green, color)
        << "\n";
    return;
  }
  out << paint(std::to_string(faults.size()) + " expectation(s) not met:", red, color) << "\n";
  for (const auto& fault : faults) out << "  " << fault << "\n";
}

void writeJson(const std::string& path, const std::vector<ProblemResult>& results, double seconds) {
  nlohmann::json report;
  report["seconds"] = seconds;
  Executed executed = executedSoFar();
  report["programs_run"] = executed.programs;  // solutions, generators, validators, checkers
  report["cpu_seconds"] = executed.cpuSeconds;
  report["runs_from_cache"] = runsFromCache(results);
  report["sandbox"] = sandboxDescription();
  // True for an empty list of results as well, as std::all_of finds nothing that fails.
  report["ok"] = std::all_of(results.begin(), results.end(), [](const ProblemResult& r) { return r.ok(); });
  report["problems"] = nlohmann::json::array();
  for (const auto& result : results) report["problems"].push_back(problemJson(result));
  std::error_code ignored;  // a folder that cannot be made shows as the file that cannot be written
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  // Opened only once the report is complete in memory, so an exception while it is being built
  // leaves an earlier report at this path untouched.
  std::ofstream file(path);
  if (!file) throw std::runtime_error("cannot write " + path);
  // Every text from a program is printable UTF-8 already; should one slip
  // through, its bytes are replaced rather than the whole report lost.
  file << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace judge
