// The export read back as a judging system reads it, from the export folder
// alone but for what the package declares (the manifest) and the tests each
// validator must refuse (tests/invalid/): names and layout, problem.yaml and
// the statement, data/ against the test scripts, the tests made again by the
// exported generators, the validators and the submissions built from their
// own files and run with the export's limits. PACKAGE_EXPORT_DIR names the
// export; the package-run test writes it.
#include "package/manifest.h"
#include "run.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using judge::Problem;
using package::readFile;
using package::RunOptions;
using package::RunResult;

// --- the export and the package it was made from ---

fs::path exportDir() {
  const char* dir = std::getenv("PACKAGE_EXPORT_DIR");
  return dir == nullptr ? fs::path() : fs::path(dir);
}

const judge::Package& manifest() {
  static const judge::Package package = judge::loadPackage(PACKAGE_MANIFEST);
  return package;
}

// A problem's id and folder name in the export: its name without hyphens.
std::string problemId(const Problem& problem) {
  std::string id = problem.name;
  std::erase(id, '-');
  return id;
}

fs::path problemDir(const Problem& problem) { return exportDir() / problemId(problem); }

// A path as failure messages show it: from the export's top.
std::string shown(const fs::path& path) { return path.lexically_relative(exportDir()).string(); }

// The entries of a folder by name; none when there is no such folder.
std::vector<fs::directory_entry> entries(const fs::path& folder) {
  std::vector<fs::directory_entry> found;
  if (fs::is_directory(folder)) found.assign(fs::directory_iterator(folder), fs::directory_iterator());
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<fs::path> subfolders(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : entries(folder))
    if (entry.is_directory()) found.push_back(entry.path());
  return found;
}

// Every file below a folder, as sorted paths relative to it.
std::vector<std::string> filesBelow(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(folder).string());
  std::sort(files.begin(), files.end());
  return files;
}

// A test of data/: NAME.in and NAME.ans.
struct DataTest {
  std::string name;
  fs::path input, answer;
  bool sample;
};

// The tests in the order a judge runs them: both folders merged by name.
std::vector<DataTest> dataTests(const fs::path& problem) {
  std::vector<DataTest> tests;
  for (bool sample : {true, false}) {
    for (const auto& entry : entries(problem / "data" / (sample ? "sample" : "secret"))) {
      fs::path path = entry.path();
      if (path.extension() != ".in") continue;
      tests.push_back({path.stem().string(), path, fs::path(path).replace_extension(".ans"), sample});
    }
  }
  std::sort(tests.begin(), tests.end(), [](const DataTest& a, const DataTest& b) { return a.name < b.name; });
  return tests;
}

// Runs of whitespace made one blank, for text taken out of a PDF.
std::string squeezed(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) result += c;
    else if (!result.empty() && result.back() != ' ') result += ' ';
  }
  return result;
}

// The first lines of a compiler's or program's complaint, other control
// bytes shown as '?'.
std::string firstLines(const std::string& text, size_t count = 5) {
  std::string lines;
  for (char c : text) {
    if (c == '\n' && --count == 0) break;
    lines += c == '\n' || std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  }
  return lines;
}

// --- programs built from the export's own files, two at a time ---

// Calls work(0) ... work(count - 1) on two threads: the machine has two cores.
void inParallel(size_t count, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next = 0;
  std::exception_ptr failure;
  std::mutex guard;
  auto worker = [&] {
    for (size_t i; (i = next++) < count;) {
      try {
        work(i);
      } catch (...) {
        std::lock_guard lock(guard);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::thread other(worker);
  worker();
  other.join();
  if (failure) std::rethrow_exception(failure);
}

// A fresh folder for one build or run, removed when the test program ends.
fs::path freshFolder() {
  static package::Scratch scratch;
  static std::atomic<int> count = 0;
  fs::path folder = scratch.path() / std::to_string(count++);
  fs::create_directory(folder);
  return folder;
}

// One program compiled as a judging system does: its files copied alone into
// a fresh folder and compiled there.
struct Build {
  std::string label;                 // what is built, for messages
  std::vector<fs::path> files;       // what the fresh folder gets
  std::vector<std::string> sources;  // the .cpp files among them, compiled together
  std::string program;               // the program's file name
  // The format's verifier: -O2 -std=gnu++23, and -static for submissions.
  std::vector<std::string> flags{"-O2", "-std=gnu++23", "-static"};
  fs::path path;                     // of the program, once built
  std::string errors;                // the compiler's, when it failed
  std::string warnings;              // what it said when it succeeded

  bool ok() const { return !path.empty(); }
};

// DOMjudge's judgehost builds a validator or checker from one source file.
const std::vector<std::string> domjudgeFlags{"-Wall", "-O2", "-std=gnu++20"};

// Every file of a folder into one program of every .cpp among them.
Build folderBuild(const fs::path& folder, const std::string& program) {
  Build build{.label = shown(folder), .program = program};
  for (const auto& entry : entries(folder)) {
    if (!entry.is_regular_file()) continue;
    build.files.push_back(entry.path());
    if (entry.path().extension() == ".cpp") build.sources.push_back(entry.path().filename().string());
  }
  return build;
}

void compile(Build& build) {
  fs::path folder = freshFolder();
  for (const fs::path& file : build.files) fs::copy_file(file, folder / file.filename());
  RunOptions options{.args = build.flags, .timeout = std::chrono::minutes(5), .directory = folder};
  options.args.insert(options.args.end(), build.sources.begin(), build.sources.end());
  options.args.insert(options.args.end(), {"-o", build.program});
  RunResult result = package::run("g++", "", options);
  if (result.exitedCleanly() && fs::exists(folder / build.program)) {
    build.path = folder / build.program;
    build.warnings = result.err;
  } else {
    build.errors = "exit code " + std::to_string(result.exitCode) + ": " + firstLines(result.err);
  }
}

// Compiles the builds, two at a time; a build already made by this test
// program (the same label and flags) is taken as it is.
void compileAll(std::vector<Build>& builds) {
  static std::map<std::pair<std::string, std::vector<std::string>>, Build> made;
  std::vector<Build*> pending;
  for (Build& build : builds) {
    if (made.contains({build.label, build.flags})) build = made[{build.label, build.flags}];
    else pending.push_back(&build);
  }
  inParallel(pending.size(), [&](size_t i) { compile(*pending[i]); });
  for (Build* build : pending) made[{build->label, build->flags}] = *build;
}

// The one folder of input_validators/ or output_validators/; empty when
// there is not exactly one.
fs::path onlyFolder(const fs::path& folder) {
  std::vector<fs::path> found = subfolders(folder);
  return found.size() == 1 ? found[0] : fs::path();
}

// Runs an output validator as `validator INPUT ANSWER FEEDBACK_DIR < OUTPUT`
// with a fresh, empty feedback folder; `message` gets its judgemessage.txt.
// The output is `output`, or the file `outputFile` when one is given.
RunResult validateOutput(const fs::path& validator, const DataTest& test, std::string_view output, std::string& message,
                         const fs::path& outputFile = {}) {
  fs::path feedback = freshFolder();
  RunResult result = package::run(
      validator, output,
      {.args = {test.input.string(), test.answer.string(), feedback.string()}, .inputFile = outputFile});
  message = fs::exists(feedback / "judgemessage.txt") ? readFile(feedback / "judgemessage.txt") : "";
  fs::remove_all(feedback);
  return result;
}

std::string describeExit(const RunResult& result) {
  if (result.timedOut) return "stopped by the wall clock";
  if (result.signal != 0) return "signal " + std::to_string(result.signal);
  return "exit code " + std::to_string(result.exitCode);
}

// --- the tests ---

class Export : public testing::Test {
 protected:
  void SetUp() override {
    if (exportDir().empty()) GTEST_SKIP() << "PACKAGE_EXPORT_DIR is not set: no export to read";
    ASSERT_TRUE(fs::is_directory(exportDir())) << exportDir() << " is no folder";
  }
};

TEST_F(Export, FoldersZipsAndListingFollowTheFormat) {
  // The top: a folder and a zip per problem, the listing, the export's stamp.
  std::set<std::string> expected{"problems.yaml", ".package-export"}, found;
  for (const Problem& problem : manifest().problems) {
    expected.insert(problemId(problem));
    expected.insert(problemId(problem) + ".zip");
    EXPECT_TRUE(std::regex_match(problemId(problem), std::regex("[a-z0-9]+"))) << problem.name;
    EXPECT_TRUE(fs::is_directory(problemDir(problem))) << problemId(problem);
  }
  for (const auto& entry : entries(exportDir())) found.insert(entry.path().filename().string());
  EXPECT_EQ(found, expected);

  const std::regex namePattern("[a-zA-Z0-9_][a-zA-Z0-9_.-]*");
  for (const Problem& problem : manifest().problems) {
    fs::path dir = problemDir(problem);
    if (!fs::is_directory(dir)) continue;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
      std::string name = it->path().filename().string();
      bool timeLimit = it.depth() == 0 && name == ".timelimit";
      EXPECT_TRUE(timeLimit || std::regex_match(name, namePattern))
          << shown(it->path()) << ": a name the format refuses";
      EXPECT_LE(name.size(), 255u) << shown(it->path());
      EXPECT_FALSE(it->is_symlink()) << shown(it->path()) << ": a symbolic link";
    }

    // The zip holds the folder's files, problem.yaml at its root.
    fs::path zip = exportDir() / (problemId(problem) + ".zip");
    RunResult listing = package::run("unzip", "", {.args = {"-Z1", zip.string()}});
    if (!listing.exitedCleanly()) {
      ADD_FAILURE() << shown(zip) << ": " << listing.err;
      continue;
    }
    std::vector<std::string> zipped;
    std::istringstream lines(listing.out);
    for (std::string line; std::getline(lines, line);) zipped.push_back(line);
    // In the order of their names, files only: the same folder, the same zip.
    EXPECT_TRUE(std::is_sorted(zipped.begin(), zipped.end())) << shown(zip) << ": entries out of order";
    EXPECT_TRUE(std::ranges::none_of(zipped, [](const std::string& name) { return name.ends_with('/'); }))
        << shown(zip) << ": folder entries";
    std::sort(zipped.begin(), zipped.end());
    std::vector<std::string> files = filesBelow(dir), onlyZipped, notZipped;
    std::set_difference(zipped.begin(), zipped.end(), files.begin(), files.end(), std::back_inserter(onlyZipped));
    std::set_difference(files.begin(), files.end(), zipped.begin(), zipped.end(), std::back_inserter(notZipped));
    EXPECT_TRUE(onlyZipped.empty() && notZipped.empty() && zipped.size() == files.size())
        << shown(zip) << " does not hold exactly the files of " << problemId(problem) << ": only in the zip "
        << testing::PrintToString(onlyZipped) << ", not in the zip " << testing::PrintToString(notZipped);
  }

  // problems.yaml: id, label and name of each problem, in the package's order.
  YAML::Node listing = YAML::LoadFile((exportDir() / "problems.yaml").string());
  ASSERT_TRUE(listing.IsSequence()) << "problems.yaml is no list";
  ASSERT_EQ(listing.size(), manifest().problems.size()) << "problems.yaml";
  for (size_t i = 0; i < listing.size(); i++) {
    const Problem& problem = manifest().problems[i];
    const YAML::Node& entry = listing[i];
    EXPECT_EQ(entry["id"].as<std::string>(""), problemId(problem)) << "problems.yaml entry " << i + 1;
    EXPECT_EQ(entry["label"].as<std::string>(""), std::string(1, static_cast<char>('A' + i))) << problemId(problem);
    fs::path yaml = problemDir(problem) / "problem.yaml";
    if (!fs::exists(yaml)) continue;
    EXPECT_EQ(entry["name"].as<std::string>(""), YAML::LoadFile(yaml.string())["name"].as<std::string>("-"))
        << "problems.yaml and " << shown(yaml) << " name " << problemId(problem) << " differently";

    // What DOMjudge reads of the zip alone says the same as problems.yaml and .timelimit.
    fs::path ini = problemDir(problem) / "domjudge-problem.ini";
    std::map<std::string, std::string> values;
    std::istringstream iniLines(fs::exists(ini) ? readFile(ini) : "");
    for (std::string line; std::getline(iniLines, line);) {
      size_t equals = line.find(" = ");
      if (equals == std::string::npos) continue;
      std::string value = line.substr(equals + 3);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      values[line.substr(0, equals)] = value;
    }
    std::string timeLimit = readFile(problemDir(problem) / ".timelimit");
    std::map<std::string, std::string> told{{"externalid", problemId(problem)},
                                                {"short-name", entry["label"].as<std::string>("")},
                                                {"name", entry["name"].as<std::string>("")},
                                                {"timelimit", timeLimit.substr(0, timeLimit.find('\n'))}};
    EXPECT_EQ(values, told) << shown(ini);
  }
}

// The same package exports to the same bytes, everything judged and rendered
// afresh (--no-cache): the submissions' folders, the multipliers, the PDFs
// and the zips' dates and order depend on nothing of the day or the run.
TEST_F(Export, ExportedAgainWithoutTheCacheToTheSameBytes) {
  package::Scratch scratch;
  fs::path again = scratch.path() / "export";
  RunResult result = package::run(PACKAGE_JUDGE, "", {.args = {"--no-cache", "export", "--out", again.string()},
                                                      .timeout = std::chrono::minutes(20)});
  ASSERT_TRUE(result.exitedCleanly()) << firstLines(result.err) << firstLines(result.out.substr(result.out.rfind("Summary")));
  std::vector<std::string> files{"problems.yaml"};
  for (const Problem& problem : manifest().problems) files.push_back(problemId(problem) + ".zip");
  for (const std::string& file : files) {
    bool same = fs::exists(again / file) && readFile(again / file) == readFile(exportDir() / file);
    if (same) continue;
    std::string differ;
    fs::path first = exportDir() / file.substr(0, file.find('.')), second = again / file.substr(0, file.find('.'));
    if (fs::is_directory(first) && fs::is_directory(second)) {
      for (const std::string& name : filesBelow(first)) {
        if (!fs::exists(second / name) || readFile(first / name) != readFile(second / name)) {
          differ += " " + name;
        } else if (fs::status(first / name).permissions() != fs::status(second / name).permissions()) {
          differ += " " + name + " (its mode)";
        }
      }
    }
    ADD_FAILURE() << file << " differs from the export made without the cache:" << differ;
  }
}

// The argument of the \problemname{...} a statement starts with.
std::optional<std::string> statementName(const std::string& tex) {
  const std::string command = "\\problemname{";
  if (!tex.starts_with(command)) return std::nullopt;
  int depth = 1;
  for (size_t at = command.size(); at < tex.size(); at++) {
    if (tex[at] == '{') depth++;
    if (tex[at] == '}' && --depth == 0) return tex.substr(command.size(), at - command.size());
  }
  return std::nullopt;
}

std::vector<std::string> keysOf(const YAML::Node& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.first.as<std::string>());
  return keys;
}

TEST_F(Export, ProblemYamlAndStatementDescribeTheProblem) {
  const std::set<std::string> problemKeys{"type", "name", "uuid", "author", "source", "source_url", "license",
                                          "rights_owner", "limits", "validation", "validator_flags", "grading",
                                          "keywords"};
  const std::set<std::string> limitKeys{"time_multiplier", "time_safety_margin", "memory", "output", "code",
                                        "compilation_time", "compilation_memory", "validation_time",
                                        "validation_memory", "validation_output"};
  const std::set<std::string> licenses{"public domain", "cc0", "cc by", "cc by-sa", "educational", "permission"};
  const std::regex uuidPattern("[0-9a-f]{8}-[0-9a-f]{4}-[1-8][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

  for (const Problem& problem : manifest().problems) {
    fs::path dir = problemDir(problem);
    std::string file = shown(dir / "problem.yaml");
    YAML::Node yaml;
    try {
      yaml = YAML::LoadFile((dir / "problem.yaml").string());
    } catch (const YAML::Exception& error) {
      ADD_FAILURE() << file << ": " << error.what();
      continue;
    }
    if (!yaml.IsMap()) {
      ADD_FAILURE() << file << " is no map";
      continue;
    }
    for (const std::string& key : keysOf(yaml)) EXPECT_TRUE(problemKeys.contains(key)) << file << ": key " << key;
    EXPECT_EQ(yaml["type"].as<std::string>("pass-fail"), "pass-fail") << file;

    std::string license = yaml["license"].as<std::string>("");
    EXPECT_TRUE(licenses.contains(license)) << file << ": license \"" << license << "\"";
    EXPECT_TRUE(yaml["rights_owner"].IsDefined() || yaml["author"].IsDefined() || yaml["source"].IsDefined())
        << file << ": no rights owner, author or source";
    EXPECT_FALSE(license == "public domain" && yaml["rights_owner"].IsDefined())
        << file << ": a rights owner of a public domain problem";

    std::string uuid = yaml["uuid"].as<std::string>("");
    EXPECT_TRUE(std::regex_match(uuid, uuidPattern)) << file << ": uuid \"" << uuid << "\"";
    EXPECT_EQ(uuid, problem.uuid) << file << ": not the uuid the package declares";

    fs::path statement = dir / "problem_statement/problem.en.tex";
    std::optional<std::string> title = statementName(fs::exists(statement) ? readFile(statement) : "");
    EXPECT_TRUE(title) << shown(statement) << " does not start with \\problemname{...}";
    std::string name = yaml["name"].as<std::string>("");
    EXPECT_EQ(name, title.value_or("")) << file << ": not the statement's name";
    EXPECT_NE(name, "") << file;

    bool custom = !problem.checker.empty();
    EXPECT_EQ(yaml["validation"].as<std::string>(""), custom ? "custom" : "default") << file;
    if (custom) {
      EXPECT_EQ(subfolders(dir / "output_validators").size(), 1u) << problemId(problem) << "/output_validators";
    }

    const YAML::Node& limits = yaml["limits"];
    EXPECT_TRUE(limits.IsMap()) << file << ": no limits";
    for (const std::string& key : keysOf(limits)) {
      EXPECT_TRUE(limitKeys.contains(key)) << file << ": limits key " << key;
    }
    EXPECT_EQ(limits["memory"].as<long>(-1), problem.memoryLimit) << file;
    // An answer above half the output limit draws a warning: past a quarter
    // of the default 8 MiB the limit is given, above twice the largest answer.
    uintmax_t largest = 0;
    for (const DataTest& test : dataTests(dir)) largest = std::max(largest, fs::file_size(test.answer));
    if (largest > (2u << 20)) {
      EXPECT_GT(limits["output"].as<double>(0) * (1 << 20), 2.0 * static_cast<double>(largest))
          << file << ": an answer of " << largest << " bytes";
    }
    double multiplier = limits["time_multiplier"].as<double>(-1);
    EXPECT_TRUE(std::isfinite(multiplier) && multiplier > 0) << file << ": time_multiplier " << multiplier;

    std::string timeLimit = fs::exists(dir / ".timelimit") ? readFile(dir / ".timelimit") : "";
    std::istringstream limitText(timeLimit);
    double seconds = -1;
    std::string rest;
    EXPECT_TRUE(limitText >> seconds && !(limitText >> rest) && seconds == problem.timeLimit)
        << shown(dir / ".timelimit") << " holds \"" << package::visible(timeLimit) << "\", the package's limit is "
        << problem.timeLimit;

    // The PDF shows the problem's name.
    fs::path pdf = dir / "problem_statement/problem.pdf";
    RunResult text = package::run("pdftotext", "", {.args = {pdf.string(), "-"}});
    EXPECT_TRUE(text.exitedCleanly()) << shown(pdf) << ": " << text.err;
    EXPECT_NE(squeezed(text.out).find(squeezed(name)), std::string::npos) << shown(pdf) << " does not show " << name;
  }
}

TEST_F(Export, DataHoldsTheScriptsTestsInOrder) {
  for (const Problem& problem : manifest().problems) {
    ASSERT_EQ(problem.scriptError, "") << problem.name;
    fs::path data = problemDir(problem) / "data";
    for (const auto& entry : entries(data)) {
      std::string name = entry.path().filename().string();
      EXPECT_TRUE(entry.is_directory() && (name == "sample" || name == "secret"))
          << shown(entry.path()) << ": not allowed";
    }
    EXPECT_FALSE(entries(data / "secret").empty()) << shown(data / "secret") << " is missing or empty";

    // NN.in with NN.ans, numbers of one width.
    std::set<size_t> widths;
    for (const char* folder : {"sample", "secret"}) {
      for (const auto& entry : entries(data / folder)) {
        fs::path path = entry.path();
        std::string stem = path.stem().string(), extension = path.extension().string();
        bool numbered = !stem.empty() && stem.find_first_not_of("0123456789") == std::string::npos;
        EXPECT_TRUE(entry.is_regular_file() && numbered && (extension == ".in" || extension == ".ans"))
            << shown(path) << ": not a numbered test file";
        fs::path partner = fs::path(path).replace_extension(extension == ".in" ? ".ans" : ".in");
        EXPECT_TRUE(fs::exists(partner)) << shown(path) << " without " << partner.filename().string();
        std::string bytes = readFile(path);
        EXPECT_TRUE(bytes.empty() || bytes.back() == '\n') << shown(path) << " does not end with a line end";
        widths.insert(stem.size());
      }
    }
    EXPECT_EQ(widths.size(), 1u) << shown(data) << ": test names of different widths";

    // Numbered 1, 2, ... in script order; the samples are the tests tagged [sample].
    std::vector<DataTest> tests = dataTests(problemDir(problem));
    ASSERT_EQ(tests.size(), problem.tests.size()) << shown(data) << ": not one test per line of the script";
    for (size_t i = 0; i < tests.size(); i++) {
      const std::string& number = tests[i].name;
      bool numbered = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
      EXPECT_TRUE(numbered && std::stoul(number) == i + 1) << shown(tests[i].input) << ": not test " << i + 1;
      EXPECT_EQ(tests[i].sample, problem.tests[i].sample)
          << shown(tests[i].input) << " (" << problem.tests[i].text << "): a sample exactly when tagged [sample]";
    }

    // Inputs by their hash, so that this program stays small: its size counts
    // in the memory peak of the programs it starts.
    std::multimap<size_t, const DataTest*> inputs;
    for (const DataTest& test : tests) {
      std::string input = readFile(test.input);
      auto [first, last] = inputs.equal_range(std::hash<std::string>{}(input));
      for (auto same = first; same != last; ++same) {
        EXPECT_TRUE(input != readFile(same->second->input))
            << shown(test.input) << " has the input of test " << same->second->name;
      }
      inputs.emplace(std::hash<std::string>{}(input), &test);
    }
  }
}

// A line of a test script: tags apart, then a file or a generator command line.
struct ScriptLine {
  std::vector<std::string> words;
  bool sample = false;
};

std::vector<ScriptLine> scriptLines(const fs::path& script) {
  std::vector<ScriptLine> lines;
  std::istringstream text(readFile(script));
  for (std::string line; std::getline(text, line);) {
    ScriptLine parsed{judge::words(line)};
    if (parsed.words.empty() || parsed.words[0].starts_with("#")) continue;
    while (!parsed.words.empty() && parsed.words[0].starts_with("[")) {
      parsed.sample = parsed.sample || parsed.words[0] == "[sample]";
      parsed.words.erase(parsed.words.begin());
    }
    lines.push_back(parsed);
  }
  return lines;
}

TEST_F(Export, GeneratorsRemakeEveryTest) {
  // Each generator of every problem, built in a copy of its problem's
  // generators/ folder, where it then runs.
  std::vector<Build> builds;
  std::vector<std::map<std::string, size_t>> generators(manifest().problems.size());  // name -> build
  for (size_t p = 0; p < manifest().problems.size(); p++) {
    fs::path folder = problemDir(manifest().problems[p]) / "generators";
    ASSERT_TRUE(fs::exists(folder / "script.txt")) << shown(folder / "script.txt");
    for (const auto& entry : entries(folder)) {
      if (entry.path().extension() != ".cpp") continue;
      std::string name = entry.path().stem().string();
      Build build = folderBuild(folder, name);
      build.label = shown(entry.path());
      build.sources = {name + ".cpp"};
      build.flags = {"-O2", "-std=gnu++23"};
      generators[p][name] = builds.size();
      builds.push_back(build);
    }
  }
  compileAll(builds);
  for (const Build& build : builds) EXPECT_TRUE(build.ok()) << build.label << ": " << build.errors;

  for (size_t p = 0; p < manifest().problems.size(); p++) {
    fs::path folder = problemDir(manifest().problems[p]) / "generators";
    std::vector<ScriptLine> lines = scriptLines(folder / "script.txt");
    std::vector<DataTest> tests = dataTests(problemDir(manifest().problems[p]));
    ASSERT_EQ(lines.size(), tests.size()) << shown(folder / "script.txt") << ": not one line per test of data/";
    std::vector<std::string> faults(lines.size());
    inParallel(lines.size(), [&](size_t i) {
      const std::vector<std::string>& words = lines[i].words;
      std::string made, from = shown(folder / "script.txt") + " line \"";
      for (const std::string& word : words) from += (&word == &words[0] ? "" : " ") + word;
      from += "\"";
      if (words.empty()) {
        faults[i] = from + ": tags but no test";
        return;
      }
      if (auto generator = generators[p].find(words[0]); generator != generators[p].end()) {
        const Build& build = builds[generator->second];
        if (!build.ok()) return;  // reported above
        RunOptions options{.args = std::vector<std::string>(words.begin() + 1, words.end()),
                           .timeout = std::chrono::minutes(2),
                           .directory = build.path.parent_path()};
        RunResult result = package::run(build.path, "", options);
        if (!result.exitedCleanly()) {
          faults[i] = from + ": the generator failed, " + describeExit(result) + ": " + firstLines(result.err, 2);
          return;
        }
        made = std::move(result.out);
      } else if (words.size() == 1 && words[0].find('/') == std::string::npos &&
                 fs::is_regular_file(folder / words[0])) {
        made = readFile(folder / words[0]);
      } else {
        faults[i] = from + ": neither a file of the folder nor a generator's command line";
        return;
      }
      std::string data = readFile(tests[i].input);
      if (made != data) {
        auto differ = std::mismatch(made.begin(), made.end(), data.begin(), data.end());
        faults[i] = from + " makes " + std::to_string(made.size()) + " bytes, not those of " + shown(tests[i].input) +
                    " (" + std::to_string(data.size()) + " bytes): they differ from byte " +
                    std::to_string(differ.first - made.begin());
      } else if (lines[i].sample != tests[i].sample) {
        faults[i] = from + ": tagged [sample] exactly when " + shown(tests[i].input) + " is a sample";
      }
    });
    for (const std::string& fault : faults) EXPECT_TRUE(fault.empty()) << fault;
  }
}

// Changes to a valid test that a strict validator refuses, as judging systems
// try them on a problem's validator: each at the first and at the last place
// it fits.
struct Change {
  const char* what;
  std::optional<std::string> (*apply)(std::string test, bool last);
};

bool isInteger(std::string_view token) {
  if (token.starts_with('-')) token.remove_prefix(1);
  return !token.empty() && token.find_first_not_of("0123456789") == std::string_view::npos;
}

// Digits with a decimal point among them: "-1.50", ".5".
bool isDecimal(std::string_view token) {
  size_t point = token.find('.');
  if (point == std::string_view::npos) return false;
  std::string_view whole = token.substr(0, point), fraction = token.substr(point + 1);
  if (whole.starts_with('-')) whole.remove_prefix(1);
  auto digits = [](std::string_view part) { return part.find_first_not_of("0123456789") == std::string_view::npos; };
  return digits(whole) && !fraction.empty() && digits(fraction);
}

// The start and length of the first or last whitespace-separated token that
// satisfies `fits`.
std::optional<std::pair<size_t, size_t>> findToken(const std::string& text, bool last, bool (*fits)(std::string_view)) {
  std::optional<std::pair<size_t, size_t>> found;
  for (size_t at = 0; at < text.size();) {
    size_t end = at;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) end++;
    if (end > at && fits(std::string_view(text).substr(at, end - at))) {
      found = std::pair{at, end - at};
      if (!last) break;
    }
    at = end + 1;
  }
  return found;
}

std::optional<size_t> findChar(const std::string& text, bool last, const char* chars) {
  size_t at = last ? text.find_last_of(chars) : text.find_first_of(chars);
  return at == std::string::npos ? std::nullopt : std::optional(at);
}

const Change changes[] = {
    {"a blank after whitespace",
     [](std::string test, bool last) -> std::optional<std::string> {
       auto at = findChar(test, last, " \n");
       return at ? std::optional(test.insert(*at + 1, " ")) : std::nullopt;
     }},
    {"a blank at a line end",
     [](std::string test, bool last) -> std::optional<std::string> {
       auto at = findChar(test, last, "\n");
       return at ? std::optional(test.insert(*at, " ")) : std::nullopt;
     }},
    {"a line end doubled",
     [](std::string test, bool last) -> std::optional<std::string> {
       auto at = findChar(test, last, "\n");
       return at ? std::optional(test.insert(*at, "\n")) : std::nullopt;
     }},
    {"a leading zero on an integer",
     [](std::string test, bool last) -> std::optional<std::string> {
       auto token = findToken(test, last, isInteger);
       return token ? std::optional(test.insert(token->first + (test[token->first] == '-'), "0")) : std::nullopt;
     }},
    {"zeros after a decimal point",
     [](std::string test, bool last) -> std::optional<std::string> {
       auto token = findToken(test, last, isDecimal);
       return token ? std::optional(test.insert(token->first + token->second, "00")) : std::nullopt;
     }},
    {"junk at the end", [](std::string test, bool) -> std::optional<std::string> { return test + "x"; }},
};

TEST_F(Export, InputValidatorAcceptsEveryTestAndRefusesBrokenOnes) {
  std::vector<Build> builds;
  for (const Problem& problem : manifest().problems) {
    fs::path folder = onlyFolder(problemDir(problem) / "input_validators");
    ASSERT_FALSE(folder.empty()) << problemId(problem) << "/input_validators: not exactly one folder";
    builds.push_back(folderBuild(folder, "validator"));
  }
  compileAll(builds);

  // A test, from a file or changed, and the exit code it must get.
  struct Case {
    std::string label;
    fs::path file;
    std::string text;
    int expected;
    RunResult result;
  };
  for (size_t p = 0; p < builds.size(); p++) {
    const Problem& problem = manifest().problems[p];
    ASSERT_TRUE(builds[p].ok()) << builds[p].label << ": " << builds[p].errors;
    std::vector<Case> cases;
    std::vector<DataTest> tests = dataTests(problemDir(problem));
    for (const DataTest& test : tests) cases.push_back({shown(test.input), test.input, "", 42, {}});
    for (const auto& entry : entries(fs::path(problem.dir) / "tests" / "invalid"))
      cases.push_back({problem.name + "/tests/invalid/" + entry.path().filename().string(), entry.path(), "", 43, {}});
    int changed = 0;
    for (const DataTest& test : tests) {
      if (changed == 3) break;
      if (fs::file_size(test.input) >= 100 * 1024) continue;
      changed++;
      std::string original = readFile(test.input);
      std::set<std::string> seen{original};
      for (const Change& change : changes) {
        for (bool last : {false, true}) {
          std::optional<std::string> text = change.apply(original, last);
          if (!text || !seen.insert(*text).second) continue;
          cases.push_back({shown(test.input) + " with " + change.what + (last ? " (last place)" : " (first place)"), "",
                           *text, 43, {}});
        }
      }
    }
    inParallel(cases.size(), [&](size_t i) {
      Case& c = cases[i];
      c.result = package::run(builds[p].path, c.text, {.inputFile = c.file});
      c.result.out.clear();
    });
    for (const Case& c : cases) {
      EXPECT_TRUE(c.result.exitCode == c.expected && c.result.signal == 0)
          << builds[p].label << " on " << c.label << ": " << describeExit(c.result) << ", not " << c.expected << ": "
          << firstLines(c.result.err, 2);
    }
  }
}

// Every input validator and output validator is one source file, which
// DOMjudge's judgehost (that one file) and the format's verifier (every .cpp
// of the folder) both compile without a warning; DOMjudge's build then
// accepts every test, and every answer as an output of its test.
TEST_F(Export, ValidatorsBuildAloneAsEitherJudgingSystemBuildsThem) {
  struct Folder {
    const Problem* problem;
    fs::path path;
    bool checker;
  };
  std::vector<Folder> folders;
  std::vector<Build> builds;
  for (const Problem& problem : manifest().problems) {
    for (bool checker : {false, true}) {
      if (checker && problem.checker.empty()) continue;
      fs::path folder = onlyFolder(problemDir(problem) / (checker ? "output_validators" : "input_validators"));
      ASSERT_FALSE(folder.empty()) << problemId(problem) << ": not exactly one validator folder";
      Build verifier = folderBuild(folder, "run");
      ASSERT_EQ(verifier.files.size(), 1u) << shown(folder) << ": not one source file alone";
      ASSERT_EQ(verifier.sources.size(), 1u) << shown(folder) << ": not one source file alone";
      Build domjudge = verifier;
      domjudge.flags = domjudgeFlags;
      folders.push_back({&problem, folder, checker});
      builds.push_back(verifier);
      builds.push_back(domjudge);
    }
  }
  compileAll(builds);
  for (const Build& build : builds) {
    EXPECT_TRUE(build.ok()) << build.label << " " << testing::PrintToString(build.flags) << ": " << build.errors;
    EXPECT_EQ(build.warnings, "") << build.label << " " << testing::PrintToString(build.flags) << ": warnings";
  }

  for (size_t f = 0; f < folders.size(); f++) {
    const Build& domjudge = builds[2 * f + 1];
    if (!domjudge.ok()) continue;
    std::vector<DataTest> tests = dataTests(problemDir(*folders[f].problem));
    std::vector<RunResult> results(tests.size());
    std::vector<std::string> messages(tests.size());
    inParallel(tests.size(), [&](size_t i) {
      results[i] = folders[f].checker ? validateOutput(domjudge.path, tests[i], "", messages[i], tests[i].answer)
                                      : package::run(domjudge.path, "", {.inputFile = tests[i].input});
      results[i].out.clear();
    });
    for (size_t i = 0; i < tests.size(); i++) {
      EXPECT_TRUE(results[i].exitCode == 42 && results[i].signal == 0)
          << shown(folders[f].path) << " (DOMjudge's build) on " << shown(tests[i].input) << ": "
          << describeExit(results[i]) << ": " << firstLines(results[i].err + messages[i], 2);
    }
  }
}

// A wrong answer a contestant might give to the first sample of each problem
// with an output validator.
const std::map<std::string, std::pair<std::string, std::string>> plausibleWrongAnswers{
    {"convexwitness", {"two neighbouring corners of the square", "2\n1 2\n"}},
    {"detourpolyline", {"a detour where the ratio is 1", "3 0 0 1 0 1 1\n"}},
    {"hubpartition", {"a centre not joined to every member", "2\n2\n1 2\n3\n3 4 5\n"}},
    {"roworientation", {"no reversal, which leaves the columns repeated", "Yes\n0\n"}},
};

// Output validators of the problems with custom validation, built once.
std::vector<Build> outputValidatorBuilds(std::vector<const Problem*>& problems) {
  std::vector<Build> builds;
  for (const Problem& problem : manifest().problems) {
    if (problem.checker.empty()) continue;
    fs::path folder = onlyFolder(problemDir(problem) / "output_validators");
    if (folder.empty()) {
      ADD_FAILURE() << problemId(problem) << "/output_validators: not exactly one folder";
      continue;
    }
    problems.push_back(&problem);
    builds.push_back(folderBuild(folder, "validator"));
  }
  return builds;
}

TEST_F(Export, OutputValidatorAcceptsTheAnswersAndRejectsJunk) {
  std::vector<const Problem*> problems;
  std::vector<Build> builds = outputValidatorBuilds(problems);
  compileAll(builds);

  struct Case {
    std::string label;
    const DataTest* test;
    std::string output;  // empty with `fromAnswer`: the test's own answer
    bool fromAnswer;
    RunResult result;
    std::string message;
  };
  for (size_t p = 0; p < problems.size(); p++) {
    ASSERT_TRUE(builds[p].ok()) << builds[p].label << ": " << builds[p].errors;
    std::string id = problemId(*problems[p]);
    std::vector<DataTest> tests = dataTests(problemDir(*problems[p]));
    std::vector<Case> cases;
    for (const DataTest& test : tests) cases.push_back({shown(test.answer), &test, "", true, {}, ""});
    std::string binary;
    for (int byte = 0; byte < 256; byte++) binary += static_cast<char>(255 - byte);
    const std::vector<std::pair<std::string, std::string>> junk{
        {"an empty output", ""},
        {"binary bytes", binary},
        {"a huge number", "123456789012345678901234567890123456789\n"},
        {"a line of a million characters", std::string(1000000, '9') + "\n"},
    };
    for (const DataTest& test : tests) {
      if (!test.sample) continue;
      for (const auto& [what, output] : junk) {
        cases.push_back({what + " for " + shown(test.input), &test, output, false, {}, ""});
      }
    }
    auto wrong = plausibleWrongAnswers.find(id);
    if (wrong == plausibleWrongAnswers.end() || tests.empty()) {
      ADD_FAILURE() << id << ": no plausible wrong answer written for its first test";
    } else {
      const auto& [what, output] = wrong->second;
      cases.push_back({what + " for " + shown(tests[0].input), &tests[0], output, false, {}, ""});
    }

    inParallel(cases.size(), [&](size_t i) {
      Case& c = cases[i];
      fs::path outputFile = c.fromAnswer ? c.test->answer : fs::path();
      c.result = validateOutput(builds[p].path, *c.test, c.output, c.message, outputFile);
    });
    for (const Case& c : cases) {
      int expected = c.fromAnswer ? 42 : 43;
      EXPECT_TRUE(c.result.exitCode == expected && c.result.signal == 0)
          << builds[p].label << " on " << c.label << ": " << describeExit(c.result) << ", not " << expected << ": "
          << firstLines(c.result.err, 2);
      EXPECT_TRUE(c.fromAnswer || !c.message.empty())
          << builds[p].label << " on " << c.label << ": no judgemessage.txt";
    }
  }
}

// --- the submissions, judged as a judging system does ---

enum class Verdict { accepted, wrongAnswer, timeLimit, runTimeError };
const char* const submissionFolders[] = {"accepted", "wrong_answer", "time_limit_exceeded", "run_time_error"};
const char* const verdictNames[] = {"accepted", "wrong answer", "time limit", "run-time error"};

// Default validation: the same whitespace-separated tokens, case and all.
bool sameTokens(std::string_view a, std::string_view b) {
  auto next = [](std::string_view& text) {
    size_t start = text.find_first_not_of(" \t\n\r\f\v");
    if (start == std::string_view::npos) start = text.size();
    size_t end = std::min(text.find_first_of(" \t\n\r\f\v", start), text.size());
    std::string_view token = text.substr(start, end - start);
    text.remove_prefix(end);
    return token;
  };
  for (;;) {
    std::string_view x = next(a), y = next(b);
    if (x != y) return false;
    if (x.empty()) return true;
  }
}

struct Submission {
  const Problem* problem;
  std::string folder;            // under submissions/
  Build build;                   // of its one source
  const Build* outputValidator;  // null for default validation
  // What it got at the time limit and at twice the limit; empty when it passes every test.
  std::optional<Verdict> atLimit = {}, atTwiceLimit = {};
  std::string story = {};                // its verdicts in a few words
  std::vector<std::string> faults = {};  // what kept it from being judged right
};

// The submissions of a problem, checked against the package's solutions:
// the format's folders only, each solution there once as its own source, the
// reference and the accepted ones in accepted/.
std::vector<Submission> submissionsOf(const Problem& problem, const Build* outputValidator) {
  fs::path dir = problemDir(problem) / "submissions";
  EXPECT_FALSE(entries(dir / "accepted").empty()) << shown(dir / "accepted") << " is missing or empty";
  std::vector<Submission> found;
  for (const auto& folder : entries(dir)) {
    std::string kind = folder.path().filename().string();
    bool known = std::ranges::find(submissionFolders, kind) != std::end(submissionFolders);
    EXPECT_TRUE(folder.is_directory() && known) << shown(folder.path()) << ": not a submissions folder of the format";
    if (!known) continue;
    for (const auto& file : entries(folder.path())) {
      std::string name = file.path().filename().string();
      EXPECT_TRUE(file.is_regular_file() && file.path().extension() == ".cpp")
          << shown(file.path()) << ": not one .cpp file";
      Build build{.label = shown(file.path()),
                  .files = {file.path()},
                  .sources = {name},
                  .program = file.path().stem().string()};
      found.push_back({&problem, kind, build, outputValidator});
    }
  }

  std::multiset<std::string> exported, declared;
  for (const Submission& s : found) exported.insert(s.build.sources[0]);
  for (const judge::Solution& solution : problem.solutions) {
    std::string name = fs::path(solution.source).filename().string();
    declared.insert(name);
    auto kept = std::ranges::find_if(found, [&](const Submission& s) { return s.build.sources[0] == name; });
    if (kept == found.end()) continue;
    bool accepted = solution.accepted();
    EXPECT_EQ(accepted, kept->folder == "accepted")
        << kept->build.label << ": the package's " << judge::className(solution.kind) << " solution " << solution.name;
    EXPECT_TRUE(readFile(kept->build.files[0]) == readFile(solution.source))
        << kept->build.label << " is not " << solution.source;
  }
  EXPECT_EQ(exported, declared) << shown(dir) << ": not the package's solutions, each once";
  return found;
}

// One run's verdict under a CPU limit; the output is judged only when it counts.
Verdict verdictOf(const RunResult& run, double limit, long memoryMiB, const std::function<Verdict()>& judgeOutput) {
  if (run.cpuSeconds > limit || run.signal == SIGXCPU) return Verdict::timeLimit;
  bool overMemory = run.peakKiB > memoryMiB * 1024;
  if (run.timedOut || run.signal != 0 || run.exitCode != 0 || overMemory) return Verdict::runTimeError;
  return judgeOutput();
}

std::string secondsText(double seconds) {
  std::ostringstream text;
  text.precision(2);
  text << std::fixed << seconds << " s";
  return text.str();
}

// A failing run in a few words.
std::string failureText(Verdict verdict, const RunResult& run, const std::string& test, rlim_t cpuStop,
                        long memoryMiB) {
  std::string text = std::string(verdictNames[static_cast<int>(verdict)]) + " on " + test;
  if (verdict == Verdict::timeLimit) {
    bool stopped = run.signal == SIGXCPU;
    return text + " (" + (stopped ? "stopped at " + std::to_string(cpuStop) + " s" : secondsText(run.cpuSeconds)) + ")";
  }
  if (verdict == Verdict::runTimeError) {
    bool memory = run.peakKiB > memoryMiB * 1024 && run.exitCode == 0;
    return text + " (" + (memory ? "over " + std::to_string(memoryMiB) + " MiB" : describeExit(run)) + ")";
  }
  return text;
}

// Runs the submission on the tests in order, in one pass: the CPU is stopped
// at twice the time limit, so that each run gives the verdict at the limit
// and at twice the limit; it stops once it fails at twice the limit. Memory
// beyond the limit cannot be had, as on a judge that limits the address
// space, and the peak is held against the limit too.
void judgeSubmission(Submission& s, const std::vector<DataTest>& tests) {
  const double limit = s.problem->timeLimit;
  const long memory = s.problem->memoryLimit;
  const auto cpuStop = static_cast<rlim_t>(std::ceil(2 * limit));
  RunOptions options{.timeout = std::chrono::milliseconds(static_cast<long>(1000 * (10 * limit + 10))),
                     .stackLimitBytes = RLIM_INFINITY,
                     .cpuLimitSeconds = cpuStop,
                     .addressSpaceLimitBytes = static_cast<rlim_t>(memory) << 20};
  double slowest = 0;
  for (const DataTest& test : tests) {
    if (!fs::exists(test.answer)) {
      s.faults.push_back(shown(test.answer) + " is missing: judging stopped there");
      return;
    }
    options.inputFile = test.input;
    RunResult run = package::run(s.build.path, "", options);
    slowest = std::max(slowest, run.cpuSeconds);
    std::optional<Verdict> outputVerdict;
    auto judgeOutput = [&] {
      if (outputVerdict) return *outputVerdict;
      if (s.outputValidator == nullptr) {
        outputVerdict = sameTokens(run.out, readFile(test.answer)) ? Verdict::accepted : Verdict::wrongAnswer;
      } else {
        std::string message;
        RunResult check = validateOutput(s.outputValidator->path, test, run.out, message);
        outputVerdict = check.exitCode == 42 ? Verdict::accepted : Verdict::wrongAnswer;
        if (check.exitCode != 42 && check.exitCode != 43) {
          s.faults.push_back(s.outputValidator->label + " on the output for " + shown(test.input) + ": " +
                             describeExit(check) + ": " + firstLines(check.err, 2));
        }
      }
      return *outputVerdict;
    };
    Verdict once = verdictOf(run, limit, memory, judgeOutput), twice = verdictOf(run, 2 * limit, memory, judgeOutput);
    if (!s.atLimit && once != Verdict::accepted) {
      s.atLimit = once;
      s.story = failureText(once, run, test.name, cpuStop, memory);
    }
    if (twice != Verdict::accepted) {
      s.atTwiceLimit = twice;
      std::string text = failureText(twice, run, test.name, cpuStop, memory);
      if (text != s.story) s.story += ", at twice the limit " + text;
      return;
    }
  }
  s.story = s.atLimit ? s.story + ", passes at twice the limit" : "accepted, slowest " + secondsText(slowest);
}

TEST_F(Export, SubmissionsGetTheVerdictsOfTheirFolders) {
  std::vector<const Problem*> customProblems;
  std::vector<Build> validators = outputValidatorBuilds(customProblems);
  compileAll(validators);
  for (const Build& build : validators) ASSERT_TRUE(build.ok()) << build.label << ": " << build.errors;

  std::vector<Submission> submissions;
  for (const Problem& problem : manifest().problems) {
    auto custom = std::ranges::find(customProblems, &problem);
    const Build* validator = custom == customProblems.end() ? nullptr : &validators[custom - customProblems.begin()];
    for (Submission& s : submissionsOf(problem, validator)) submissions.push_back(std::move(s));
  }

  std::vector<Build> builds;
  for (const Submission& s : submissions) builds.push_back(s.build);
  compileAll(builds);
  for (size_t i = 0; i < submissions.size(); i++) submissions[i].build = builds[i];

  std::map<const Problem*, std::vector<DataTest>> tests;
  for (const Problem& problem : manifest().problems) tests[&problem] = dataTests(problemDir(problem));
  inParallel(submissions.size(), [&](size_t i) {
    if (submissions[i].build.ok()) judgeSubmission(submissions[i], tests.at(submissions[i].problem));
  });

  for (const Problem& problem : manifest().problems) {
    std::cout << problemId(problem) << " (time limit " << problem.timeLimit << " s):" << std::endl;
    for (const Submission& s : submissions) {
      if (s.problem != &problem) continue;
      std::cout << "  " << s.build.program << " [" << s.folder << "]: " << (s.build.ok() ? s.story : "does not compile")
                << std::endl;
      EXPECT_TRUE(s.build.ok()) << s.build.label << ": " << s.build.errors;
      if (!s.build.ok()) continue;
      for (const std::string& fault : s.faults) ADD_FAILURE() << fault;
      std::string atLimit = submissionFolders[static_cast<int>(s.atLimit.value_or(Verdict::accepted))];
      std::string atTwice = submissionFolders[static_cast<int>(s.atTwiceLimit.value_or(Verdict::accepted))];
      EXPECT_TRUE(atLimit == s.folder && atTwice == s.folder) << s.build.label << ": " << s.story;
    }
  }
}

}  // namespace
