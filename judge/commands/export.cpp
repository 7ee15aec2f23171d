// `export`: the package in the problem package format that judging systems
// read (export/format.h), one folder and one zip per problem and a contest
// listing. It judges the package first, showing it as `run` does, with every
// solution built as the judging systems build it: the tests, the reference's
// answers and every solution's verdicts go into the export, and a package
// that fails its expectations is not exported.
//
//   <out>/.package-export           marks a folder this command made
//   <out>/problems.yaml             id, label (A, B, ...) and name of each problem
//   <out>/<id>.zip                  the problem folder's contents at the zip's root
//   <out>/<id>/                     the problem folder
#include "commands/command.h"
#include "documents/report.h"
#include "documents/statements.h"
#include "export/format.h"
#include "judging/judge.h"
#include "judging/schedule.h"
#include "judging/submission.h"
#include "judging/tests.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <unistd.h>

namespace judge {

namespace {

namespace fs = std::filesystem;

struct ExportSettings {
  std::string out = "out/export", json;
  int jobs = 1;
};

class Exporter {
 public:
  Exporter(const Tool& tool, const ExportSettings& settings) : tool_(tool), settings_(settings) {
    package_ = openPackage(tool);
    checkOutputFolder(settings_.out, "--out", exportStamp);
    std::map<std::string, std::string> taken;
    for (const Problem& problem : package_.problems) {
      std::string id;
      try {
        id = problemId(problem.name);
      } catch (const std::runtime_error& error) {
        throw UsageError(error.what());
      }
      if (!taken.emplace(id, problem.name).second) {
        throw UsageError("problems " + taken[id] + " and " + problem.name + " would both have the id " + id);
      }
      if (problem.uuid.empty()) throw UsageError("problem " + problem.name + " declares no UUID in problem()");
      ids_.push_back(id);
    }
    const Contest& contest = package_.contest;
    if (contest.title.empty() || contest.license.empty()) {
      throw UsageError("the package declares no contest() with its title, source, license and rights owner");
    }
    held_ = holdOutputFolder(tool, settings_.out);  // once the command line holds: a refused one writes nothing
  }

  // Judges every problem and shows it as `run` does; then, if every
  // expectation is met, writes everything into a fresh folder beside --out
  // and puts it in its place only when complete: a failure leaves --out as
  // it was.
  int run() {
    auto start = std::chrono::steady_clock::now();
    bool painted = isatty(STDOUT_FILENO);
    std::vector<ProblemResult> results = judge(painted);
    bool failed = std::any_of(results.begin(), results.end(), [](const ProblemResult& r) { return !r.ok(); });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printSummary(std::cout, results, seconds, painted);
    if (!settings_.json.empty()) writeJson(settings_.json, results, seconds);
    if (failed) {
      std::cerr << "judge: the package does not meet its expectations, so nothing is exported\n";
      return 1;
    }

    // Made beside --out (what an interrupted export left there goes first)
    // and put in its place when complete.
    std::vector<DerivedLimit> limits;
    for (size_t i = 0; i < package_.problems.size(); i++) limits.push_back(derivedLimit(package_.problems[i], results[i]));
    fs::path out = fs::absolute(settings_.out).lexically_normal();
    fs::path staging = out.parent_path() / ("." + out.filename().string() + ".part");
    removeOutputFolder(staging, exportStamp);
    makeOutputFolder(staging, exportStamp);
    try {
      Statements statements(package_, tool_.workDir, tool_.cache);
      FormatWriter format(package_, ids_, testsDir(), tool_.workDir);
      for (size_t i = 0; i < package_.problems.size(); i++) {
        format.writeProblem(i, results[i], limits[i], statements, staging / ids_[i]);
        format.zip(staging, i);
        report(format, i, results[i], limits[i], staging / (ids_[i] + ".zip"));
      }
      writeFile(staging / "problems.yaml", format.listing(statements));
      replaceOutputFolder(staging, out, exportStamp);
    } catch (...) {
      fs::remove_all(staging);
      throw;
    }
    std::cout << "Export: " << out.string() << "\n";
    return 0;
  }

  // Judged as a judging system judges the submissions: each built alone from
  // its one source with the format's compiler command, its stack as large as
  // the memory limit. The package's own builds differ (a stack layer, other
  // flags) and may differ in speed. Problems are shown in order as they
  // complete.
  std::vector<ProblemResult> judge(bool painted) {
    std::string bin = tool_.workDir + "/submissions";
    for (const Problem& problem : package_.problems) buildSubmissions(problem, bin);
    Options options{bin,   settings_.jobs, testsDir(), tool_.workDir + "/scratch", {},
                    nullptr, true,          &tool_.cache, defaultWideTests};
    fs::create_directories(options.workDir);
    ProblemPrinter printer(package_.problems, painted, isatty(STDERR_FILENO), false);
    options.progress = [&](int done, int total) { printer.progress(done, total); };
    auto results = judgeProblems(package_.problems, options,
                                 [&](size_t index, const ProblemResult& result) { printer.complete(index, result); });
    printer.end();
    return results;
  }

  void buildSubmissions(const Problem& problem, const std::string& bin) const {
    fs::create_directories(bin);
    parallelFor(static_cast<int>(problem.solutions.size()), settings_.jobs, [&](int i) {
      const Solution& solution = problem.solutions[i];
      std::string errors = bin + "/" + solution.name + ".err";
      if (!execute(submissionBuild(solution.source, bin + "/" + solution.name, errors)).exitedCleanly()) {
        throw std::runtime_error(solution.source + " does not compile alone: " + firstLine(errors));
      }
    });
  }

  // Per problem: its id, the derived time limit and how it comes about, the
  // largest test; and what a judging system must be told of the sizes.
  void report(const FormatWriter& format, size_t index, const ProblemResult& result, const DerivedLimit& derived,
              const fs::path& zipFile) const {
    const double mebibyte = 1 << 20;
    const Problem& problem = package_.problems[index];
    auto [largestTest, largestBytes] = format.largestFile(problem, ".in");
    double limit = problem.timeLimit, largestSize = static_cast<double>(largestBytes),
           zipSize = static_cast<double>(fs::file_size(zipFile));
    std::cout << std::fixed << std::setprecision(3) << problem.name << ": " << ids_[index] << ", "
              << problem.tests.size() << " tests, " << result.solutions.size() << " submissions; time limit "
              << limitText(limit) << " s; the format derives " << limitText(derivedSeconds(derived))
              << " s from the slowest accepted run " << derived.slowest << " s x "
              << formatMultiplier(derived.multiplier) << (derived.declared ? "" : " (proposed)") << " = "
              << derived.product() << " s, the same for a slowest run of " << (limit == 1 ? 0 : (limit - 1) / derived.multiplier)
              << " to " << limit / derived.multiplier << " s; largest test " << testName(largestTest) << ", "
              << std::setprecision(1) << largestSize / mebibyte << " MiB; zip " << zipSize / mebibyte
              << " MiB" << std::defaultfloat << "\n";
    if (!derived.declared) {
      std::cout << "  note: no TIME_MULTIPLIER declared: this run's timing chose it; declare problem(TIME_MULTIPLIER "
                << formatMultiplier(derived.multiplier) << ") to keep the export the same\n";
    } else if (derivedSeconds(derived) != limit || nearAnEdge(problem, derived)) {
      std::cout << "  warning: on this run's timing the format derives " << limitText(derivedSeconds(derived))
                << " s, " << (derivedSeconds(derived) != limit ? "not the package's limit" : "near an edge of its second")
                << "; problem(TIME_MULTIPLIER " << formatMultiplier(proposedMultiplier(limit, derived.slowest))
                << ") puts this run's product in the middle\n";
    }
    if (largestSize > 16 * mebibyte) {
      std::cout << "  warning: test " << testName(largestTest) << " is larger than 16 MiB: DOMjudge keeps a test in one "
                << "database row, so its database's max_allowed_packet must be at least "
                << static_cast<long long>(std::ceil(2 * largestSize / mebibyte)) << " MiB\n";
    }
    if (zipSize > 256 * mebibyte) {
      std::cout << "  warning: the zip is larger than 256 MiB, which DOMjudge's web server refuses by default: raise "
                << "its upload limits (client_max_body_size, upload_max_filesize, post_max_size)\n";
    }
  }

  // Where the judged tests are, <tests>/<problem>/NN.in and NN.ans.
  std::string testsDir() const { return tool_.workDir + "/tests"; }

  const Tool& tool_;
  std::unique_ptr<FolderLock> held_;  // the output folder, for this run alone
  const ExportSettings& settings_;
  Package package_;
  std::vector<std::string> ids_;  // per problem, in package order
};

}  // namespace

void addExportCommand(CLI::App& app, Tool& tool) {
  auto settings = std::make_shared<ExportSettings>();
  CommandOptions options(
      app, "export",
      "Judges the package and writes it in the problem package format that judging systems read: a folder and a "
      "DOMjudge zip per problem and problems.yaml. Refuses a package that does not meet its expectations.");
  options.out(settings->out, "Folder of the export: new, empty or an earlier export");
  options.jobs(settings->jobs, "Programs run in parallel");
  options.json(settings->json, "Also write the judging's JSON report to this file");
  options.run([&tool, settings] { tool.exitCode = Exporter(tool, *settings).run(); });
}

}  // namespace judge
