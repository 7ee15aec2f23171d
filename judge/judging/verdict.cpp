// Verdicts: from a run's limits, from its output (by tokens or by the
// checker), and as judges with shorter limits hold a run.
#include "judging/verdict.h"
#include "files/files.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string_view>
#include <vector>

namespace judge {

const Limits toolLimits{60, 2048, 1LL << 30};

Limits solutionLimits(const Problem& problem, bool stackAsMemory) {
  return {problem.timeLimit, problem.memoryLimit, Limits{}.outputBytes, stackAsMemory ? problem.memoryLimit : 0};
}

namespace {

// The next whitespace-separated token of `text` from `at` on ("" at the end).
std::string_view nextToken(std::string_view text, size_t& at) {
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };  // isspace in the C locale
  while (at < text.size() && space(text[at])) at++;
  size_t start = at;
  while (at < text.size() && !space(text[at])) at++;
  return text.substr(start, at - start);
}

// A token in a message: at most 100 bytes of it, any bytes made printable.
std::string quoted(std::string_view token) { return printable(token, 100); }

// The default check: the output's whitespace-separated tokens equal the
// answer's. Token by token, as outputs may hold millions of them.
Run compareTokens(const std::string& output, const std::string& answer) {
  std::string got = readFile(output), expected = readFile(answer);
  size_t gotAt = 0, expectedAt = 0;
  for (size_t i = 1;; i++) {
    std::string_view mine = nextToken(got, gotAt), theirs = nextToken(expected, expectedAt);
    if (mine.empty() && theirs.empty()) return {};
    if (mine == theirs) continue;
    std::string token = "token " + std::to_string(i) + ": ";
    if (mine.empty()) return {Verdict::WA, 0, 0, token + "output ends, expected " + quoted(theirs)};
    if (theirs.empty()) return {Verdict::WA, 0, 0, token + "extra " + quoted(mine)};
    return {Verdict::WA, 0, 0, token + quoted(mine) + " instead of " + quoted(theirs)};
  }
}

}  // namespace

std::string verdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::OK: return "OK";
    case Verdict::WA: return "WA";
    case Verdict::TL: return "TL";
    case Verdict::ML: return "ML";
    case Verdict::RE: return "RE";
  }
  return "";
}

std::optional<Verdict> verdictNamed(const std::string& name) {
  for (Verdict verdict : {Verdict::OK, Verdict::WA, Verdict::TL, Verdict::ML, Verdict::RE}) {
    if (verdictName(verdict) == name) return verdict;
  }
  return std::nullopt;
}

// Memory comes first: a run over the memory limit is ML even when it was
// also stopped for time, as it usually is once it starts swapping.
Run limitsVerdict(const Outcome& outcome, const Limits& limits, const std::string& errors) {
  Run run{Verdict::OK, outcome.cpuSeconds, outcome.peakKiB, ""};
  if (outcome.memoryKill || outcome.peakKiB > limits.memoryMiB * 1024) {
    run.verdict = Verdict::ML;
    run.reason = "peak memory over the limit";
  } else if (outcome.wallTimeout || outcome.cpuKill || outcome.cpuSeconds > limits.seconds ||
             outcome.signal == SIGXCPU) {
    // SIGXCPU is the kernel's CPU limit, set behind the judge's own watch:
    // a CPU stop whichever counter saw it first.
    run.verdict = Verdict::TL;
    run.reason = outcome.wallTimeout ? "wall-clock limit" : "CPU time over the limit";
  } else if (outcome.processKill) {
    run.verdict = Verdict::RE;
    run.reason = "over the process limit";
  } else if (outcome.signal == SIGXFSZ) {
    run.verdict = Verdict::RE;
    run.reason = "output limit exceeded";
  } else if (!outcome.exitedCleanly()) {
    bool outOfMemory = readFile(errors).find("bad_alloc") != std::string::npos;
    run.verdict = outOfMemory ? Verdict::ML : Verdict::RE;
    run.reason = describe(outcome);
  }
  return run;
}

Verdict verdictAt(const Run& run, double seconds) {
  return run.seconds > seconds ? Verdict::TL : run.verdict;
}

Run TimeLimits::atLimit(const Run& run) const {
  Run held = run;
  held.verdict = verdictAt(run, limit);
  if (held.verdict != run.verdict) held.reason = "CPU time over the limit";
  return held;
}

bool TimeLimits::near(const Run& run) const { return verdictAt(run, half) != verdictAt(run, twice); }

Run checkOutput(const Problem& problem, const std::string& input, const std::string& output,
                const std::string& answer, const std::string& scratch) {
  if (problem.checker.empty()) return compareTokens(output, answer);
  // The checker sees its three files and nothing else of the judge's.
  std::vector<std::string> files;
  for (const std::string& file : {input, output, answer}) files.push_back(std::filesystem::absolute(file).string());
  Outcome outcome = execute({{problem.checker, files[0], files[1], files[2]}, "", "", scratch, toolLimits, files});
  std::string reason = firstLine(scratch);
  std::filesystem::remove(scratch);
  if (outcome.exitedCleanly()) return {};
  if (outcome.exitCode == 1) return {Verdict::WA, 0, 0, reason};
  throw CheckerFailure(describe(outcome) + ": " + reason);
}

}  // namespace judge
