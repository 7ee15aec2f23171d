/*
 * Turns finished judging results into coloured text for a terminal and into a JSON document. The
 * printers and the JSON writer read the same ProblemResult values, change none of them and share
 * no state, so they can be called in any order. The matrix has a row per solution and a column per
 * test; the summary recounts everything from the results and gathers what went wrong; the JSON
 * keeps each single run.
 */
#include "report.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace judge {

namespace {

const char* const green = "\033[32m";
const char* const red = "\033[31m";
const char* const yellow = "\033[33m";
const char* const magenta = "\033[35m";
const char* const reset = "\033[0m";

// Escape codes count as characters for setw, so text is painted only where no width is applied to
// it: single verdict letters and text at the end of a line.
std::string paint(const std::string& text, const char* colour, bool color) {
  return color ? colour + text + reset : text;
}

char letter(Verdict verdict) { return verdictName(verdict)[0]; }

const char* colourOf(Verdict verdict) {
  switch (verdict) {
    case Verdict::OK: return green;
    case Verdict::TL: return yellow;
    case Verdict::ML: return magenta;
    // Red also takes in a verdict added later, until it gets a case of its own.
    default: return red;
  }
}

// Formats in a stream of its own, because std::fixed and the precision would otherwise stick to
// the caller's stream.
std::string fixed(double value, int digits) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(digits) << value;
  return text.str();
}

}  // namespace

void printProblem(std::ostream& out, const Problem& problem, const ProblemResult& result, bool color) {
  int tests = static_cast<int>(result.tests.size());
  out << "\n" << problem.name << ": " << tests << " tests, " << problem.timeLimit << " s, " << problem.memoryLimit
      << " MiB, " << fixed(result.seconds, 1) << " s\n";
  // A stopped problem shows its error in place of the matrix, even if some solutions have runs.
  if (!result.error.empty()) {
    out << "  " << paint("STOPPED: " + result.error, red, color) << "\n";
    return;
  }
  size_t width = 0;
  for (const auto& solution : result.solutions) width = std::max(width, solution.solution.name.size());
  // Must equal what a row prints before its first letter: two spaces, the name column, a space and
  // 12 for the class. With a longest name of 8 that is 23.
  std::string indent(2 + width + 1 + 12, ' ');
  if (tests >= 10) {
    out << indent;
    // The tens digit alone: blank for test 9, 1 for test 10, 2 for test 123.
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
        << className(solution.solution.kind);
    // The letters stand under their test numbers only if the runs are in test order, one per test.
    for (const Run& run : solution.runs) {
      out << paint(std::string(1, letter(run.verdict)), colourOf(run.verdict), color);
      slowest = std::max(slowest, run.seconds);
      memory = std::max(memory, run.peakKiB);
    }
    // KiB become MiB rounded up: 1024 gives 1, 1025 gives 2. std::right undoes the std::left
    // above, which would otherwise last.
    out << std::right << std::setw(7) << fixed(slowest, 2) << " s" << std::setw(6) << (memory + 1023) / 1024
        << " MiB  " << paint(solution.summary, solution.expectationMet ? green : red, color) << "\n";
  }
}

void printSummary(std::ostream& out, const std::vector<ProblemResult>& results, double seconds, bool color) {
  int tests = 0, runs = 0, solutions = 0;
  std::vector<std::string> faults;
  for (const auto& result : results) {
    tests += static_cast<int>(result.tests.size());
    // A stopped problem adds this line and one for each of its solutions with an unmet
    // expectation, so the count below may exceed the number of problems.
    if (!result.error.empty()) faults.push_back(result.name + ": stopped: " + result.error);
    for (const auto& solution : result.solutions) {
      solutions++;
      runs += static_cast<int>(solution.runs.size());
      if (!solution.expectationMet) {
        faults.push_back(result.name + ": " + solution.solution.name + " (" + className(solution.solution.kind) +
                         "): " + solution.summary);
      }
    }
  }
  out << "\nSummary: " << results.size() << " problems, " << tests << " tests, " << solutions << " solutions, " << runs
      << " runs in " << fixed(seconds, 1) << " s\n";
  if (faults.empty()) {
    out << paint("All expectations met: every reference and accepted solution passes every test, "
                 "every alternative is caught.",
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
  report["ok"] = std::all_of(results.begin(), results.end(), [](const ProblemResult& r) { return r.ok(); });
  // Set explicitly, since without any element the value would be written as null instead of [].
  report["problems"] = nlohmann::json::array();
  for (const auto& result : results) {
    nlohmann::json problem{{"name", result.name}, {"ok", result.ok()}, {"tests", result.tests},
                           {"seconds", result.seconds}};
    // Readers must take a missing "error", or "reason" in a run, as none.
    if (!result.error.empty()) problem["error"] = result.error;
    problem["solutions"] = nlohmann::json::array();
    for (const auto& solution : result.solutions) {
      nlohmann::json runs = nlohmann::json::array();
      for (const Run& run : solution.runs) {
        nlohmann::json entry{{"verdict", verdictName(run.verdict)}, {"seconds", run.seconds},
                             {"memory_kib", run.peakKiB}};
        if (!run.reason.empty()) entry["reason"] = run.reason;
        runs.push_back(entry);
      }
      problem["solutions"].push_back({{"name", solution.solution.name},
                                      {"class", className(solution.solution.kind)},
                                      {"expectation_met", solution.expectationMet},
                                      {"summary", solution.summary},
                                      {"runs", runs}});
    }
    report["problems"].push_back(problem);
  }
  // Opening empties an existing report, so it waits until the document is built.
  std::ofstream file(path);
  if (!file) throw std::runtime_error("cannot write " + path);
  file << report.dump(2) << "\n";
}

}  // namespace judge
