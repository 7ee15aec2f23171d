// `stress`: runs a generator with a fresh seed word each round, then the
// reference and the solution, and judges the solution's output like the
// package run does. Stops at the first disagreement, saves the test and both
// outputs and prints the generator command line that makes the test again.
#include "commands/command.h"
#include "judging/stress.h"

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <unistd.h>

namespace judge {

namespace fs = std::filesystem;

namespace {

// In count and seconds 0 means not given; the command's callback settles the default before a
// Stress is built.
struct StressSettings {
  std::string problem, solution, generator, out = "out/stress";
  long count = 0;
  double seconds = 0;
  int jobs = 1;
  bool wide = false;
};

// One stress session: the constructor checks the whole request and takes the output folder, and
// run() then does the rounds. An object that exists is therefore ready to run.
class Stress {
 public:
  Stress(const Tool& tool, const StressSettings& settings) : tool_(tool), settings_(settings) {
    // The problem is copied out during the selection, so an unknown name is reported as a
    // UsageError. The steps below all read problem_ or package_, so this must stay first.
    package_ = openPackage(tool, [&](Package& package) { problem_ = package.problem(settings.problem); });
    if (!problem_.scriptError.empty()) throw UsageError(problem_.scriptError);
    solution_ = findSolution();
    checkOutputFolder(settings_.out, "--out", toolStamp);
    // The reference is fixed here for all rounds, while the solution under test is handed over in
    // run().
    rounds_.emplace(problem_, generatorCommand(), contender(problem_.reference().name));
    held_ = holdOutputFolder(tool, settings_.out);  // once the command line holds: a refused one writes nothing
  }

  // Returns the exit code: 1 when a disagreement was found and saved, 0 when the rounds ended
  // without one.
  int run() {
    auto result = rounds_->run(contender(solution_), tool_.workDir, settings_.jobs, settings_.count,
                               settings_.seconds, isatty(STDERR_FILENO));
    if (result.finding) {
      report(*result.finding);
      return 1;
    }
    // No single round is meant here, so the command line is asked for without a round number;
    // report() passes the number of the round that failed.
    std::cout << solution_ << " agrees with " << problem_.reference().name << " on " << result.rounds
              << " tests of `" << rounds_->commandLine(std::nullopt) << "` (" << std::fixed << std::setprecision(1)
              << result.seconds << " s)\n";
    return 0;
  }

  // A solution of the package, as the package run runs it.
  Contender contender(const std::string& name) const {
    // The reference and the tested solution both go through here, so both run under limits drawn
    // from the same problem.
    return {name, package_.bin + "/" + name, solutionLimits(problem_, false)};
  }

  // Names passed over are collected on the way, so that a failed search can offer the near ones in
  // its message.
  std::string findSolution() const {
    std::vector<std::string> known;
    for (const Solution& solution : problem_.solutions) {
      if (solution.name == settings_.solution) return solution.name;
      known.push_back(solution.name);
    }
    throw UsageError("problem " + problem_.name + " has no solution named " + settings_.solution + " (" +
                     namesToOffer(settings_.solution, known) + ")");
  }

  // The generator and its arguments, the program resolved in the bin folder.
  std::vector<std::string> generatorCommand() const {
    // The wide generator comes first, then a --generator given by the user, then the problem's own
    // stress settings. The command line does not allow the first two together.
    if (settings_.wide) {
      if (problem_.wide.empty()) throw UsageError("problem " + problem_.name + " declares no WIDE generator");
      return problem_.wide;
    }
    if (settings_.generator.empty()) {
      if (problem_.stress.empty()) throw UsageError("problem " + problem_.name + " declares no stress settings: give --generator");
      return problem_.stress;
    }
    std::vector<std::string> command = words(settings_.generator);
    const auto& known = package_.generators;
    // The empty check must come first: a --generator of nothing but spaces may yield no words, and
    // command[0] would then not exist.
    if (command.empty() || std::find(known.begin(), known.end(), command[0]) == known.end()) {
      throw UsageError("--generator must start with a generator of the package (known: " + joinNames(known) + ")");
    }
    // Only the typed command gets the bin folder here: "gen 5 10" becomes <bin>/gen, 5, 10. The
    // problem's declared commands are returned as they stand.
    command[0] = package_.bin + "/" + command[0];
    return command;
  }

  // The output folder is made only now, so a session that finds nothing does not create it.
  void report(const Finding& finding) const {
    makeOutputFolder(settings_.out, toolStamp);
    // One folder per problem and solution, such as out/stress/sum/slow, so findings for different
    // pairs stay apart, while a later one for the same pair goes to the same place.
    fs::path folder = fs::path(settings_.out) / problem_.name / solution_;
    fs::create_directories(folder);
    std::vector<std::string> saved = {"test.in", "answer.ans"};
    // The solution's output is saved only when the solution is what failed; for other findings the
    // test and the answer are enough.
    if (finding.solutionFailed) saved.push_back("output.out");
    std::string list;
    for (const auto& name : saved) {
      fs::path from = fs::path(finding.folder) / name;
      // A round may have stopped before it wrote each file; one that is absent is skipped, and the
      // list printed below names just what was copied.
      if (!fs::exists(from)) continue;
      copyFile(from, folder / name);
      list += (list.empty() ? "" : ", ") + (folder / name).string();
    }
    // Rounds count from 0 but are shown from 1: round 0 prints as test 1. The command line takes
    // the raw number, since it has to make that very test again.
    std::cout << "test " << finding.round + 1 << ": " << finding.what << "\n"
              << "made by: " << rounds_->commandLine(finding.round) << "\n"
              << "saved: " << list << "\n";
  }

  // This and settings_ are references, so both objects must outlive the session.
  const Tool& tool_;
  // Members are destroyed in reverse order, so the lock, declared above the rounds, is let go
  // after them.
  std::unique_ptr<FolderLock> held_;  // the output folder, for this run alone
  const StressSettings& settings_;
  Package package_;
  Problem problem_;
  std::string solution_;
  // Optional because it can be built only once the package, the problem and the generator are
  // known, in the constructor's body.
  std::optional<StressRounds> rounds_;
};

}  // namespace

void addStressCommand(CLI::App& app, Tool& tool) {
  auto settings = std::make_shared<StressSettings>();
  CommandOptions options(
      app, "stress",
      "Runs a generator with a fresh seed word each round, then the reference and SOLUTION, and stops at the first "
      "test where SOLUTION's output is not accepted; saves that test and both outputs and prints the generator "
      "command line that makes it again. Exit code 1 when a test was found, 0 when none was.");
  CLI::App* stress = options.command();
  stress->add_option("problem", settings->problem, "The problem")->required();
  stress->add_option("solution", settings->solution, "The solution to test against the reference")->required();
  stress->add_option("-g,--generator", settings->generator,
                     "Generator command line, without the seed word (default: the problem's small-test settings)");
  auto* wide = stress->add_flag("-w,--wide", settings->wide,
                                 "Draw the tests from everything the validator admits (the problem's WIDE generator)");
  // The lookup is by name, so --generator must have been added before this line.
  wide->excludes(stress->get_option("--generator"));
  auto* count = stress->add_option("-n,--count", settings->count, "Rounds to run (default 1000)");
  auto* seconds = stress->add_option("--seconds", settings->seconds, "Run for this many seconds instead");
  // Rounds are bounded by number or by time, not both; the parser refuses the pair.
  count->excludes(seconds);
  options.jobs(settings->jobs, "Rounds run in parallel");
  options.out(settings->out, "Folder for the test found, under <problem>/<solution>/");
  options.run([&tool, settings, count, seconds] {
    // Checked only when given, because the untouched default of 0 would fail the rule.
    if (count->count() > 0) requireAtLeast(settings->count, 1, "--count");
    if (seconds->count() > 0 && !(settings->seconds > 0)) throw UsageError("--seconds must be more than 0");
    // The default applies only when neither bound was given: --seconds 30 leaves count at 0, so
    // the time alone ends the run.
    if (settings->count == 0 && settings->seconds == 0) settings->count = 1000;
    // The session is a temporary, so the output folder is released as soon as this statement ends.
    tool.exitCode = Stress(tool, *settings).run();
  });
}

}  // namespace judge
