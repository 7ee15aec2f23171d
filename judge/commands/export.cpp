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
#include "commands/command.h"
#include "documents/report.h"
#include "documents/statements.h"
#include "judging/judge.h"
#include "judging/schedule.h"
#include "judging/submission.h"
#include "judging/tests.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>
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
// others go by the verdict of their first failing test at the limit (the
// same on machines of half and twice the speed, or the package would not be
// exported).
std::string submissionFolder(const SolutionResult& result) {
  if (result.solution.accepted()) {
    return "accepted";
  }
  switch (result.atLimit.verdict) {
    case Verdict::OK: break;
    case Verdict::WA: return "wrong_answer";
    case Verdict::TL: return "time_limit_exceeded";
    case Verdict::ML:
    case Verdict::RE: return "run_time_error";
  }
  throw std::logic_error(result.solution.name + " fails no test");
}

// The time_multiplier of a problem and what it is made from: the format
// derives the time limit as max(1, ceil(slowest x multiplier)) seconds.
struct DerivedLimit {
  double multiplier;
  double slowest;  // the slowest accepted run, CPU seconds
  bool declared;   // by problem(TIME_MULTIPLIER ...), or proposed from this run

  double product() const { return slowest * multiplier; }
};

// Seconds of the product to either edge of its second, below which the
// derived limit is reported as sensitive to the judging system's timing.
constexpr double timeRoom = 0.2;

class Exporter {
 public:
  Exporter(const Tool& tool, const ExportSettings& settings) : tool_(tool), settings_(settings) {
    package_ = openPackage(tool);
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
    std::vector<DerivedLimit> limits;
    for (size_t i = 0; i < package_.problems.size(); i++) limits.push_back(derivedLimit(package_.problems[i], results[i]));
    fs::path out = fs::absolute(settings_.out).lexically_normal();
    fs::path staging = out.parent_path() / ("." + out.filename().string() + ".part");
    removeOutputFolder(staging, exportStamp);
    makeOutputFolder(staging, exportStamp);
    try {
      Statements statements(package_, tool_.workDir, tool_.cache);
      std::string listing;
      for (size_t i = 0; i < package_.problems.size(); i++) {
        const Problem& problem = package_.problems[i];
        writeProblem(problem, results[i], limits[i], statements, staging / ids_[i]);
        zip(staging, ids_[i]);
        report(problem, results[i], limits[i], staging / (ids_[i] + ".zip"));
        listing += "- id: " + ids_[i] + "\n  label: " + problemLetter(i) + "\n  name: " + quoted(statements.title(problem)) + "\n";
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

  void writeProblem(const Problem& problem, const ProblemResult& result, const DerivedLimit& derived,
                    Statements& statements, const fs::path& dir) {
    std::string title = statements.title(problem);
    size_t index = static_cast<size_t>(&problem - package_.problems.data());
    writeFile(dir / ".timelimit", limitText(problem.timeLimit) + "\n");
    writeFile(dir / "problem.yaml", problemYaml(problem, derived, title));
    writeFile(dir / "domjudge-problem.ini", domjudgeIni(problem, index, title));
    writeData(problem, dir / "data");
    for (const SolutionResult& solution : result.solutions) {
      copyInto(solution.solution.source, dir / "submissions" / submissionFolder(solution));
    }
    writeValidators(problem, dir);
    writeFile(dir / "problem_statement" / "problem.en.tex", statements.latex(problem));
    statements.printPage(problem, dir / "problem_statement" / "problem.pdf");
    writeGenerators(problem, dir / "generators");
  }

  // What DOMjudge reads of a zip imported on its own: the problem's label in
  // the contest, its name and its time limit, as problems.yaml and
  // .timelimit give them.
  std::string domjudgeIni(const Problem& problem, size_t index, const std::string& title) const {
    if (title.find('"') != std::string::npos) {
      throw std::runtime_error(problem.name + ": a title with a double quote cannot go into domjudge-problem.ini");
    }
    return "externalid = " + ids_[index] + "\nshort-name = " + problemLetter(index) + "\nname = \"" + title +
           "\"\ntimelimit = " + limitText(problem.timeLimit) + "\n";
  }

  // Per problem: its id, the derived time limit and how it comes about, the
  // largest test; and what a judging system must be told of the sizes.
  void report(const Problem& problem, const ProblemResult& result, const DerivedLimit& derived,
              const fs::path& zipFile) const {
    const double mebibyte = 1 << 20;
    size_t index = static_cast<size_t>(&problem - package_.problems.data());
    auto [largestTest, largestBytes] = largestFile(problem, ".in");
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

  // The format derives the time limit from the slowest accepted run:
  // max(1, ceil(slowest x time_multiplier)) seconds. The multiplier is the
  // problem's declared one, so that the export does not change with one
  // run's timing, or else one proposed from this run. A slowest accepted run
  // so close to the limit that only a multiplier below 1 would derive it
  // stops the export; a declared multiplier that derives another limit from
  // this run's timing, or leaves it near an edge, is reported.
  static DerivedLimit derivedLimit(const Problem& problem, const ProblemResult& result) {
    double limit = problem.timeLimit, slowest = std::max(slowestAccepted(result), 0.001);
    if (limit != std::floor(limit)) {
      throw std::runtime_error(problem.name + ": the format takes whole seconds; the time limit is " + limitText(limit));
    }
    double proposed = proposedMultiplier(limit, slowest);
    if (proposed < 1) {
      std::ostringstream message;
      message << std::fixed << std::setprecision(3) << problem.name << ": the slowest accepted run takes " << slowest
              << " s, too close to the limit of " << limitText(limit)
              << " s for the format to derive it: that would take a time multiplier below 1";
      throw std::runtime_error(message.str());
    }
    bool declared = problem.timeMultiplier > 0;
    return {declared ? problem.timeMultiplier : proposed, slowest, declared};
  }

  static double derivedSeconds(const DerivedLimit& derived) { return std::max(1.0, std::ceil(derived.product())); }

  // Whether the product has less than timeRoom to an edge of its second.
  static bool nearAnEdge(const Problem& problem, const DerivedLimit& derived) {
    double limit = problem.timeLimit;
    return derived.product() > limit - timeRoom || (limit > 1 && derived.product() < limit - 1 + timeRoom);
  }

  // The product in the middle of the second below the limit, in two
  // significant digits; for a limit of 1 s, which the format never goes
  // below, its default multiplier of 5 where that leaves room.
  static double proposedMultiplier(double limit, double slowest) {
    double ideal = limit == 1 ? std::min(5.0, 0.5 / slowest) : (limit - 0.5) / slowest;
    double scale = std::pow(10.0, std::floor(std::log10(ideal)) - 1);
    return std::round(ideal / scale) * scale;
  }

  static std::string formatMultiplier(double multiplier) {
    std::ostringstream text;
    text << std::setprecision(6) << multiplier;
    return text.str();
  }

  static double slowestAccepted(const ProblemResult& result) {
    double slowest = 0;
    for (const SolutionResult& solution : result.solutions) {
      if (!solution.solution.accepted()) continue;
      for (const Run& run : solution.runs) slowest = std::max(slowest, run.seconds);
    }
    return slowest;
  }

  static std::string limitText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
  }

  std::string problemYaml(const Problem& problem, const DerivedLimit& derived, const std::string& title) const {
    const Contest& contest = package_.contest;
    std::ostringstream yaml;
    yaml << "name: " << quoted(title) << "\n"
         << "uuid: " << problem.uuid << "\n"
         << "source: " << quoted(contest.source) << "\n"
         << "license: " << contest.license << "\n"
         << "rights_owner: " << quoted(contest.rightsOwner) << "\n"
         << "validation: " << (problem.checker.empty() ? "default" : "custom") << "\n"
         << "limits:\n"
         << "  time_multiplier: " << formatMultiplier(derived.multiplier) << "\n"
         << "  memory: " << problem.memoryLimit << "\n";
    if (long output = outputLimitMiB(problem)) yaml << "  output: " << output << "\n";
    return yaml.str();
  }

  // The format warns of an answer above half its output limit (8 MiB by
  // default): past a quarter of the default, the limit is the package's own
  // output limit, or four times the largest answer where that is more.
  long outputLimitMiB(const Problem& problem) const {
    const long long mebibyte = 1 << 20, largest = largestFile(problem, ".ans").second;
    if (largest <= 2 * mebibyte) return 0;
    return std::max((Limits{}.outputBytes + mebibyte - 1) / mebibyte, (4 * largest + mebibyte - 1) / mebibyte);
  }

  // The problem's largest test file with that extension: its number and size.
  std::pair<int, long long> largestFile(const Problem& problem, const std::string& extension) const {
    fs::path made = fs::path(tool_.workDir) / "tests" / problem.name;
    std::pair<int, long long> largest{0, -1};
    for (int test = 0; test < static_cast<int>(problem.tests.size()); test++) {
      auto size = static_cast<long long>(fs::file_size(made / (testName(test) + extension)));
      if (size > largest.second) largest = {test, size};
    }
    return largest;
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
      // Judges compare answers by their tokens or with the checker, which a
      // line end at the end changes in no verdict; the format asks for one.
      std::string bytes = readFile(answer.string());
      if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
      writeFile(folder / (name + ".ans"), bytes);
    }
  }

  // The same sources as the package's programs, with the format's protocol
  // instead of the package's, each put together into one file: DOMjudge
  // compiles one source file of the folder, the format's verifier all of
  // them, and one self-contained file is the same program for both.
  void writeValidators(const Problem& problem, const fs::path& dir) const {
    fs::path source = package_.sourceDir, problemDir = fs::relative(problem.dir, source);
    writeFile(dir / "input_validators" / "validator" / "validator.cpp",
              assembled(source, {"validator/validator.h", "validator/format-protocol.cpp", problemDir / "validator.cpp"}));
    if (problem.checker.empty()) return;
    writeFile(dir / "output_validators" / "checker" / "checker.cpp",
              assembled(source, {"checker/checker.h", "checker/format-protocol.cpp", problemDir / "checker.cpp"}));
  }

  // The header and the sources, in this order, as one: the header's
  // `#pragma once` and the sources' includes of it dropped, as it stands
  // above them.
  static std::string assembled(const fs::path& source, const std::vector<fs::path>& parts) {
    std::string header = parts.front().filename().string(), text = "// Assembled by the package's export from\n//";
    for (size_t i = 0; i < parts.size(); i++) {
      text += " " + parts[i].string() + (i + 2 < parts.size() ? "," : i + 2 == parts.size() ? " and\n//" : "\n");
    }
    text += "// in this order: judging systems compile a validator from one file.\n";
    for (const fs::path& part : parts) {
      text += "\n// ---- " + part.string() + " ----\n\n";
      std::istringstream lines(readFile(source / part));
      for (std::string line; std::getline(lines, line);) {
        if (line == "#pragma once" || line == "#include \"" + header + "\"") continue;
        text += line + "\n";
      }
    }
    return text;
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

  // The DOMjudge zip: the problem folder's contents at the zip's root. The
  // same folder gives the same bytes: files in the order of their names,
  // every one dated the export's date and readable by all, writable by its
  // owner (whatever the umask, and whether a file came from a read-only
  // cache's copy or not), no folder entries, no owners, and the zip's local
  // times taken in UTC.
  void zip(const fs::path& staging, const std::string& id) const {
    fs::path dir = staging / id;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(dir).generic_string());
    }
    std::sort(files.begin(), files.end());
    const timespec times[2]{{exportTime(), 0}, {exportTime(), 0}};
    std::string list;
    for (const std::string& file : files) {
      fs::permissions(dir / file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::others_read);
      if (utimensat(AT_FDCWD, (dir / file).c_str(), times, 0) != 0) throw std::runtime_error("cannot date " + file);
      list += file + "\n";
    }
    std::string names = tool_.workDir + "/zip.list", errors = tool_.workDir + "/zip.err";
    writeFile(names, list);
    Launch launch{{findProgram("env", "coreutils"), "TZ=UTC0", findProgram("zip", "zip"), "-q", "-X", "-D", "-@",
                   "../" + id + ".zip"},
                  names, "", errors, toolLimits};
    launch.trusted = true;
    launch.directory = dir.string();
    Outcome outcome = execute(launch);
    if (!outcome.exitedCleanly()) {
      throw std::runtime_error("zip of " + id + " failed: " + describe(outcome) + ": " + firstLine(errors));
    }
  }

  // The date of every file of the export: SOURCE_DATE_EPOCH where it is set,
  // as reproducible builds do, otherwise the contest's date at midnight UTC.
  time_t exportTime() const {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch != nullptr && *epoch != '\0' && std::strspn(epoch, "0123456789") == std::strlen(epoch)) {
      return static_cast<time_t>(std::stoll(epoch));
    }
    std::optional<Contest::Day> day = package_.contest.day();
    if (!day) return 315532800;  // 1980-01-01, the earliest date a zip holds
    std::tm date{};
    date.tm_year = day->year - 1900;
    date.tm_mon = day->month - 1;
    date.tm_mday = day->day;
    return timegm(&date);
  }

  const Tool& tool_;
  const ExportSettings& settings_;
  Package package_;
  std::vector<std::string> ids_;  // per problem, in package order
};

}  // namespace

void addExportCommand(CLI::App& app, Tool& tool) {
  auto settings = std::make_shared<ExportSettings>();
  CLI::App* command = app.add_subcommand(
      "export",
      "Judges the package and writes it in the problem package format that judging systems read: a folder and a "
      "DOMjudge zip per problem and problems.yaml. Refuses a package that does not meet its expectations.");
  command->fallthrough();
  CommandOptions options(command);
  options.out(settings->out, "Folder of the export: new, empty or an earlier export");
  options.jobs(settings->jobs, "Programs run in parallel");
  options.json(settings->json, "Also write the judging's JSON report to this file");
  options.run([&tool, settings] { tool.exitCode = Exporter(tool, *settings).run(); });
}

}  // namespace judge
