// `mutants`: how well each problem's tests catch plausible bugs. Small
// changes of the reference's source (mutate/mutants.h), each built as a
// submission, are judged on the tests in order until one fails them. Those
// that pass every test are stress-tested against the reference: one that
// stress catches shows a gap in the tests, and the generator command line of
// the test it failed is a test to add; one stress cannot catch is likely
// equivalent to the reference (no program can always tell).
//
//   <out>/<problem>/gap-<n>/test.in      the test stress found
//                           command.txt  the generator command line that makes it
//                           mutant.txt   the change, as one line
//                           mutant.cpp   the reference's source with the change
#include "commands/command.h"
#include "judging/judge.h"
#include "judging/schedule.h"
#include "judging/stress.h"
#include "judging/submission.h"
#include "judging/tests.h"
#include "mutants.h"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace judge {

namespace {

namespace fs = std::filesystem;

struct MutantsSettings {
  std::vector<std::string> problems;
  long limit = 0;  // mutants per problem; 0: all
  double seconds = 10;
  int jobs = 1;
  std::string out = "out/mutants", json;
};

// A mutant that compiles is not stress-tested until the tests or stress
// catch it, or stress runs on it in vain.
enum class Fate { notCompiled, caught, gap, equivalent, notStressTested };

struct MutantResult {
  mutate::Mutant mutant;
  std::string source, program;  // its source and its program, in scratch
  Fate fate = Fate::notCompiled;
  int test = 0;                   // caught: the test that caught it
  Verdict verdict = Verdict::OK;  // and its verdict there
  std::string command, testFile;  // gap: the test stress found, its generator command line and its saved file
};

struct ProblemAnalysis {
  std::string name;
  std::string error;  // set when the problem stopped
  std::vector<MutantResult> mutants;

  long count(Fate fate) const {
    return std::count_if(mutants.begin(), mutants.end(), [fate](const MutantResult& m) { return m.fate == fate; });
  }
  long made() const { return static_cast<long>(mutants.size()); }
  long compiled() const { return made() - count(Fate::notCompiled); }

  // Caught by the tests, of those that something catches; none when nothing does.
  std::optional<double> score() const {
    long caught = count(Fate::caught), found = caught + count(Fate::gap);
    if (found == 0) return std::nullopt;
    return 100.0 * static_cast<double>(caught) / static_cast<double>(found);
  }
};

// `limit` of them, evenly spread over the source; all when `limit` is 0.
std::vector<mutate::Mutant> spread(const std::vector<mutate::Mutant>& all, long limit) {
  size_t wanted = static_cast<size_t>(limit);
  if (limit == 0 || all.size() <= wanted) return all;
  std::vector<mutate::Mutant> chosen;
  for (size_t i = 0; i < wanted; i++) chosen.push_back(all[i * all.size() / wanted]);
  return chosen;
}

// The mutants of one fate, under a title, when there are any.
void list(std::ostream& out, const ProblemAnalysis& analysis, Fate fate, const std::string& title) {
  if (analysis.count(fate) == 0) return;
  out << "  " << title << ": " << analysis.count(fate) << "\n";
  for (const MutantResult& result : analysis.mutants) {
    if (result.fate == fate) out << "    " << result.mutant.describe() << "\n";
  }
}

std::string secondsText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

// A problem's analysis as the report shows it; `seconds`: each survivor's stress time.
void print(std::ostream& out, const ProblemAnalysis& analysis, double seconds) {
  if (isatty(STDERR_FILENO)) std::cerr << "\r\033[K" << std::flush;
  if (!analysis.error.empty()) {
    out << analysis.name << ": STOPPED: " << analysis.error << "\n";
    return;
  }
  out << analysis.name << ": " << analysis.made() << " mutants, " << analysis.compiled() << " compiled ("
      << analysis.count(Fate::notCompiled) << " do not compile)\n";
  out << "  caught by the tests: " << analysis.count(Fate::caught) << "\n";
  std::map<int, long> byTest;
  for (const MutantResult& result : analysis.mutants) {
    if (result.fate == Fate::caught) byTest[result.test]++;
  }
  for (const auto& [test, caught] : byTest) out << "    test " << testName(test) << ": " << caught << "\n";
  out << "  gaps (the tests pass them, stress catches them): " << analysis.count(Fate::gap) << "\n";
  for (const MutantResult& result : analysis.mutants) {
    if (result.fate != Fate::gap) continue;
    out << "    " << result.mutant.describe() << "\n"
        << "      add the test: " << result.command << "  (saved: " << result.testFile << ")\n";
  }
  list(out, analysis, Fate::equivalent,
       "likely equivalent (stress found no difference in " + secondsText(seconds) +
           " s each; mutation analysis cannot always tell an equivalent mutant from one only rare tests catch)");
  list(out, analysis, Fate::notStressTested, "not stress-tested (the problem declares no stress generator)");
  out << "  mutation score: ";
  if (std::optional<double> score = analysis.score()) {
    out << std::fixed << std::setprecision(1) << *score << std::defaultfloat << "% (";
  } else {
    out << "none (";
  }
  long gaps = analysis.count(Fate::gap);
  out << analysis.count(Fate::caught) << " caught by the tests, " << gaps << (gaps == 1 ? " gap" : " gaps") << ")\n";
}

// The analyses as --json writes them.
nlohmann::json json(const std::vector<ProblemAnalysis>& results) {
  nlohmann::json problems = nlohmann::json::array();
  for (const ProblemAnalysis& analysis : results) {
    nlohmann::json entry{{"name", analysis.name}};
    if (!analysis.error.empty()) entry["error"] = analysis.error;
    entry["made"] = analysis.made();
    entry["compiled"] = analysis.compiled();
    entry["not_compiled"] = analysis.count(Fate::notCompiled);
    for (const char* key : {"caught", "gaps", "equivalent", "not_stress_tested"}) {
      entry[key] = nlohmann::json::array();
    }
    for (const MutantResult& result : analysis.mutants) {
      std::string mutant = result.mutant.describe();
      switch (result.fate) {
        case Fate::notCompiled: break;
        case Fate::caught:
          entry["caught"].push_back({{"mutant", mutant}, {"test", testName(result.test)},
                                     {"verdict", verdictName(result.verdict)}});
          break;
        case Fate::gap:
          entry["gaps"].push_back({{"mutant", mutant}, {"command", result.command}, {"test_file", result.testFile}});
          break;
        case Fate::equivalent: entry["equivalent"].push_back(mutant); break;
        case Fate::notStressTested: entry["not_stress_tested"].push_back(mutant); break;
      }
    }
    std::optional<double> score = analysis.score();
    entry["score"] = score ? nlohmann::json(*score) : nlohmann::json(nullptr);
    problems.push_back(entry);
  }
  return {{"problems", problems}};
}

class Analysis {
 public:
  Analysis(const Tool& tool, const MutantsSettings& settings) : tool_(tool), settings_(settings) {
    package_ = openPackage(tool, [&](Package& package) { package.keepOnly(settings.problems); });
    fs::path out = settings_.out;
    checkOutputFolder(out, "--out", toolStamp);
    for (const Problem& problem : package_.problems) checkOutputFolder(out / problem.name, "--out", toolStamp);
    held_ = holdOutputFolder(tool, out);
  }

  int run() {
    makeOutputFolder(settings_.out, toolStamp);
    std::vector<ProblemAnalysis> results;
    for (const Problem& problem : package_.problems) {
      results.push_back(analyse(problem));
      print(std::cout, results.back(), settings_.seconds);
    }
    if (!settings_.json.empty()) writeFile(settings_.json, json(results).dump(2) + "\n");
    bool stopped = std::any_of(results.begin(), results.end(), [](const auto& r) { return !r.error.empty(); });
    return stopped ? 1 : 0;
  }

 private:
  ProblemAnalysis analyse(const Problem& problem) {
    ProblemAnalysis analysis{problem.name, "", {}};
    fs::path scratch = fs::path(tool_.workDir) / "mutants" / problem.name;
    try {
      std::vector<TestFiles> tests = testFiles(problem, makeTests(problem));
      fs::path out = fs::path(settings_.out) / problem.name;
      removeOutputFolder(out, toolStamp);  // no gap of an earlier run stays beside this run's
      makeOutputFolder(out, toolStamp);
      for (const mutate::Mutant& mutant : findMutants(problem)) analysis.mutants.push_back({mutant, "", ""});
      parallelFor(static_cast<int>(analysis.made()), settings_.jobs, [&](int i) {
        build(problem, analysis.mutants[static_cast<size_t>(i)], scratch / std::to_string(i + 1));
      });
      parallelFor(static_cast<int>(analysis.made()), settings_.jobs, [&](int i) {
        judgeOnTests(problem, analysis.mutants[static_cast<size_t>(i)], tests, scratch / std::to_string(i + 1));
      });
      stressSurvivors(problem, analysis, scratch / "stress");
    } catch (const std::exception& error) {
      analysis.error = error.what();
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return analysis;
  }

  // The reference alone judged on the problem's tests, so that every test and
  // its answer exist; returns their folder.
  std::string makeTests(const Problem& problem) const {
    if (problem.reference().source.empty()) {
      throw ProblemStop("the reference " + problem.reference().name + " declares no source");
    }
    std::string tests = tool_.workDir + "/tests";
    Options options{package_.bin, settings_.jobs, tests, tool_.workDir + "/judging", {problem.reference().name},
                    nullptr,      false,          &tool_.cache};
    ProblemResult result = judgeProblems({problem}, options, [](size_t, const ProblemResult&) {}).front();
    if (!result.error.empty()) throw ProblemStop(result.error);
    return tests + "/" + problem.name;
  }

  std::vector<mutate::Mutant> findMutants(const Problem& problem) const {
    progress(problem.name + ": finding mutants");
    std::vector<std::string> arguments = {"-std=c++20", "-I" + problem.dir};
    return spread(mutate::findMutants(problem.reference().source, arguments), settings_.limit);
  }

  // Built as a submission, the program kept by the bytes of the source and
  // the compiler command; one that does not compile is remembered so.
  void build(const Problem& problem, MutantResult& result, const fs::path& folder) const {
    fs::create_directories(folder);
    const std::string& reference = problem.reference().source;
    result.source = (folder / fs::path(reference).filename()).string();
    result.program = (folder / "mutant").string();
    writeFile(result.source, mutate::apply(readFile(reference), result.mutant));
    const Cache& cache = tool_.cache;
    Cache::Key key = cache.key("submission build");
    if (cache.enabled()) {
      key << fileDigest(result.source);
      for (const std::string& word : submissionCompiler()) key << word;
    }
    if (std::optional<std::string> kept = cache.find(key)) {
      if (*kept == "fails") return;
      if (cache.copyOut(*kept, result.program)) {
        fs::permissions(result.program, fs::perms::owner_exec, fs::perm_options::add);
        result.fate = Fate::notStressTested;
        return;
      }
    }
    Launch compile = submissionBuild(result.source, result.program, (folder / "compiler.err").string());
    bool built = execute(compile).exitedCleanly();
    cache.keep(key, built ? cache.keepFile(result.program) : "fails");
    if (built) result.fate = Fate::notStressTested;
  }

  // The made tests with their answers, their digests read once for all mutants.
  std::vector<TestFiles> testFiles(const Problem& problem, const std::string& folder) const {
    std::vector<TestFiles> files;
    for (int test = 0; test < static_cast<int>(problem.tests.size()); test++) {
      std::string input = folder + "/" + testName(test) + ".in", answer = folder + "/" + testName(test) + ".ans";
      files.push_back({input, answer, tool_.cache.fileDigestIfKept(input), "test " + testName(test), "",
                       tool_.cache.fileDigestIfKept(answer)});
    }
    return files;
  }

  // Runs the tests in order up to the first one the mutant fails, each
  // judged as the package run judges a solution.
  void judgeOnTests(const Problem& problem, MutantResult& result, const std::vector<TestFiles>& tests,
                    const fs::path& folder) const {
    if (result.fate == Fate::notCompiled) return;
    Trial trial(problem, solutionLimits(problem, true), tool_.cache);
    for (size_t test = 0; test < tests.size(); test++) {
      TestFiles files = tests[test];
      files.scratch = (folder / testName(static_cast<int>(test))).string();
      Run run = trial.times().atLimit(trial.judge(result.program, files, "", "the mutant " + result.mutant.describe()));
      if (run.verdict != Verdict::OK) {
        result.fate = Fate::caught;
        result.test = static_cast<int>(test);
        result.verdict = run.verdict;
        return;
      }
    }
  }

  // Each mutant that passed every test against the reference on the stress
  // generator's tests, for --seconds each, the rounds on --jobs workers.
  void stressSurvivors(const Problem& problem, ProblemAnalysis& analysis, const fs::path& folder) const {
    if (problem.stress.empty()) return;
    const Solution& reference = problem.reference();
    StressRounds rounds(problem, problem.stress,
                        {reference.name, package_.bin + "/" + reference.name, solutionLimits(problem, false)});
    int gaps = 0;
    for (MutantResult& result : analysis.mutants) {
      if (result.fate != Fate::notStressTested) continue;
      progress(problem.name + ": stress-testing " + result.mutant.describe());
      Contender mutant{"the mutant", result.program, solutionLimits(problem, true)};
      auto stressed = rounds.run(mutant, folder.string(), settings_.jobs, 0, settings_.seconds, false);
      if (!stressed.finding) {
        result.fate = Fate::equivalent;
        continue;
      }
      const Finding& finding = *stressed.finding;
      if (!finding.solutionFailed) {
        throw ProblemStop("stress: " + finding.what + " on `" + rounds.commandLine(finding.round) + "`");
      }
      result.fate = Fate::gap;
      result.command = rounds.commandLine(finding.round);
      result.testFile = saveGap(problem, result, finding, ++gaps);
    }
  }

  // Returns the saved test's path.
  std::string saveGap(const Problem& problem, const MutantResult& result, const Finding& finding, int number) const {
    fs::path folder = fs::absolute(fs::path(settings_.out) / problem.name / ("gap-" + std::to_string(number)));
    fs::create_directories(folder);
    copyFile(fs::path(finding.folder) / "test.in", folder / "test.in");
    copyFile(result.source, folder / "mutant.cpp");
    writeFile(folder / "command.txt", result.command + "\n");
    writeFile(folder / "mutant.txt", result.mutant.describe() + "\n");
    return (folder / "test.in").lexically_normal().string();
  }

  void progress(const std::string& what) const {
    if (isatty(STDERR_FILENO)) std::cerr << "\r\033[K" << what.substr(0, 100) << std::flush;
  }

  const Tool& tool_;
  std::unique_ptr<FolderLock> held_;  // the output folder, for this run alone
  const MutantsSettings& settings_;
  Package package_;
};

}  // namespace

void addMutantsCommand(CLI::App& app, Tool& tool) {
  auto settings = std::make_shared<MutantsSettings>();
  CommandOptions options(
      app, "mutants",
      "Mutation analysis: builds small changes of each reference solution, judges them on the problem's tests, and "
      "stress-tests those the tests miss against the reference. Reports what each test catches, the gaps in the "
      "tests with a generator command line for each, and the mutation score.");
  CLI::App* command = options.command();
  command->add_option("problem", settings->problems, "The problems (default: all)");
  auto* limit = command->add_option("--limit", settings->limit, "At most this many mutants per problem, evenly "
                                                                "spread over the source (default: all)");
  command->add_option("--seconds", settings->seconds, "Stress-test each mutant the tests miss for this long")
      ->capture_default_str();
  options.jobs(settings->jobs, "Programs built and run in parallel");
  options.out(settings->out, "Folder for the gaps found, under <problem>/gap-<n>/");
  options.json(settings->json, "Also write the analysis as JSON to this file");
  options.run([&tool, settings, limit] {
    if (limit->count() > 0) requireAtLeast(settings->limit, 1, "--limit");
    if (!(settings->seconds > 0)) throw UsageError("--seconds must be more than 0");
    tool.exitCode = Analysis(tool, *settings).run();
  });
}

}  // namespace judge
