// The package's main job: for every problem, make its tests, validate them,
// take the reference solution's answers, judge every solution on every test
// and show how each stands against its class.
#include "judge.h"
#include "manifest.h"
#include "process.h"
#include "report.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Set in main before watchSignals starts its thread, so that thread can read it without a lock.
// Both the thread and the end of main remove this folder.
std::string workDir;

// Ctrl-C or a kill: take the running programs and the scratch files along.
void watchSignals(sigset_t signals) {
  std::thread([signals] {
    int received = 0;
    // The wait happens on an ordinary thread, so what follows may take locks, allocate and delete
    // files, none of which a signal handler may do.
    sigwait(&signals, &received);
    judge::killAll();
    std::error_code ignored;
    fs::remove_all(workDir, ignored);
    std::cerr << "\ninterrupted\n";
    // Leaves without static destructors or exit handlers, because main and its workers may still
    // be using those objects. The code is 128 plus the signal, so Ctrl-C (SIGINT, 2) gives 130.
    std::_Exit(128 + received);
  }).detach();
}

std::string makeWorkDir() {
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp writes the real name over the six X's in place, so the string must be writable and is
  // afterwards the folder's path.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/package-judge-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder in " + pattern);
  return pattern;
}

template <class Names>
void keepOnly(std::vector<judge::Problem>& problems, const Names& names) {
  if (names.empty()) return;
  // Every name is checked before anything is erased, so an unknown one throws with the list still
  // whole.
  for (const auto& name : names) {
    if (std::none_of(problems.begin(), problems.end(), [&](const judge::Problem& p) { return p.name == name; }))
      throw std::runtime_error("no problem named " + name);
  }
  std::erase_if(problems, [&](const judge::Problem& p) {
    return std::find(names.begin(), names.end(), p.name) == names.end();
  });
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Judges the package: makes every problem's tests, takes the reference answers, runs every "
               "solution on every test and checks that reference and accepted solutions pass every test and "
               "that every alternative fails at least one."};
  std::string manifest = PACKAGE_MANIFEST;
  std::vector<std::string> problems, solutions;
  unsigned hardware = std::thread::hardware_concurrency();
  // hardware_concurrency returns 0 when the count is not known; one job is used then.
  int jobs = hardware == 0 ? 1 : static_cast<int>(hardware);
  std::string out = "out", json, color = "auto";
  app.add_option("--manifest", manifest, "The build's package manifest")->capture_default_str();
  app.add_option("-p,--problem", problems, "Judge only these problems")->delimiter(',');
  app.add_option("-s,--solution", solutions, "Judge only these solutions (the reference always runs)")->delimiter(',');
  app.add_option("-j,--jobs", jobs, "Programs run in parallel")->capture_default_str()->check(CLI::PositiveNumber);
  app.add_option("-o,--out", out, "Folder for the tests and answers, NN.in and NN.ans per problem")->capture_default_str();
  app.add_option("--json", json, "Also write a JSON report to this file");
  app.add_option("--color", color, "Colour the matrix: auto (on a terminal), always or never")
      ->check(CLI::IsMember({"auto", "always", "never"}))
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  bool painted = color == "always" || (color == "auto" && isatty(STDOUT_FILENO));
  // Progress goes to stderr and the matrix to stdout, so each stream is tested on its own:
  // redirecting the matrix to a file leaves the live progress line on.
  bool live = isatty(STDERR_FILENO);

  sigset_t signals;
  sigemptyset(&signals);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, s);
  // Must come before any thread starts: new threads inherit the mask, and a signal left unblocked
  // in one of them would end the process instead of waiting for sigwait.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  judge::Package package;
  try {
    package = judge::loadPackage(manifest);
    keepOnly(package.problems, problems);
    // Comes last in this block, so a bad manifest or problem name leaves no folder to remove on
    // the early return.
    workDir = makeWorkDir();
  } catch (const std::exception& error) {
    std::cerr << "judge: " << error.what() << "\n";
    return 2;
  }
  watchSignals(signals);

  std::mutex progressMutex;
  judge::Options options{package.bin, jobs, out, workDir, solutions, nullptr};
  auto start = std::chrono::steady_clock::now();
  std::vector<judge::ProblemResult> results;
  bool failed = false;
  try {
    for (const judge::Problem& problem : package.problems) {
      // Set anew for each problem, as it captures that problem by reference. The lock keeps lines
      // whole when calls come from several threads; "\r\033[K" goes back to the line's start and
      // clears it.
      options.progress = [&](const std::string& phase, int done, int total) {
        if (!live) return;
        std::lock_guard<std::mutex> lock(progressMutex);
        std::cerr << "\r\033[K" << problem.name << ": " << phase << " " << done << "/" << total << std::flush;
      };
      if (!live) std::cerr << problem.name << "...\n";
      results.push_back(judge::judgeProblem(problem, options));
      if (live) std::cerr << "\r\033[K" << std::flush;
      judge::printProblem(std::cout, problem, results.back(), painted);
      std::cout << std::flush;
      // A failed problem does not stop the loop; it only makes the final exit code 1.
      failed = failed || !results.back().ok();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    judge::printSummary(std::cout, results, seconds, painted);
    std::cout << "Tests and answers: " << fs::absolute(out).lexically_normal().string() << "\n";
    if (!json.empty()) judge::writeJson(json, results, seconds);
  } catch (const std::exception& error) {
    std::cerr << "\njudge: " << error.what() << "\n";
    // An exception ends the judging of the remaining problems, but control still reaches the
    // removal of the scratch folder below.
    failed = true;
  }
  std::error_code ignored;
  // The error_code form does not throw on a file system error, so a failed removal does not change
  // the exit code.
  fs::remove_all(workDir, ignored);
  return failed ? 1 : 0;
}
