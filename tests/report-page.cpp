// The run's web page, report.html, on results made by hand: a cell per run
// in its verdict's colour with its time, memory and reason on hover, each
// problem's standing, the time charts against the limits, what each test
// catches, the bounds, the wide tests and the links to the statements;
// every text escaped, nothing fetched from elsewhere; and the page as
// headless Chromium reads it.
#include "documents/report-page.h"
#include "files/files.h"
#include "judging/tests.h"
#include "run.h"

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using judge::Problem;
using judge::ProblemResult;
using judge::SolutionClass;
using judge::SolutionResult;
using judge::Verdict;

// The peak memory is fixed at 2048 KiB and the flags and the output path keep the defaults of
// judge::Run. A test that needs a cached run, one not judged or one with a kept output sets that
// field on the result afterwards.
judge::Run run(Verdict verdict, double seconds, const std::string& reason = "") {
  judge::Run made;
  made.verdict = verdict;
  made.seconds = seconds;
  made.peakKiB = 2048;
  made.reason = reason;
  return made;
}

// The runs are matched to the problem's tests by position, so callers pass one run per test, in
// the order of the tests. The last parameter is the verdict the solution is expected to get, not
// one worked out from the runs.
SolutionResult solution(const std::string& name, SolutionClass kind, std::vector<judge::Run> runs,
                        const std::string& verdict = "") {
  SolutionResult made;
  made.solution = {name, kind, verdict, name + ".cpp", ""};
  made.runs = std::move(runs);
  // Set whatever the runs say: sums-alt counts as meeting its expectation although it fails test
  // 02. A test about unmet expectations has to clear this flag and write the summary itself.
  made.expectationMet = true;
  made.summary = made.solution.accepted() ? "passes every test" : "caught";
  return made;
}

// "sums": three tests, time limit 1 s; the reference passes, an
// alternative fails test 02, a wrong solution gets WA on 02 and 03.
ProblemResult sums() {
  // Cells are read back solution by solution, then test by test, so with three tests the cell of
  // solution s on test t has index 3 * s + t. The tests below rely on this: index 7 is sums-wrong
  // on 02 and index 8 is sums-wrong on 03.
  ProblemResult result;
  result.name = "sums";
  result.tests = {"one.txt", "gen 5", "gen 6"};
  result.timeLimit = 1;
  judge::Run wrongAnswer = run(Verdict::WA, 0.01, "token 1: 7 instead of 9");
  result.solutions = {
      solution("sums-ref", SolutionClass::reference,
               {run(Verdict::OK, 0.01), run(Verdict::OK, 0.2), run(Verdict::OK, 0.3)}),
      solution("sums-alt", SolutionClass::alternative, {run(Verdict::OK, 0.01), wrongAnswer, run(Verdict::OK, 0.1)}),
      solution("sums-wrong", SolutionClass::wrong, {run(Verdict::OK, 0.01), wrongAnswer, wrongAnswer}, "WA"),
  };
  return result;
}

// The time limit is copied from the result, so the two agree unless a test changes one of them, as
// the test of a limit given on the command line does.
Problem problemOf(const ProblemResult& result) {
  Problem problem;
  problem.name = result.name;
  problem.timeLimit = result.timeLimit;
  problem.memoryLimit = 256;
  return problem;
}

// The problems are built in the order of the results, so both lists handed to reportPage line up
// entry by entry.
std::string page(const std::vector<ProblemResult>& results, bool statements = true) {
  std::vector<Problem> problems;
  for (const auto& result : results) problems.push_back(problemOf(result));
  return judge::reportPage(problems, results, 12.5, statements);
}

// Attribute text back to what it says.
std::string unescaped(std::string text) {
  // The ampersand has to come last. With it first, "&amp;lt;", which stands for the text "&lt;",
  // would turn into "&lt;" and then wrongly into "<".
  for (auto [entity, character] : std::vector<std::pair<std::string, std::string>>{
           {"&#10;", "\n"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    // The search goes on behind the character just put in, so nothing is decoded twice:
    // "&amp;amp;" ends as "&amp;", not as "&".
    for (size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += character.size())
      text.replace(at, entity.size(), character);
  }
  return text;
}

// Everything is kept as the text found in the page. The verdict is empty for a test that was not
// judged and href is empty for a cell without a link, since those parts of the pattern are
// optional.
struct Cell {
  std::string colour, solution, test, verdict, title, href, letter;
};

// The matrix cells of a page as the tool writes it or as Chromium gives its
// DOM back, which quotes every attribute.
std::vector<Cell> cells(const std::string& html) {
  // Quotes are optional around the class, the test and the verdict, but required around the
  // solution, the title and the link. A title ends at its first quote, so a quote left unescaped
  // inside it breaks the match and shows up as a wrong number of cells.
  static const std::regex cell(
      R"re(<td class="?(\w)"? data-solution="([^"]*)" data-test="?(\d+)"?(?: data-verdict="?(\w+)"?)? )re"
      R"re(title="([^"]*)">(?:<a href="([^"]*)">)?(.))re");
  std::vector<Cell> found;
  for (std::sregex_iterator it(html.begin(), html.end(), cell), end; it != end; ++it) {
    const std::smatch& m = *it;
    // Only the solution, the title and the link can hold arbitrary text, so only these are
    // unescaped. A group that took no part in the match converts to an empty string.
    found.push_back({m[1], unescaped(m[2]), m[3], m[4], unescaped(m[5]), unescaped(m[6]), m[7]});
  }
  return found;
}

// The part of the page about one problem.
std::string section(const std::string& html, const std::string& problem) {
  // An unknown problem gives an empty string, in which a later search finds nothing, so the check
  // fails instead of reading another problem's section.
  size_t start = html.find("<section id=\"p-" + problem + "\">");
  if (start == std::string::npos) return "";
  return html.substr(start, html.find("</section>", start) - start);
}

// The problem's row in the overview.
std::string overviewRow(const std::string& html, const std::string& problem) {
  // The text runs from the problem's link to the end of that line, so whatever a test looks for in
  // the row must stand on the same line of the page as the link.
  size_t start = html.find("<a href=\"#p-" + problem + "\">");
  if (start == std::string::npos) return "";
  return html.substr(start, html.find('\n', start) - start);
}

TEST(ReportPage, ShowsEachRunInTheColourOfItsVerdictAtTheLimit) {
  struct Case {
    judge::Run run;
    std::string colour, letter, verdict;
  };
  // Judged is cleared after the run is made: the page must show such a run by its own colour and a
  // dot, with no verdict, even though the verdict field says OK.
  judge::Run notJudged = run(Verdict::OK, 0);
  notJudged.judged = false;
  // With a limit of 1 s, a small letter marks a run whose verdict depends on the machine's speed.
  // At 0.7 s the run passes, but doubled it is 1.4 s and over the limit. At 1.5 s it is over, but
  // halved it is 0.75 s and within it.
  std::vector<Case> cases{
      {run(Verdict::OK, 0.1), "o", "O", "OK"},
      {run(Verdict::WA, 0.1, "wrong"), "w", "W", "WA"},
      {run(Verdict::TL, 2.0, "CPU time over the limit"), "t", "T", "TL"},
      {run(Verdict::ML, 0.2, "peak memory over the limit"), "m", "M", "ML"},
      {run(Verdict::RE, 0.1, "signal 6 (Aborted)"), "r", "R", "RE"},
      {run(Verdict::OK, 0.7), "n", "o", "OK"},  // TL on a machine half as fast
      {run(Verdict::OK, 1.5), "n", "t", "TL"},  // OK on a machine twice as fast
      {notJudged, "x", ".", ""},
  };
  ProblemResult result;
  result.name = "cases";
  result.timeLimit = 1;
  std::vector<judge::Run> runs;
  for (const Case& c : cases) {
    // The size before the push is the index of the new test, so the descriptions run from "gen 0"
    // and stay in step with the runs.
    result.tests.push_back("gen " + std::to_string(runs.size()));
    runs.push_back(c.run);
  }
  result.solutions = {solution("every-verdict", SolutionClass::wrong, runs, "WA")};
  std::vector<Cell> shown = cells(page({result}));
  // An assertion that stops the test, because the loop indexes both lists by the same number.
  ASSERT_EQ(shown.size(), cases.size());
  for (size_t i = 0; i < cases.size(); i++) {
    SCOPED_TRACE("test " + shown[i].test);
    // testName takes an index counted from zero, while the names shown count from one: index 1 is
    // test "02".
    EXPECT_EQ(shown[i].test, judge::testName(static_cast<int>(i)));
    EXPECT_EQ(shown[i].solution, "every-verdict");
    EXPECT_EQ(shown[i].colour, cases[i].colour);
    EXPECT_EQ(shown[i].letter, cases[i].letter);
    EXPECT_EQ(shown[i].verdict, cases[i].verdict);
  }
}

TEST(ReportPage, HoverShowsTheTestTimeMemoryReasonCacheAndOutput) {
  ProblemResult result = sums();
  // A reference into the result, so the changes below reach the page. Its reason stays the one
  // sums() gave it.
  judge::Run& kept = result.solutions[2].runs[1];
  // The values are picked for their formatting: 0.25 must appear as "0.250 s" and 3 * 1024 KiB as
  // "3.0 MiB".
  kept.seconds = 0.25;
  kept.peakKiB = 3 * 1024;
  kept.cached = true;
  kept.output = "sums/failed/sums-wrong.02.out";
  // OK at twice the limit, so the limit's own reason: its time.
  result.solutions[2].runs[2] = run(Verdict::OK, 1.5);

  std::vector<Cell> shown = cells(page({result}));
  ASSERT_EQ(shown.size(), 9u);
  // Solution 2 on test 1 of three, 2 * 3 + 1 = 7; the next line confirms that the right cell was
  // taken.
  const Cell& wrong = shown[7];
  EXPECT_EQ(wrong.solution + " " + wrong.test, "sums-wrong 02");
  for (const char* part : {"02 · gen 5\n", "WA: token 1: 7 instead of 9\n", "0.250 s", "3.0 MiB", "from the cache",
                                  "sums/failed/sums-wrong.02.out"}) {
    EXPECT_NE(wrong.title.find(part), std::string::npos) << part << " not in\n" << wrong.title;
  }
  EXPECT_EQ(wrong.href, "sums/failed/sums-wrong.02.out");
  // The last cell belongs to a run without cache flag, reason or output, so it proves that these
  // are shown per run. Its verdict and reason have to be derived from the time alone: 1.5 s is
  // over the limit of 1 s.
  EXPECT_EQ(shown[8].title.find("from the cache"), std::string::npos);
  EXPECT_NE(shown[8].title.find("TL: CPU time over the limit"), std::string::npos) << shown[8].title;
  EXPECT_NE(shown[8].title.find("near the limit"), std::string::npos) << shown[8].title;
  EXPECT_EQ(shown[8].href, "");
}

TEST(ReportPage, EscapesEveryTextAndStaysValidUtf8) {
  ProblemResult result = sums();
  result.tests[1] = "gen \"<i>\" & more";
  result.solutions[2].solution.name = "wrong<b>";
  // The bytes ff and fe never occur in valid UTF-8, so they must come out as the visible text
  // \xFF\xFE. The space behind them matters in the source too: a hex escape takes in every hex
  // digit that follows it.
  result.solutions[2].runs[1].reason = "token 1: <script>alert('x')</script> \xff\xfe instead of \"9\"";
  // A path that would be a script link if copied as it is. With the colon written as %3A the
  // browser sees no scheme and takes it as a relative file name.
  result.solutions[2].runs[1].output = "javascript:alert(1)";
  result.solutions[2].summary = "caught <u>by</u> 02";
  result.wide = {"gen <wide>", 3, {"sums-ref"}, {"wide-2: \x01 differs <here>"}};
  std::string html = page({result});

  // This works only while the page's own markup uses none of these tags; adding a plain <b> or <i>
  // to the page would fail here without any escaping being broken.
  for (const char* raw : {"<script", "<b>", "<i>", "<u>", "<wide>", "<here>"}) {
    EXPECT_EQ(html.find(raw), std::string::npos) << raw;
  }
  std::vector<Cell> shown = cells(html);
  ASSERT_EQ(shown.size(), 9u);
  // Unescaping gives back the exact name, so the text was neither dropped nor escaped twice.
  EXPECT_EQ(shown[7].solution, "wrong<b>");
  EXPECT_NE(shown[7].title.find("02 · gen \"<i>\" & more\n"), std::string::npos) << shown[7].title;
  EXPECT_NE(shown[7].title.find("WA: token 1: <script>alert('x')</script> \\xFF\\xFE instead of \"9\"\n"),
            std::string::npos)
      << shown[7].title;
  EXPECT_EQ(shown[7].href, "javascript%3Aalert%281%29");
  EXPECT_NE(html.find("wide-2: \\x01 differs &lt;here&gt;"), std::string::npos);
  // Valid UTF-8 with no control character but the line ends.
  std::istringstream lines(html);
  // printable must leave each line as it is, which it does only if there is nothing to replace.
  // The length passed is one above the line's own, so that a long line is not shortened and taken
  // for a difference.
  for (std::string line; std::getline(lines, line);) ASSERT_EQ(judge::printable(line, line.size() + 1), line);
}

TEST(ReportPage, HoldsEverythingItShows) {
  ProblemResult result = sums();
  // Gives the page one link to a kept output, so that the third kind of target is tested as well.
  result.solutions[1].runs[1].output = "sums/failed/sums-alt.02.out";
  std::string html = page({result});
  // The bare "//" also covers addresses without a scheme. "http:" rules out even a namespace
  // attribute on the charts, which inline SVG in HTML does not need.
  for (const char* outside : {"<script", "src=", "<link", "url(", "@import", "http:", "https:", "//"}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  // Every link stays in the output folder: a section of the page, a statement, a kept output.
  static const std::regex link(R"re(href="([^"]*)")re");
  int links = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it, links++) {
    std::string target = (*it)[1];
    EXPECT_TRUE(target.starts_with("#p-") || target.starts_with("statements/") || target.starts_with("sums/failed/"))
        << target;
  }
  EXPECT_EQ(links, 5);  // the overview's two, the section's statement, the output, the statements' index
}

TEST(ReportPage, SaysHowEachProblemStands) {
  // Each copy shows one standing: all met, one expectation missed, stopped by an error before any
  // solution ran, and judged with another limit.
  ProblemResult met = sums(), unmet = sums(), stopped = sums(), given = sums();
  unmet.name = "unmet";
  unmet.solutions[1].expectationMet = false;
  unmet.solutions[1].summary = "passes every test";
  stopped.name = "stopped";
  stopped.error = "the validator refuses test 02: n > MAX_N";
  // No solutions means no matrix, hence the 0 cells expected below, but the problem still needs
  // its row and its section.
  stopped.solutions.clear();
  given.name = "given";
  given.timeLimit = 3;
  given.timeLimitGiven = true;
  std::vector<Problem> problems{problemOf(met), problemOf(unmet), problemOf(stopped), problemOf(given)};
  // The result keeps the 3 s that were used while the problem states 2 s, and the page must name
  // both.
  problems[3].timeLimit = 2;
  std::string html = judge::reportPage(problems, {met, unmet, stopped, given}, 1, true);

  struct Case {
    std::string problem, status;
    size_t cells;
  };
  // The statuses are compared as the page writes them, with unquoted classes and the error's ">"
  // escaped. Both the overview and the section must carry the same text.
  for (const Case& c : std::vector<Case>{
           {"sums", "<span class=good>OK</span>", 9},
           {"unmet", "expectations not met:</span><ul class=bad><li>sums-alt (alternative): passes every test", 9},
           {"stopped", "<span class=bad>stopped: the validator refuses test 02: n &gt; MAX_N</span>", 0},
           {"given", "<span class=good>OK</span>", 9},
       }) {
    SCOPED_TRACE(c.problem);
    EXPECT_NE(overviewRow(html, c.problem).find(c.status), std::string::npos) << overviewRow(html, c.problem);
    EXPECT_NE(section(html, c.problem).find(c.status), std::string::npos);
    EXPECT_EQ(cells(section(html, c.problem)).size(), c.cells);
  }
  EXPECT_NE(unescaped(section(html, "given")).find("time limit 3 s (given on the command line; the problem's is 2 s)"),
            std::string::npos);
  EXPECT_NE(unescaped(overviewRow(html, "given")).find("title=\"given on the command line; the problem's is 2 s\""),
            std::string::npos);
  // A stopped problem counts as not met too: unmet and stopped make 2 of 4.
  EXPECT_NE(html.find("Expectations not met in 2 problems of 4."), std::string::npos);
  EXPECT_NE(page({met}).find("All expectations met."), std::string::npos);
}

// The y of each bar and of each line in the charts of a page, in order.
std::vector<std::string> ys(const std::string& html, const std::string& element) {
  // Matches y on a bar and y1 on a line, but not y2. It expects unquoted numbers, so it reads the
  // page as the tool writes it and not the DOM from Chromium. It is not static because the pattern
  // depends on the element.
  const std::regex y("<" + element + R"re( [^>]*?\by1?=([0-9.]+))re");
  std::vector<std::string> found;
  for (std::sregex_iterator it(html.begin(), html.end(), y), end; it != end; ++it) found.push_back((*it)[1]);
  return found;
}

TEST(ReportPage, ChartsEachRunAgainstHalfTheLimitTheLimitAndTwiceIt) {
  ProblemResult result = sums();
  judge::Run notJudged = run(Verdict::OK, 0);
  notJudged.judged = false;
  result.tests.push_back("gen 7");
  // With a limit of 1 s the three judged times are exactly half the limit, the limit and twice it,
  // so the top of each bar must lie on one of the lines, in the same order.
  result.solutions = {solution("timed", SolutionClass::wrong,
                               {run(Verdict::OK, 0.5), run(Verdict::OK, 1.0), run(Verdict::TL, 2.0), notJudged}, "TL")};
  std::string html = page({result});
  std::vector<std::string> bars = ys(html, "rect"), lines = ys(html, "line");
  ASSERT_EQ(bars.size(), 3u);   // none for the test not judged
  ASSERT_EQ(lines.size(), 3u);  // half the limit, the limit, twice it
  // Compared as text, so bars and lines must use the same scale and the same rounding.
  EXPECT_EQ(bars, lines);
  EXPECT_GT(std::stod(lines[0]), std::stod(lines[1]));  // higher up, less y
  EXPECT_GT(std::stod(lines[1]), std::stod(lines[2]));
  // The ">" before the number keeps "1 s" from being found inside a longer label such as "0.1 s".
  for (const char* label : {">0.5 s</text>", ">1 s</text>", ">2 s</text>"}) {
    EXPECT_NE(html.find(label), std::string::npos) << label;
  }
}

TEST(ReportPage, ShowsCatchesBoundsWideTestsAndStatements) {
  ProblemResult result = sums();
  // The fifth value is the index of a test counted from zero: 2 is shown as 03 and 0 as 01. MAX_Q
  // gets to 3 of 7 with no reason declared, so it must be shown as not reached, while the reason
  // given for MAX_X is shown in place of that.
  result.bounds = {{"MAX_N", true, 100, 100, 2, "", true},
                   {"-MAX_X", false, -50, -50, -1, "no test needs it", true},
                   {"MAX_Q", true, 7, 3, 0, "", false}};
  result.boundFaults = {"MAX_Z is declared unreached but the validator checks no MAX_Z"};
  result.wide = {"gen mode=wide", 200, {"sums-ref"}, {"wide-7: sums-ref and sums-fast differ on token 3"}};
  std::string html = section(page({result}), "sums");

  // Test 01 fails nobody, and the only solution 03 catches, sums-wrong, is caught by 02 as well.
  // So 01 and 03 are listed as adding nothing, while 02 is needed for sums-alt.
  for (const char* shown : {
           // The alternative and the wrong solution on 02; 02 alone catches the alternative.
           "<tr><td>02<td class=sl>gen 5<td>sums-alt, sums-wrong",
           "<tr><td>03<td class=sl>gen 6<td>sums-wrong",
           "Tests that catch nothing other tests do not: 01, 03.",
           "<td class=sl>MAX_N<td class=num>100<td class=num>100<td>03",
           "declared unreached: no test needs it",
           "<td class=sl>MAX_Q<td class=num>7<td class=num>3<td>01<td><span class=bad>not reached</span>",
           "<p class=bad>MAX_Z is declared unreached",
           "<li>wide-7: sums-ref and sums-fast differ on token 3",
           "<a href=\"statements/sums.html\">",
       }) {
    EXPECT_NE(html.find(shown), std::string::npos) << shown;
  }
  // Something is wrong: the details stand open.
  EXPECT_NE(html.find("<details open><summary>Bounds"), std::string::npos);
  // Searches the whole page, so without statements both the link in the section and the one to the
  // index must be gone.
  EXPECT_EQ(page({sums()}, false).find("statements/"), std::string::npos);
}

// The names are in reverse alphabetical order and the wrong solution is put before the
// alternative, so sorting by name or by class would show at once.
TEST(ReportPage, KeepsThePackagesOrder) {
  ProblemResult zeta = sums(), alpha = sums();
  zeta.name = "zeta";
  std::swap(zeta.solutions[1], zeta.solutions[2]);
  alpha.name = "alpha";
  std::string html = page({zeta, alpha});
  EXPECT_LT(html.find("<section id=\"p-zeta\">"), html.find("<section id=\"p-alpha\">"));
  EXPECT_LT(html.find("<a href=\"#p-zeta\">"), html.find("<a href=\"#p-alpha\">"));
  std::string order;
  for (const Cell& cell : cells(section(html, "zeta"))) order += cell.solution + " " + cell.test + ", ";
  EXPECT_EQ(order, "sums-ref 01, sums-ref 02, sums-ref 03, sums-wrong 01, sums-wrong 02, sums-wrong 03, "
                   "sums-alt 01, sums-alt 02, sums-alt 03, ");
}

// A package of the real one's size or more: 10 problems of 12 solutions and
// 48 tests, a failing run in every other cell with a reason and its output.
TEST(ReportPage, StaysSmallForAPackageOfThousandsOfRuns) {
  std::vector<ProblemResult> results;
  for (int p = 0; p < 10; p++) {
    ProblemResult result;
    result.name = "problem-number-" + std::to_string(p);
    result.timeLimit = 2;
    for (int t = 0; t < 48; t++) {
      result.tests.push_back("gen-problem-number mode=random n=200000 seed=" + std::to_string(t));
    }
    for (int s = 0; s < 12; s++) {
      std::string name = result.name + "-solution-" + std::to_string(s);
      std::vector<judge::Run> runs;
      for (int t = 0; t < 48; t++) {
        // Even indexes fail, which makes 24 failing runs of 48 for each solution.
        judge::Run made = t % 2 ? run(Verdict::OK, 0.123)
                                : run(Verdict::WA, 0.456, "token 12345: 9876543210 instead of 1234567890 (wrong sum)");
        // Only the failing runs have a reason, so they alone get an output path and with it a
        // link, which makes their cells the longest.
        if (!made.reason.empty()) made.output = result.name + "/failed/" + name + "." + judge::testName(t) + ".out";
        runs.push_back(made);
      }
      result.solutions.push_back(solution(name, SolutionClass::wrong, runs, "WA"));
    }
    results.push_back(result);
  }
  std::string html = page(results);
  EXPECT_EQ(cells(html).size(), 10u * 12 * 48);
  // For 10 * 12 * 48 = 5760 cells this leaves about 868 bytes each, with everything else on the
  // page included.
  EXPECT_LT(html.size(), 5'000'000u);
}

// Chromium is on every machine the package is built on (tools/setup): the
// statements need it.
std::string chromium() {
  // getenv returns null when PATH is not set, and a string must not be built from null; an empty
  // list of folders then leads to the empty result.
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // An empty entry in PATH gives the plain name "chromium", looked up in the current folder, as
    // a shell would do. The first folder that has the program wins.
    fs::path program = fs::path(folder) / "chromium";
    if (access(program.c_str(), X_OK) == 0) return program.string();
  }
  return "";
}

TEST(ReportPage, OpensInChromiumWithACellPerRunAndNoConsoleMessage) {
  std::string browser = chromium();
  // Skipping also leaves the test here, so nothing below runs with an empty program name.
  if (browser.empty()) GTEST_SKIP() << "no chromium on the PATH";
  package::Scratch scratch;
  ProblemResult result = sums();
  std::string reason = "token 1: <script>alert(\"x\")</script> & \xff instead of 9";
  result.solutions[1].runs[1].reason = reason;
  std::vector<ProblemResult> results{result, sums()};
  // The second problem needs a name of its own, because the sections and the links to them are
  // built from the names.
  results[1].name = "more";
  std::string file = (scratch.path() / "report.html").string();
  judge::writeReportPage(file, {problemOf(results[0]), problemOf(results[1])}, results, 3, true);

  package::RunOptions options;
  // The profile lies in the scratch folder, so the run neither reads nor changes a user's own. The
  // DOM goes to standard output and the log, with any console messages, to standard error, which
  // lets the two be checked apart.
  options.args = {"--headless", "--disable-gpu", "--no-first-run",
                  "--user-data-dir=" + (scratch.path() / "profile").string(),
                  "--enable-logging=stderr", "--v=0", "--dump-dom", "file://" + file};
  // Chromium refuses to start as root with its sandbox on, which is common in containers. The
  // option goes in front so that the page's address stays last.
  if (geteuid() == 0) options.args.insert(options.args.begin(), "--no-sandbox");
  package::RunResult dumped = package::run(browser, "", options);
  ASSERT_TRUE(dumped.exitedCleanly()) << dumped.err;

  std::vector<Cell> shown = cells(dumped.out);
  // The start of the output is printed on failure, enough to tell an error page from a changed
  // cell format.
  ASSERT_EQ(shown.size(), 18u) << dumped.out.substr(0, 3000);  // 2 problems of 3 solutions on 3 tests
  // Solution 1 on test 1 of three, 1 * 3 + 1 = 4, in the first problem; the second problem's cells
  // begin at 9.
  EXPECT_EQ(shown[4].solution + " " + shown[4].test + " " + shown[4].verdict + " " + shown[4].colour,
            "sums-alt 02 WA w");
  // The reason holds a byte that is not UTF-8, so the title is compared with its printable form
  // and not with the reason itself.
  EXPECT_NE(shown[4].title.find("WA: " + judge::printable(reason, 160) + "\n"), std::string::npos) << shown[4].title;
  EXPECT_EQ(dumped.out.find("<script"), std::string::npos);  // as the DOM has it: no element made of a reason
  EXPECT_EQ(dumped.err.find(":CONSOLE"), std::string::npos) << dumped.err;
}

}  // namespace
