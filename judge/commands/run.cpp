// `run`: for every problem, make its tests, validate them, take the reference
// solution's answers, judge every solution on every test and show how each
// stands against its class; then render the statements.
#include "commands/command.h"
#include "documents/report-page.h"
#include "documents/report.h"
#include "documents/statements.h"
#include "judging/judge.h"
#include "judging/tests.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace judge {

namespace {

namespace fs = std::filesystem;

// The options write straight into these fields, so the initial values are the defaults of the
// command line. Empty lists mean no restriction, and an empty json means no JSON report.
struct RunSettings {
  std::vector<std::string> problems, solutions, tests;
  int jobs = 1;
  std::string out = "out", json, color = "auto";
  bool statements = true;
  bool verbose = false;
  // 0 stands for no limit given; the command refuses an explicit 0, so the two cannot be confused.
  double timeLimit = 0;
  int wideTests = defaultWideTests;
};

// Every --solution names a solution of a problem being judged: a misspelt
// name must not quietly judge nothing.
void checkSolutionNames(const std::vector<Problem>& problems, const std::vector<std::string>& names) {
  // Names are pooled over the problems kept, so a name needs to exist in just one of them: with
  // --solution slow, a problem without a slow is no error.
  std::vector<std::string> known;
  for (const Problem& problem : problems)
    for (const Solution& solution : problem.solutions) known.push_back(solution.name);
  for (const auto& name : names) {
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      // Thrown as a runtime_error because this runs inside openPackage's selection, which turns it
      // into a UsageError.
      throw std::runtime_error("no solution named " + name + " (" + namesToOffer(name, known) + ")");
    }
  }
}

// Returns 0 when every problem meets its expectations and the statements, if asked for, were
// rendered; otherwise 1. Bad input leaves by exception before any judging.
int runPackage(const Tool& tool, const RunSettings& settings) {
  // Colour depends on stdout, where the matrix goes, and live progress on stderr, so with stdout
  // piped to a file the progress can still show on the terminal.
  bool painted = settings.color == "always" || (settings.color == "auto" && isatty(STDOUT_FILENO));
  bool live = isatty(STDERR_FILENO);

  Package package = openPackage(tool, [&](Package& loaded) {
    // Problems are narrowed first, so that the solution and test checks below see only those that
    // will be judged.
    loaded.keepOnly(settings.problems);
    checkSolutionNames(loaded.problems, settings.solutions);
    for (const Problem& problem : loaded.problems) {
      // The chosen tests are dropped here; the call serves only to refuse a bad choice before
      // anything runs.
      if (!settings.tests.empty()) chooseTests(problem, settings.tests);  // throws on a test it has not
    }
  });

  // Every folder this run writes is checked before anything is written.
  fs::path out = settings.out;
  checkOutputFolder(out, "--out", toolStamp);
  // The stamp is asked of each problem's own subfolder too, since a stamped out folder says
  // nothing about what somebody put in out/<problem>.
  for (const Problem& problem : package.problems) checkOutputFolder(out / problem.name, "--out", toolStamp);
  if (settings.statements) checkOutputFolder(out / "statements", "--out", toolStamp);
  // Held until this function returns, so it covers the tests, the reports and the statements. It
  // comes before makeOutputFolder so that two runs do not fill the same folder at once.
  auto held = holdOutputFolder(tool, out);
  makeOutputFolder(out, toolStamp);

  ProblemPrinter printer(package.problems, painted, live, settings.verbose);
  // The values are matched to the fields of Options by position, so a field added or moved there
  // must be followed here.
  Options options{package.bin, settings.jobs, settings.out, tool.workDir, settings.solutions, nullptr, false,
                  &tool.cache, settings.wideTests, settings.timeLimit, settings.tests};
  // The callback refers to the local printer, which lives past judgeProblems.
  options.progress = [&](int done, int total) { printer.progress(done, total); };
  auto start = std::chrono::steady_clock::now();
  // Results stand in the order of package.problems; the report page pairs the two by index and
  // asserts equal sizes.
  std::vector<ProblemResult> results = judgeProblems(
      package.problems, options, [&](size_t index, const ProblemResult& result) { printer.complete(index, result); });
  // The printer is finished before the summary, so that its output does not mix with the lines
  // written straight to stdout below.
  printer.end();
  bool failed = std::any_of(results.begin(), results.end(), [](const ProblemResult& r) { return !r.ok(); });
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printSummary(std::cout, results, seconds, painted);
  std::cout << "Tests and answers: " << fs::absolute(settings.out).lexically_normal().string() << "\n";
  if (!settings.json.empty()) writeJson(settings.json, results, seconds);
  writeReportPage((out / "report.html").string(), package.problems, results, seconds, settings.statements);
  std::cout << "Report: " << fs::absolute(out / "report.html").lexically_normal().string() << "\n";
  if (settings.statements) {
    // Only the judged problems are rendered, though the whole package is loaded below to letter
    // them: judging just the third of five still gives it the third letter.
    std::vector<std::string> judged;
    for (const Problem& problem : package.problems) judged.push_back(problem.name);
    // A failure here is caught so that it costs only the statements: the summary and reports are
    // already out, and the exit code still becomes 1.
    try {
      // The whole package again: a problem's letter is its place among all of them.
      Package whole = loadPackage(tool.manifest);
      Statements(whole, tool.workDir, tool.cache).render(judged, settings.out + "/statements");
      std::cout << "Statements: " << (fs::absolute(settings.out) / "statements" / "index.html").lexically_normal().string()
                << "\n";
    } catch (const std::exception& error) {
      std::cerr << "judge: " << error.what() << "\n";
      failed = true;
    }
  }
  return failed ? 1 : 0;
}

}  // namespace

// The settings are shared with the callback because parsing starts only after this function has
// returned; a plain local would leave the options writing into a dead object.
void addRunCommand(CLI::App& app, Tool& tool) {
  auto settings = std::make_shared<RunSettings>();
  CommandOptions options(
      app, "run",
      "Judges the package: makes every problem's tests, takes the reference answers, runs every solution on every "
      "test and checks that reference and accepted solutions pass every test, that every alternative fails at "
      "least one and that every wrong solution gets its declared verdict.");
  CLI::App* run = options.command();
  options.problems(settings->problems, "Judge only these problems");
  options.solutions(settings->solutions, "Judge only these solutions (the reference always runs)");
  options.jobs(settings->jobs, "Programs run in parallel");
  options.out(settings->out, "Folder for the tests and answers, NN.in and NN.ans per problem");
  options.json(settings->json, "Also write a JSON report to this file");
  run->add_option("--wide", settings->wideTests,
                  "Wide tests per problem: each accepted solution against the reference on tests of the problem's "
                  "WIDE generator, seed words wide-1 ... wide-N (0: none)")
      ->capture_default_str();
  // The leading ! makes this a negated flag: giving --no-statements stores false in a field that
  // starts as true.
  run->add_flag("!--no-statements", settings->statements, "Do not render the statements into <out>/statements");
  run->add_option("-t,--test", settings->tests,
                  "Judge only these tests: numbers, ranges or test file names (3,7-9,too-big.txt); their answers "
                  "are still the reference's. No wide tests and no bounds then; the published folder holds only "
                  "these tests")
      ->delimiter(',');
  // The option is kept so that the callback can ask whether it was given, which the value alone
  // does not tell.
  auto* timeLimit = run->add_option("--time-limit", settings->timeLimit,
                                    "Judge every problem with this time limit in seconds instead of its own, to try "
                                    "another (the report says so)");
  run->add_flag("-v,--verbose", settings->verbose,
                "Also show what each test catches, the runs near the limit and the bounds table of a problem that "
                "meets its expectations");
  run->add_option("--color", settings->color, "Colour the matrix: auto (on a terminal), always or never")
      ->check(CLI::IsMember({"auto", "always", "never"}))
      ->capture_default_str();
  // This body runs after the shared rules, so --jobs has already been checked.
  options.run([&tool, settings, timeLimit] {
    requireAtLeast(settings->wideTests, 0, "--wide");
    // Written as not greater than 0 so that NaN is refused along with zero and negative numbers.
    if (timeLimit->count() > 0 && !(settings->timeLimit > 0)) throw UsageError("--time-limit must be more than 0");
    tool.exitCode = runPackage(tool, *settings);
  });
}

}  // namespace judge
