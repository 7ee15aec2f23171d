// Each problem's folder and zip in the format, and the contest's listing.
#include "export/format.h"
#include "engine/engine.h"
#include "files/files.h"
#include "judging/tests.h"
#include "judging/verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace judge {

namespace fs = std::filesystem;

namespace {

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

}  // namespace

std::string problemId(const std::string& name) {
  std::string id;
  for (char c : name) {
    if (c == '-') continue;
    if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9')) {
      throw std::runtime_error("problem " + name + " cannot be exported: a problem id takes only lowercase letters "
                               "and digits (hyphens are dropped)");
    }
    id += c;
  }
  if (id.empty()) throw std::runtime_error("problem " + name + " cannot be exported: its id would be empty");
  return id;
}

FormatWriter::FormatWriter(const Package& package, std::vector<std::string> ids, std::string tests,
                           std::string workDir)
    : package_(package), ids_(std::move(ids)), tests_(std::move(tests)), workDir_(std::move(workDir)) {}

void FormatWriter::writeProblem(size_t index, const ProblemResult& result, const DerivedLimit& derived,
                                Statements& statements, const fs::path& dir) const {
  const Problem& problem = package_.problems[index];
  std::string title = statements.title(problem);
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

std::string FormatWriter::listing(Statements& statements) const {
  std::string listing;
  for (size_t i = 0; i < package_.problems.size(); i++) {
    listing += "- id: " + ids_[i] + "\n  label: " + problemLetter(i) + "\n  name: " +
               quoted(statements.title(package_.problems[i])) + "\n";
  }
  return listing;
}

// What DOMjudge reads of a zip imported on its own: the problem's label in
// the contest, its name and its time limit, as problems.yaml and
// .timelimit give them.
std::string FormatWriter::domjudgeIni(const Problem& problem, size_t index, const std::string& title) const {
  if (title.find('"') != std::string::npos) {
    throw std::runtime_error(problem.name + ": a title with a double quote cannot go into domjudge-problem.ini");
  }
  return "externalid = " + ids_[index] + "\nshort-name = " + problemLetter(index) + "\nname = \"" + title +
         "\"\ntimelimit = " + limitText(problem.timeLimit) + "\n";
}

std::string FormatWriter::problemYaml(const Problem& problem, const DerivedLimit& derived,
                                      const std::string& title) const {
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
long FormatWriter::outputLimitMiB(const Problem& problem) const {
  const long long mebibyte = 1 << 20, largest = largestFile(problem, ".ans").second;
  if (largest <= 2 * mebibyte) return 0;
  return std::max((Limits{}.outputBytes + mebibyte - 1) / mebibyte, (4 * largest + mebibyte - 1) / mebibyte);
}

// The problem's largest test file with that extension: its number and size.
std::pair<int, long long> FormatWriter::largestFile(const Problem& problem, const std::string& extension) const {
  fs::path made = tests_ / problem.name;
  std::pair<int, long long> largest{0, -1};
  for (int test = 0; test < static_cast<int>(problem.tests.size()); test++) {
    auto size = static_cast<long long>(fs::file_size(made / (testName(test) + extension)));
    if (size > largest.second) largest = {test, size};
  }
  return largest;
}

// Samples and the others apart, each NN.in with NN.ans, numbered in script
// order with as many digits as the largest number needs.
void FormatWriter::writeData(const Problem& problem, const fs::path& data) const {
  fs::path made = tests_ / problem.name;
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
void FormatWriter::writeValidators(const Problem& problem, const fs::path& dir) const {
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
std::string FormatWriter::assembled(const fs::path& source, const std::vector<fs::path>& parts) {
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
void FormatWriter::writeGenerators(const Problem& problem, const fs::path& dir) const {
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
void FormatWriter::zip(const fs::path& staging, size_t index) const {
  const std::string& id = ids_[index];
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
  std::string names = workDir_ + "/zip.list", errors = workDir_ + "/zip.err";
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
time_t FormatWriter::exportTime() const {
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

}  // namespace judge
