// The run's report as one web page: static HTML, its style inline, an SVG
// chart per solution, no script. Every text from the package or from a
// program is made printable and escaped on its way in; the verdicts' colours
// are classes, so that a cell of a matrix of thousands costs a few bytes.
#include "documents/report-page.h"
#include "documents/findings.h"
#include "engine/engine.h"
#include "files/files.h"
#include "judging/tests.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <sstream>
#include <string_view>

namespace judge {

namespace {

// A verdict's class sets --v, its colour, which paints a matrix cell, a
// legend's key, a chart's bar and an overview's bar alike.
const char* const style = R"(
body{font:14px/1.45 system-ui,"DejaVu Sans",sans-serif;color:#1b1b1b;margin:1.2em 2em 4em}
h1{font-size:1.5em;margin:0 0 .3em}
h2{font-size:1.25em;margin:2.2em 0 .3em;padding-bottom:.15em;border-bottom:2px solid #ddd}
h2 a{font-size:.65em;font-weight:normal;margin-left:1em}
p{margin:.35em 0}
/* A problem off screen is laid out once scrolled to: a whole package's page opens at once. */
section{content-visibility:auto;contain-intrinsic-size:auto 1800px}
ul{margin:.2em 0;padding-left:1.4em}
table{border-collapse:collapse}
th{text-align:left;font-weight:600;white-space:nowrap}
code,.sl{font:12px ui-monospace,"DejaVu Sans Mono",monospace}
.tb td,.tb th{padding:2px 10px 2px 0;border-bottom:1px solid #e6e6e6;vertical-align:baseline}
.num{text-align:right;white-space:nowrap}
.nw{white-space:nowrap}
.good{color:#1a7f37}
.bad{color:#c62828}
.dim{color:#777}
.sc{overflow-x:auto}
.mx{font:11px/16px ui-monospace,"DejaVu Sans Mono",monospace;margin:.5em 0;width:100%}
.mx th{font-weight:normal;font-size:9px;color:#777;text-align:center;padding:0}
.mx td{min-width:15px;padding:0;text-align:center;border:1px solid #fff;background:var(--v)}
.mx .nm{text-align:left;padding:0 10px 0 0;white-space:nowrap}
.mx .num{padding:0 0 0 8px}
/* The summary takes the width the runs leave, cut short where it is longer (whole on hover). */
.mx .sm{text-align:left;padding-left:10px;width:100%;max-width:0;min-width:12em;
  overflow:hidden;text-overflow:ellipsis;white-space:nowrap}
.mx tr:hover .nm{background:#eef2ff}
.mx a{color:inherit}
.o{--v:#a3dca3}.w{--v:#f4938b}.t{--v:#f9b95c}.m{--v:#d19cf4}.r{--v:#8fb2f2}.n{--v:#fbe36c}.x{--v:#e6e6e6}
.lg i{display:inline-block;width:1.4em;margin:0 .2em 0 .8em;text-align:center;font:11px/16px monospace;
  font-style:normal;background:var(--v)}
.lg i:first-child{margin-left:0}
.bar{display:inline-block;width:70px;height:9px;margin-right:6px;background:#eee;vertical-align:middle}
.bar i{display:block;height:100%;background:var(--v)}
details{margin:.6em 0}
summary{cursor:pointer;font-weight:600}
.ch{display:flex;flex-wrap:wrap;gap:8px 22px;margin:.4em 0}
figure{margin:0}
figcaption{font-size:12px}
rect{fill:var(--v)}
svg text{font-size:9px;fill:#666;text-anchor:end}
.lh,.ll,.lt{stroke-width:1}
.lh{stroke:#888;stroke-dasharray:3 2}
.ll{stroke:#c62828}
.lt{stroke:#444;stroke-dasharray:1 2}
)";

// Text for the page, in an element or an attribute; a line break becomes
// one of the hover text.
std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '\n': out += "&#10;"; break;
      default: out += c;
    }
  }
  return out;
}

// Any text of the package's or a program's: a program may write any bytes.
std::string shown(std::string_view text, size_t cap = 300) { return escaped(printable(text, cap)); }

std::string shownNames(const std::vector<std::string>& names) { return shown(joinNames(names), 2000); }

// A path inside the output folder as a link from the page beside it: every
// byte but letters, digits, "-._~/" percent-encoded, so that no path can
// become an address of another kind.
std::string link(std::string_view path) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : path) {
    auto byte = static_cast<unsigned char>(c);
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 std::string_view("-._~/").find(c) != std::string_view::npos;
    if (plain) out += c;
    else out += std::string("%") + digits[byte >> 4] + digits[byte & 15];
  }
  return out;
}

// The class that colours a run: its verdict at the limit; near the limit a
// shade of its own, as a slower or faster machine may give it another.
const char* verdictClass(const Run& run, double limit) {
  if (!run.judged) return "x";
  TimeLimits times(limit);
  if (times.near(run)) return "n";
  switch (times.atLimit(run).verdict) {
    case Verdict::OK: return "o";
    case Verdict::WA: return "w";
    case Verdict::TL: return "t";
    case Verdict::ML: return "m";
    case Verdict::RE: return "r";
  }
  return "x";
}

std::string testLine(const ProblemResult& result, int test) {
  return testName(test) + " · " + printable(result.tests[test], 200);
}

// What hovering a cell shows, a line each: the test, the verdict and why,
// time and memory, and whether the run is near the limit, came from the
// cache, left its output with the tests.
std::string runTitle(const ProblemResult& result, int test, const Run& run) {
  std::string title = testLine(result, test);
  if (!run.judged) {
    bool refused = std::any_of(result.refused.begin(), result.refused.end(), [&](auto& r) { return r.first == test; });
    return title + (refused ? "\nnot judged: the validator refused the test" : "\nnot judged: not among the tests chosen");
  }
  TimeLimits times(result.timeLimit);
  Run held = times.atLimit(run);
  title += "\n" + verdictName(held.verdict) + (held.reason.empty() ? "" : ": " + printable(held.reason, 160));
  title += "\n" + fixed(run.seconds, 3) + " s CPU, " + fixed(static_cast<double>(run.peakKiB) / 1024, 1) + " MiB";
  if (times.near(run)) title += "\nnear the limit: another machine may give it another verdict";
  if (run.cached) title += "\nfrom the cache: judged before on the same bytes";
  if (!run.output.empty()) title += "\noutput kept in " + printable(run.output, 200);
  return title;
}

// A solution whose program was not built ran on no test: a C in every cell.
void writeNotBuiltCell(std::ostream& out, const ProblemResult& result, const std::string& solution, int test,
                       const std::string& reason) {
  out << "<td class=r data-solution=\"" << solution << "\" data-test=" << testName(test) << " title=\""
      << escaped(testLine(result, test) + "\nnot built: " + printable(reason, 300)) << "\">C";
}

void writeCell(std::ostream& out, const ProblemResult& result, const std::string& solution, int test,
               const Run& run) {
  out << "<td class=" << verdictClass(run, result.timeLimit) << " data-solution=\"" << solution
      << "\" data-test=" << testName(test);
  if (run.judged) out << " data-verdict=" << verdictName(TimeLimits(result.timeLimit).atLimit(run).verdict);
  out << " title=\"" << escaped(runTitle(result, test, run)) << "\">";
  char shownLetter = letter(run, result.timeLimit);
  if (run.output.empty()) out << shownLetter;
  else out << "<a href=\"" << link(run.output) << "\">" << shownLetter << "</a>";
}

// A row per solution, a column per test; the slowest run, the most memory
// and how the solution stands against its class close the row.
void writeMatrix(std::ostream& out, const ProblemResult& result) {
  out << "<div class=sc><table class=mx><thead><tr><th><th>";
  for (int test = 0; test < static_cast<int>(result.tests.size()); test++) {
    out << "<th title=\"" << escaped(testLine(result, test)) << "\">" << testName(test);
  }
  out << "<th>slowest<th>memory<th></thead><tbody>\n";
  for (const auto& solution : result.solutions) {
    std::string name = shown(solution.solution.name);
    out << "<tr><td class=nm>" << name << "<td class=nm>" << shown(classLabel(solution.solution));
    double slowest = 0;
    long memory = 0;
    for (size_t test = 0; test < solution.runs.size() && test < result.tests.size(); test++) {
      if (!solution.notBuilt.empty()) {
        writeNotBuiltCell(out, result, name, static_cast<int>(test), solution.notBuilt);
        continue;
      }
      writeCell(out, result, name, static_cast<int>(test), solution.runs[test]);
      slowest = std::max(slowest, solution.runs[test].seconds);
      memory = std::max(memory, solution.runs[test].peakKiB);
    }
    std::string summary = shown(solution.summary, 2000);
    out << "<td class=num>" << fixed(slowest, 2) << " s<td class=num>" << (memory + 1023) / 1024 << " MiB"
        << "<td class=\"sm " << (solution.expectationMet ? "good" : "bad") << "\" title=\"" << summary << "\">"
        << summary << "\n";
  }
  out << "</tbody></table></div>\n";
}

// The chart's frame: bars stand on its bottom, labels of the limits to the
// left of it.
const int chartTop = 4, chartHeight = 60, chartLeft = 36;

// Height of a time in a chart, on a square-root scale up to a little over
// twice the limit, where runs are stopped: the three limits stand well
// apart, and a run of a hundredth of the limit still shows.
double chartY(double seconds, double limit) {
  double top = 2.2 * limit;
  return chartTop + chartHeight * (1 - std::sqrt(std::clamp(seconds, 0.0, top) / top));
}

// A solution's CPU time on every test, a bar each in its verdict's colour
// in the order of the matrix's columns (whose cells give the exact time on
// hover), against lines at half the limit, the limit and twice it: a bar
// past the half or the twice line holds a verdict another machine changes.
void writeChart(std::ostream& out, const SolutionResult& solution, double limit) {
  int tests = static_cast<int>(solution.runs.size());
  int bar = std::clamp(330 / std::max(tests, 1), 3, 10);
  int width = chartLeft + tests * bar + 2, bottom = chartTop + chartHeight;
  out << "<figure><figcaption>" << shown(solution.solution.name) << " <span class=dim>"
      << shown(classLabel(solution.solution)) << "</span></figcaption><svg width=" << width << " height="
      << bottom + 1 << ">";
  for (int test = 0; test < tests; test++) {
    const Run& run = solution.runs[test];
    if (!run.judged) continue;
    double y = std::min(chartY(run.seconds, limit), bottom - 1.0);
    out << "<rect class=" << verdictClass(run, limit) << " x=" << chartLeft + test * bar << " y=" << fixed(y, 1)
        << " width=" << std::max(bar - 1, 2) << " height=" << fixed(bottom - y, 1) << "></rect>";
  }
  for (auto [share, line] : {std::pair{0.5, "lh"}, {1.0, "ll"}, {2.0, "lt"}}) {
    std::string y = fixed(chartY(share * limit, limit), 1);
    out << "<line class=" << line << " x1=" << chartLeft << " x2=" << width << " y1=" << y << " y2=" << y
        << "></line><text x=" << chartLeft - 3 << " y=" << y << " dy=3>" << number(share * limit) << " s</text>";
  }
  out << "</svg></figure>";
}

void writeCharts(std::ostream& out, const ProblemResult& result) {
  out << "<details open><summary>Time per test</summary><p class=dim>CPU seconds of each run in the tests' order, "
         "on a square-root scale; the lines: half the limit, the limit (red), twice the limit.</p><div class=ch>";
  for (const auto& solution : result.solutions) writeChart(out, solution, result.timeLimit);
  out << "</div></details>\n";
}

// Runs another machine may give another verdict: worth a test further from the limit.
void writeNear(std::ostream& out, const ProblemResult& result) {
  TimeLimits times(result.timeLimit);
  std::ostringstream items;
  for (const auto& solution : result.solutions) {
    std::string near;
    for (size_t test = 0; test < solution.runs.size(); test++) {
      const Run& run = solution.runs[test];
      if (run.judged && times.near(run))
        near += (near.empty() ? "" : ", ") + testName(static_cast<int>(test)) + " (" + fixed(run.seconds, 2) + " s)";
    }
    if (!near.empty()) items << "<li>" << shown(solution.solution.name) << " on " << near;
  }
  if (items.str().empty()) out << "<p>Runs near the limit: none.</p>\n";
  else out << "<p>Runs near the limit (a slower or faster machine may give them another verdict):</p><ul>"
           << items.str() << "</ul>\n";
}

// Each test with the alternative and wrong solutions it catches, then the
// tests none of whose catches is their own.
void writeCatches(std::ostream& out, const ProblemResult& result, bool open) {
  auto caught = catches(result);
  auto plain = nothingOfTheirOwn(result);
  out << "<details" << (open ? " open" : "") << "><summary>What each test catches</summary><table class=tb>"
      << "<tr><th>test<th>script line<th>catches";
  for (int test = 0; test < static_cast<int>(result.tests.size()); test++) {
    out << "<tr><td>" << testName(test) << "<td class=sl>" << shown(result.tests[test]) << "<td>"
        << (caught[test].empty() ? "–" : shownNames(caught[test])) << "\n";
  }
  out << "</table><p>Tests that catch nothing other tests do not: "
      << (plain.empty() ? "none" : shownNames(plain)) << ".</p></details>\n";
}

// How close the tests come to each named bound of the validator.
void writeBounds(std::ostream& out, const ProblemResult& result, bool open) {
  if (result.bounds.empty() && result.boundFaults.empty()) return;
  out << "<details" << (open ? " open" : "") << "><summary>Bounds</summary><table class=tb>"
      << "<tr><th>bound<th class=num>value<th class=num>reached<th>by test<th>";
  for (const BoundReach& bound : result.bounds) {
    out << "<tr><td class=sl>" << shown(bound.name) << "<td class=num>" << bound.bound;
    if (bound.test < 0) out << "<td class=num>–<td>never checked";
    else out << "<td class=num>" << bound.extreme << "<td>" << testName(bound.test);
    out << "<td>";
    if (!bound.unreached.empty()) out << "declared unreached: " << shown(bound.unreached, 2000);
    else if (!bound.met) out << "<span class=bad>not reached</span>";
    out << "\n";
  }
  out << "</table>";
  for (const std::string& fault : result.boundFaults) out << "<p class=bad>" << shown(fault, 2000) << "</p>";
  out << "</details>\n";
}

// The accepted solutions against the reference on the wide tests.
void writeWide(std::ostream& out, const ProblemResult& result) {
  const WideResult& wide = result.wide;
  if (wide.tests == 0) return;
  out << "<p>Wide tests: " << wide.tests << " of <code>" << shown(wide.command) << " wide-N</code>: ";
  if (!wide.findings.empty()) {
    out << "<span class=bad>" << wide.findings.size() << " failed</span></p><ul class=bad>";
    for (const std::string& finding : wide.findings) out << "<li>" << shown(finding, 2000);
    out << "</ul>\n";
    return;
  }
  if (wide.solutions.empty()) out << "each valid and answered by the reference (no accepted solution beside it)";
  else out << "<span class=good>" << shownNames(wide.solutions) << (wide.solutions.size() == 1 ? " agrees" : " agree")
           << " with the reference on every one</span>";
  out << "</p>\n";
}

// The problem's standing: OK, stopped, or the expectations it does not meet.
void writeStatus(std::ostream& out, const ProblemResult& result) {
  if (!result.error.empty()) {
    out << "<span class=bad>stopped: " << shown(result.error, 2000) << "</span>";
    return;
  }
  std::vector<std::string> unmet = unmetExpectations(result);
  if (unmet.empty()) {
    out << "<span class=good>OK</span>";
    return;
  }
  out << "<span class=bad>expectations not met:</span><ul class=bad>";
  for (const std::string& line : unmet) out << "<li>" << shown(line, 2000);
  out << "</ul>";
}

// The slowest run of a solution that must pass every test, against the
// limit; with `bar`, a bar of it in the run's colour.
void writeSlowest(std::ostream& out, const ProblemResult& result, bool bar) {
  Margin m = margin(result);
  if (m.slowest == nullptr) {
    out << "–";
    return;
  }
  const Run& run = m.slowest->runs[m.slowestTest];
  double share = run.seconds / result.timeLimit;
  if (bar) {
    out << "<span class=bar><i class=" << verdictClass(run, result.timeLimit) << " style=\"width:"
        << fixed(100 * std::min(share, 1.0), 0) << "%\"></i></span>";
  }
  out << fixed(run.seconds, 3) << " s of " << number(result.timeLimit) << " s (" << fixed(100 * share, 0) << "%), "
      << shown(m.slowest->solution.name) << " on test " << testName(m.slowestTest);
}

// The time limit judged with; one given on the command line says so, in
// full or, in the overview, on hover.
void writeTimeLimit(std::ostream& out, const Problem& problem, const ProblemResult& result, bool brief) {
  out << number(result.timeLimit) << " s";
  if (!result.timeLimitGiven) return;
  std::string given = "given on the command line; the problem's is " + number(problem.timeLimit) + " s";
  if (brief) out << " <span class=dim title=\"" << escaped(given) << "\">given</span>";
  else out << " (" << escaped(given) << ")";
}

std::string anchor(const ProblemResult& result) { return "p-" + link(result.name); }

std::string statementLink(const ProblemResult& result) { return "statements/" + link(result.name) + ".html"; }

void writeProblem(std::ostream& out, const Problem& problem, const ProblemResult& result, bool statements) {
  out << "<section id=\"" << anchor(result) << "\"><h2>" << shown(result.name);
  if (statements) out << "<a href=\"" << statementLink(result) << "\">statement</a>";
  out << "</h2>\n<p>" << count(result.tests.size(), "test") << "; time limit ";
  writeTimeLimit(out, problem, result, false);
  out << "; memory limit " << problem.memoryLimit << " MiB; judged in " << fixed(result.seconds, 1) << " s";
  if (!result.chosenTests.empty()) out << "; " << result.chosenTests.size() << " of the tests chosen and judged";
  out << "</p>\n<div>";
  writeStatus(out, result);
  out << "</div>\n";
  if (!result.error.empty()) {
    out << "</section>\n";
    return;
  }
  out << "<p>Slowest accepted run: ";
  writeSlowest(out, result, false);
  for (const auto& [name, seconds] : margin(result).timedOut)
    out << "; " << shown(name) << " timed out from " << fixed(seconds, 2) << " s";
  out << ".</p>\n";
  writeMatrix(out, result);
  writeNear(out, result);
  writeWide(out, result);
  writeCharts(out, result);
  // The details open where something is wrong.
  writeCatches(out, result, !result.ok());
  writeBounds(out, result, !result.ok());
  out << "</section>\n";
}

void writeOverview(std::ostream& out, const std::vector<Problem>& problems, const std::vector<ProblemResult>& results,
                   bool statements) {
  out << "<table class=tb><tr><th>problem<th>status<th>time limit<th>memory<th class=num>tests"
      << "<th class=num>solutions<th>slowest accepted run<th class=num>judged in";
  if (statements) out << "<th>";
  for (size_t i = 0; i < results.size(); i++) {
    const ProblemResult& result = results[i];
    out << "<tr><td class=nw><a href=\"#" << anchor(result) << "\">" << shown(result.name) << "</a><td>";
    writeStatus(out, result);
    out << "<td>";
    writeTimeLimit(out, problems[i], result, true);
    out << "<td class=num>" << problems[i].memoryLimit << " MiB<td class=num>" << result.tests.size()
        << "<td class=num>" << result.solutions.size() << "<td class=nw>";
    writeSlowest(out, result, true);
    out << "<td class=num>" << fixed(result.seconds, 1) << " s";
    if (statements) out << "<td><a href=\"" << statementLink(result) << "\">statement</a>";
    out << "\n";
  }
  out << "</table>\n";
}

void writeLegend(std::ostream& out) {
  out << "<p class=lg><i class=o>O</i>OK<i class=w>W</i>wrong answer<i class=t>T</i>time limit<i class=m>M</i>"
         "memory limit<i class=r>R</i>runtime error<i class=n>o</i>near the limit, the verdict in lower case: "
         "a slower or faster machine may give another<i class=x>.</i>not judged<i class=r>C</i>not built</p>\n<p class=dim>Each cell shows "
         "its test, time, memory and reason on hover; an underlined letter links to the start of the run's "
         "output, kept with the tests.</p>\n";
}

}  // namespace

std::string reportPage(const std::vector<Problem>& problems, const std::vector<ProblemResult>& results,
                       double seconds, bool statements) {
  assert(problems.size() == results.size());
  size_t tests = 0, solutions = 0, runs = 0, unmet = 0;
  for (const auto& result : results) {
    tests += result.tests.size();
    solutions += result.solutions.size();
    for (const auto& solution : result.solutions) runs += solution.runs.size();
    unmet += result.ok() ? 0 : 1;
  }
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=en><head><meta charset=utf-8><title>Judging report</title><style>" << style
      << "</style></head><body>\n<h1>Judging report</h1>\n<p>" << count(results.size(), "problem") << ", "
      << count(tests, "test") << ", " << count(solutions, "solution") << ", " << count(runs, "run") << " in "
      << fixed(seconds, 1) << " s. Sandbox: " << shown(sandboxDescription()) << ".";
  if (statements) out << " <a href=\"statements/index.html\">Statements</a>";
  out << "</p>\n";
  if (unmet == 0) out << "<p class=good>All expectations met.</p>\n";
  else out << "<p class=bad>Expectations not met in " << count(unmet, "problem") << " of " << results.size()
           << ".</p>\n";
  writeLegend(out);
  writeOverview(out, problems, results, statements);
  for (size_t i = 0; i < results.size(); i++) writeProblem(out, problems[i], results[i], statements);
  out << "</body></html>\n";
  return out.str();
}

void writeReportPage(const std::string& path, const std::vector<Problem>& problems,
                     const std::vector<ProblemResult>& results, double seconds, bool statements) {
  writeFile(path, reportPage(problems, results, seconds, statements));
}

}  // namespace judge
