// `export`: the package in the problem package format (the version without
// problem_format_version) that judging systems read, one folder and one zip
// per problem and a contest listing. It judges the package first, showing it
// as `run` does, with every solution built as the judging systems build it:
// the tests, the reference's answers and every solution's verdicts go into
// the export, and a package that fails its expectations is not exported.
//
//   <out>/.package-export           marks a folder this command made
//   <out>/problems.yaml             id, label (A, B, ...) and name of each problem
//   <out>/<id>.zip                  the problem folder's contents at the zip's root
//   <out>/<id>/.timelimit           the package's time limit, for DOMjudge
//             problem.yaml          name, uuid, source, license, limits, validation
//             data/sample/NN.in .ans, data/secret/NN.in .ans   in script order
//             submissions/accepted/, wrong_answer/, time_limit_exceeded/, run_time_error/
//             input_validators/validator/, output_validators/checker/
//             problem_statement/problem.en.tex, problem.pdf
//             generators/           the test script, its files and generators
#include "commands.h"
#include "folders.h"
#include "judge.h"
#include "report.h"
#include "statements.h"
#include "submission.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace judge {

namespace {

namespace fs = std::filesystem;

struct ExportSettings {
  std::string out = "out/export", json;
  int jobs = 1;
};

void copyInto(const fs::path& file, const fs::path& folder, const std::string& name = "") {
  fs::create_directories(folder);
  fs::copy_file(file, folder / (name.empty() ? file.filename().string() : name), fs::copy_options::overwrite_existing);
}

// A YAML string in double quotes.
std::string quoted(const std::string& text) {
  std::string result = "\"";
  for (char c : text) result += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  return result + "\"";
}

// The format takes problem ids of lowercase letters and digits: the name
// without its hyphens.
std::string problemId(const std::string& name) {
  std::string id;
  for (char c : name) {
    if (c == '-') continue;
    if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9')) {
      throw UsageError("problem " + name + " cannot be exported: a problem id takes only lowercase letters and "
                       "digits (hyphens are dropped)");
    }
    id += c;
  }
  if (id.empty()) throw UsageError("problem " + name + " cannot be exported: its id would be empty");
  return id;
}

// The submissions folder of a solution: accepted ones pass everything, the
// others go by the verdict of their first failing test.
std::string submissionFolder(const SolutionResult& result) {
  if (result.solution.kind == SolutionClass::reference || result.solution.kind == SolutionClass::accepted) {
    return "accepted";
  }
  for (const Run& run : result.runs) {
    switch (run.verdict) {
      case Verdict::OK: continue;
      case Verdict::WA: return "wrong_answer";
      case Verdict::TL: return "time_limit_exceeded";
      case Verdict::ML:
      case Verdict::RE: return "run_time_error";
    }
  }
  throw std::logic_error(result.solution.name + " fails no test");
}

class Exporter {
 public:
  Exporter(const Tool& tool, const ExportSettings& settings) : tool_(tool), settings_(settings) {
    try {
      package_ = loadPackage(tool.manifest);
    } catch (const std::runtime_error& error) {
      throw UsageError(error.what());
    }
    checkOutputFolder(settings_.out, "--out", exportStamp);
    std::map<std::string, std::string> taken;
    for (const Problem& problem : package_.problems) {
      std::string id = problemId(problem.name);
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
    fs::path out = fs::absolute(settings_.out).lexically_normal();
    fs::path staging = out.parent_path() / ("." + out.filename().string() + ".part");
    removeOutputFolder(staging, exportStamp);
    makeOutputFolder(staging, exportStamp);
    try {
      Statements statements(package_, tool_.workDir, tool_.cache);
      std::string listing;
      for (size_t i = 0; i < package_.problems.size(); i++) {
        const Problem& problem = package_.problems[i];
        writeProblem(problem, results[i], statements, staging / ids_[i]);
        zip(staging, ids_[i]);
        listing += "- id: " + ids_[i] + "\n  label: " + std::string(1, static_cast<char>('A' + i)) +
                   "\n  name: " + quoted(statements.title(problem)) + "\n";
      }
      writeFile(staging / "problems.yaml", listing);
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
    Options options{bin,   settings_.jobs, tool_.workDir + "/tests", tool_.workDir + "/scratch", {},
                    nullptr, true,          &tool_.cache, defaultWideTests};
    fs::create_directories(options.workDir);
    ProblemPrinter printer(package_.problems, painted, isatty(STDERR_FILENO));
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

  void writeProblem(const Problem& problem, const ProblemResult& result, Statements& statements, const fs::path& dir) {
    std::string title = statements.title(problem);
    writeFile(dir / ".timelimit", limitText(problem.timeLimit) + "\n");
    writeFile(dir / "problem.yaml", problemYaml(problem, result, title));
    writeData(problem, dir / "data");
    for (const SolutionResult& solution : result.solutions) {
      copyInto(solution.solution.source, dir / "submissions" / submissionFolder(solution));
    }
    writeValidators(problem, dir);
    writeFile(dir / "problem_statement" / "problem.en.tex", statements.latex(problem));
    statements.printPage(problem, dir / "problem_statement" / "problem.pdf");
    writeGenerators(problem, dir / "generators");
    std::cout << problem.name << ": " << ids_[&problem - package_.problems.data()] << ", " << problem.tests.size()
              << " tests, " << result.solutions.size() << " submissions, time limit " << limitText(problem.timeLimit)
              << " s = slowest accepted " << std::fixed << std::setprecision(3) << slowestAccepted(result) << " s x "
              << std::setprecision(2) << multiplier(problem, result) << std::defaultfloat << "\n";
  }

  // The format derives the time limit from the slowest accepted run:
  // ceil(slowest x time_multiplier) seconds. The multiplier is chosen so that
  // this gives the package's own limit.
  static double multiplier(const Problem& problem, const ProblemResult& result) {
    double limit = problem.timeLimit, slowest = std::max(slowestAccepted(result), 0.001);
    if (limit != std::floor(limit)) {
      throw std::runtime_error(problem.name + ": the format takes whole seconds; the time limit is " + limitText(limit));
    }
    double hundredths = std::floor(limit * 100 / slowest);
    if (std::ceil(slowest * hundredths / 100) != limit) {
      throw std::runtime_error(problem.name + ": no time multiplier makes the limit " + limitText(limit) + " s");
    }
    return hundredths / 100;
  }

  static double slowestAccepted(const ProblemResult& result) {
    double slowest = 0;
    for (const SolutionResult& solution : result.solutions) {
      if (solution.solution.kind != SolutionClass::reference && solution.solution.kind != SolutionClass::accepted) continue;
      for (const Run& run : solution.runs) slowest = std::max(slowest, run.seconds);
    }
    return slowest;
  }

  static std::string limitText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
  }

  std::string problemYaml(const Problem& problem, const ProblemResult& result, const std::string& title) const {
    const Contest& contest = package_.contest;
    std::ostringstream yaml;
    yaml << "name: " << quoted(title) << "\n"
         << "uuid: " << problem.uuid << "\n"
         << "source: " << quoted(contest.source) << "\n"
         << "license: " << contest.license << "\n"
         << "rights_owner: " << quoted(contest.rightsOwner) << "\n"
         << "validation: " << (problem.checker.empty() ? "default" : "custom") << "\n"
         << "limits:\n"
         << "  time_multiplier: " << std::fixed << std::setprecision(2) << multiplier(problem, result) << "\n"
         << "  memory: " << problem.memoryLimit << "\n";
    return yaml.str();
  }

  // Samples and the others apart, each NN.in with NN.ans, numbered in script
  // order with as many digits as the largest number needs.
  void writeData(const Problem& problem, const fs::path& data) const {
    fs::path made = fs::path(tool_.workDir) / "tests" / problem.name;
    size_t width = std::max<size_t>(2, std::to_string(problem.tests.size()).size());
    std::map<std::string, int> inputs;  // a test's input -> its index, to refuse duplicates
    for (int test = 0; test < static_cast<int>(problem.tests.size()); test++) {
      fs::path input = made / (testName(test) + ".in"), answer = made / (testName(test) + ".ans");
      auto [first, fresh] = inputs.emplace(readFile(input), test);
      if (!fresh) {
        throw std::runtime_error(problem.name + ": tests " + testName(first->second) + " (" +
                                 problem.tests[first->second].text + ") and " + testName(test) + " (" +
                                 problem.tests[test].text + ") have the same input");
      }
      std::string number = std::to_string(test + 1);
      std::string name = std::string(width - number.size(), '0') + number;
      fs::path folder = data / (problem.tests[test].sample ? "sample" : "secret");
      copyInto(input, folder, name + ".in");
      copyInto(answer, folder, name + ".ans");
    }
  }

  // The same sources as the package's programs, with the format's protocol
  // linked in instead of the package's.
  void writeValidators(const Problem& problem, const fs::path& dir) const {
    fs::path source = package_.sourceDir;
    fs::path inputs = dir / "input_validators" / "validator";
    copyInto(fs::path(problem.dir) / "validator.cpp", inputs);
    copyInto(source / "validator" / "validator.h", inputs);
    copyInto(source / "validator" / "format-protocol.cpp", inputs);
    if (problem.checker.empty()) return;
    fs::path outputs = dir / "output_validators" / "checker";
    copyInto(fs::path(problem.dir) / "checker.cpp", outputs);
    copyInto(source / "checker" / "checker.h", outputs);
    copyInto(source / "checker" / "format-protocol.cpp", outputs);
  }

  // What makes the tests again: the script, its test files, and the sources
  // of the generators it names, with the headers they include.
  void writeGenerators(const Problem& problem, const fs::path& dir) const {
    fs::path source = package_.sourceDir;
    fs::path script = fs::path(problem.dir) / "tests" / "script.txt";
    copyInto(script, dir);
    std::set<std::string> generators;
    for (const TestSource& test : problem.tests) {
      if (!test.file.empty()) copyInto(test.file, dir);
      else generators.insert(fs::path(test.generator[0]).filename().string());
    }
    if (generators.empty()) return;
    for (const auto& name : generators) {
      fs::path program = source / "generators" / (name + ".cpp");
      if (!fs::exists(program)) {
        throw std::runtime_error(problem.name + ": no source of the generator " + name + " (" + program.string() + ")");
      }
      copyInto(program, dir);
    }
    copyInto(source / "testlib" / "testlib.h", dir);
    copyInto(source / "generators" / "options.h", dir);
    writeFile(dir / "README.md",
              "The tests, remade: each line of script.txt is a test, in order (data/ numbers them so): a file\n"
              "of this folder, or a generator's command line, whose output is the test. Build a generator with\n"
              "`g++ -O2 -std=gnu++23 NAME.cpp -o NAME`; the same command line prints the same test.\n"
              "Tags in brackets come first: [sample] marks a test of data/sample.\n");
  }

  // The DOMjudge zip: the problem folder's contents at the zip's root.
  void zip(const fs::path& staging, const std::string& id) const {
    std::string errors = tool_.workDir + "/zip.err";
    Launch launch{{findProgram("zip", "zip"), "-q", "-r", "-X", "../" + id + ".zip", "."}, "", "", errors, toolLimits};
    launch.trusted = true;
    launch.directory = (staging / id).string();
    Outcome outcome = execute(launch);
    if (!outcome.exitedCleanly()) {
      throw std::runtime_error("zip of " + id + " failed: " + describe(outcome) + ": " + firstLine(errors));
    }
  }

  const Tool& tool_;
  const ExportSettings& settings_;
  Package package_;
  std::vector<std::string> ids_;  // per problem, in package order
};

}  // namespace

void addExportCommand(CLI::App& app, Tool& tool) {
  auto settings = std::make_shared<ExportSettings>();
  unsigned hardware = std::thread::hardware_concurrency();
  settings->jobs = hardware == 0 ? 1 : static_cast<int>(hardware);
  CLI::App* command = app.add_subcommand(
      "export",
      "Judges the package and writes it in the problem package format that judging systems read: a folder and a "
      "DOMjudge zip per problem and problems.yaml. Refuses a package that does not meet its expectations.");
  command->fallthrough();
  command->add_option("-o,--out", settings->out, "Folder of the export: new, empty or an earlier export")
      ->capture_default_str();
  command->add_option("-j,--jobs", settings->jobs, "Programs run in parallel")->capture_default_str();
  command->add_option("--json", settings->json, "Also write the judging's JSON report to this file");
  command->callback([&tool, settings] {
    requireAtLeast(settings->jobs, 1, "--jobs");
    tool.exitCode = Exporter(tool, *settings).run();
  });
}

}  // namespace judge
