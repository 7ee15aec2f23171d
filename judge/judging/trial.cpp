// One run of a program on a test, judged: taken from the cache or run at
// twice the limit, its output checked, the results kept.
#include "judging/trial.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace judge {

namespace fs = std::filesystem;

namespace {

std::string limitsKey(const Limits& limits) {
  std::ostringstream text;
  text << limits.seconds << " " << limits.memoryMiB << " " << limits.outputBytes << " " << limits.stackMiB << " "
       << limits.processes;
  return text.str();
}

std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Removes a file that may or may not be there.
void removeFile(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

}  // namespace

Trial::Trial(const Problem& problem, const Limits& limits, const Cache& cache)
    : problem_(problem), times_(limits.seconds), runLimits_(limits), cache_(cache) {
  runLimits_.seconds = times_.twice;
}

Run Trial::answer(const std::string& program, TestFiles& test) { return run(program, test, true, "", ""); }

Run Trial::judge(const std::string& program, const TestFiles& test, const std::string& output,
                 const std::string& name) {
  TestFiles judged = test;  // only an answer changes its test
  return run(program, judged, false, output, name);
}

Run Trial::run(const std::string& program, TestFiles& test, bool answers, const std::string& output,
               const std::string& name) {
  std::string file = fs::path(program).filename().string();
  Attempt attempt{program, name.empty() ? file : name, test.scratch + "." + file, answers, output,
                  cache_.key("run")};
  if (cache_.enabled()) attempt.key << programKey(program) << test.inputDigest << limitsKey(runLimits_);
  Run run = [&] {
    if (std::optional<Run> kept = fromCache(attempt, test)) return *kept;
    return runAnew(attempt, test);
  }();
  if (!attempt.output.empty() && !fails(run)) removeFile(attempt.output);
  return run;
}

bool Trial::fails(const Run& run) const { return times_.atLimit(run).verdict != Verdict::OK; }

// The run, where the same program ran on the same test with the same limits
// before; then only the check may be new, on the output kept with it. The
// reference's output must come out of the cache whole, too, as the test's
// answer, and so must the output of a failing run the caller keeps.
std::optional<Run> Trial::fromCache(const Attempt& attempt, TestFiles& test) const {
  std::optional<KeptRun> kept = findRun(attempt.key);
  if (!kept) return std::nullopt;
  if (attempt.answers && !cache_.copyOut(kept->output, test.answer)) return std::nullopt;
  if (attempt.answers) test.answerDigest = kept->output;
  std::optional<Run> judged =
      kept->run.verdict != Verdict::OK ? kept->run : findCheck(kept->run, test, kept->output);
  if (judged) {
    bool keeps = !attempt.output.empty() && !kept->output.empty() && fails(*judged);
    if (keeps && !cache_.copyOut(kept->output, attempt.output)) return std::nullopt;
    return judged;
  }
  // Only the check is new: the output comes from the cache (the
  // reference's is at hand as the answer).
  if (attempt.answers) return check(kept->run, test.answer, kept->output, test, attempt);
  if (!attempt.output.empty()) {
    if (!cache_.copyOut(kept->output, attempt.output)) return std::nullopt;
    return check(kept->run, attempt.output, kept->output, test, attempt);
  }
  // Beside the run's own output file, which is written to, as the copy
  // may be a link into the cache.
  std::string copy = attempt.stem + ".kept";
  if (!cache_.copyOut(kept->output, copy)) return std::nullopt;
  std::optional<Run> checked;
  try {
    checked = check(kept->run, copy, kept->output, test, attempt);
  } catch (...) {
    removeFile(copy);
    throw;
  }
  removeFile(copy);
  return checked;
}

// The program run at twice the limit, its output checked, and both kept.
Run Trial::runAnew(const Attempt& attempt, TestFiles& test) {
  Launch launch{{attempt.program}, test.input, attempt.output.empty() ? attempt.stem + ".out" : attempt.output,
                attempt.stem + ".err", runLimits_};
  Outcome outcome = execute(launch);
  // Where the wall clock cannot leave out the time a run waited for a CPU,
  // its stop of a run that had not used up its CPU time may be the busy
  // machine's doing, not the program's: the run is made once more.
  if (outcome.wallTimeout && outcome.cpuSeconds < runLimits_.seconds && !wallClockSparesWaiting()) {
    repeated_++;
    outcome = execute(launch);
  }
  Run run = limitsVerdict(outcome, runLimits_, launch.errors);
  // A run that went through keeps its whole output, to be checked; one that
  // did not, the start of it, to be shown.
  std::error_code none;
  if (run.verdict != Verdict::OK && fs::file_size(launch.output, none) > keptOutputBytes)
    fs::resize_file(launch.output, keptOutputBytes);
  std::string outputDigest = fs::exists(launch.output) ? cache_.keepFile(launch.output) : "";
  if (attempt.answers && fs::exists(launch.output)) {
    removeFile(test.answer);  // never written through: it may be a link into the cache
    copyFile(launch.output, test.answer);
    test.answerDigest = outputDigest;
  }
  // Only what the program decided is kept: a sandbox that failed, or a
  // stop by the wall clock, may be the machine's doing, and is run again.
  if (!outcome.startFailed && !outcome.wallTimeout) keepRun(attempt.key, run, outputDigest);
  if (run.verdict == Verdict::OK) {
    std::optional<Run> checked = findCheck(run, test, outputDigest);
    run = checked ? *checked : check(run, launch.output, outputDigest, test, attempt);
  }
  if (attempt.output.empty()) removeFile(launch.output);
  removeFile(launch.errors);
  return run;
}

std::optional<Trial::KeptRun> Trial::findRun(const Cache::Key& key) const {
  std::optional<std::string> record = cache_.find(key);
  if (!record) return std::nullopt;
  std::istringstream lines(*record);
  std::string verdict, seconds, peak;
  KeptRun kept;
  std::getline(lines, verdict);
  std::getline(lines, seconds);
  std::getline(lines, peak);
  std::getline(lines, kept.run.reason);
  std::getline(lines, kept.output);
  std::optional<Verdict> known = verdictNamed(verdict);
  if (!lines || !known || (*known == Verdict::OK && kept.output.size() != 64)) return std::nullopt;
  kept.run.verdict = *known;
  kept.run.seconds = std::atof(seconds.c_str());
  kept.run.peakKiB = std::atol(peak.c_str());
  kept.run.cached = true;
  return kept;
}

void Trial::keepRun(const Cache::Key& key, const Run& run, const std::string& output) const {
  std::ostringstream record;
  record << verdictName(run.verdict) << "\n"
         << run.seconds << "\n"
         << run.peakKiB << "\n"
         << oneLine(run.reason) << "\n"
         << output << "\n";
  cache_.keep(key, record.str());
}

Cache::Key Trial::checkKey(const TestFiles& test, const std::string& output) const {
  Cache::Key key = cache_.key("check");
  if (cache_.enabled()) {
    key << (problem_.checker.empty() ? "tokens" : programKey(problem_.checker)) << test.inputDigest << output
        << test.answerDigest;
  }
  return key;
}

std::optional<Run> Trial::findCheck(Run run, const TestFiles& test, const std::string& output) const {
  std::optional<std::string> record = cache_.find(checkKey(test, output));
  if (!record) return std::nullopt;
  size_t end = record->find('\n');
  std::optional<Verdict> verdict = verdictNamed(record->substr(0, end));
  if (!verdict || end == std::string::npos) return std::nullopt;
  run.verdict = *verdict;
  run.reason = record->substr(end + 1);
  return run;
}

// Judges the output of a run that went through within its limits.
Run Trial::check(Run run, const std::string& output, const std::string& outputDigest, const TestFiles& test,
                 const Attempt& attempt) const {
  try {
    Run verdict = checkOutput(problem_, test.input, output, test.answer, attempt.stem + ".checker");
    run.verdict = verdict.verdict;
    run.reason = verdict.reason;
    cache_.keep(checkKey(test, outputDigest), verdictName(run.verdict) + "\n" + oneLine(run.reason));
    return run;
  } catch (const CheckerFailure& failure) {
    throw ProblemStop("the checker failed on " + test.where + " for " + attempt.name + ": " + failure.what());
  }
}

}  // namespace judge
