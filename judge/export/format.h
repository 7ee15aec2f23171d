// The package in the problem package format (the version without
// problem_format_version) that judging systems read: per problem a folder
// and a DOMjudge zip of its contents, and problems.yaml for the contest.
//
//   <id>/.timelimit           the package's time limit, for DOMjudge
//        domjudge-problem.ini label, name and time limit, for a zip imported alone
//        problem.yaml          name, uuid, source, license, limits, validation
//        data/sample/NN.in .ans, data/secret/NN.in .ans   in script order
//        submissions/accepted/, wrong_answer/, time_limit_exceeded/, run_time_error/
//        input_validators/validator/, output_validators/checker/
//        problem_statement/problem.en.tex, problem.pdf
//        generators/           the test script, its files and generators
#pragma once

#include "documents/statements.h"
#include "export/time-limit.h"
#include "judging/results.h"
#include "package/manifest.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace judge {

// The format takes problem ids of lowercase letters and digits: the name
// without its hyphens. Throws std::runtime_error for a name that has none.
std::string problemId(const std::string& name);

class FormatWriter {
 public:
  // `ids`: each problem's id, in package order; `tests`: the judged tests,
  // <tests>/<problem>/NN.in and NN.ans; `workDir`: scratch space.
  FormatWriter(const Package& package, std::vector<std::string> ids, std::string tests, std::string workDir);

  // The folder of problem `index` at `dir`, with its judged solutions in the
  // submissions folders of their verdicts.
  void writeProblem(size_t index, const ProblemResult& result, const DerivedLimit& derived, Statements& statements,
                    const std::filesystem::path& dir) const;

  // <staging>/<id>.zip of the folder <staging>/<id>.
  void zip(const std::filesystem::path& staging, size_t index) const;

  // problems.yaml: id, label (A, B, ...) and name of each problem.
  std::string listing(Statements& statements) const;

  // The problem's largest test file with that extension: its number and size.
  std::pair<int, long long> largestFile(const Problem& problem, const std::string& extension) const;

 private:
  std::string problemYaml(const Problem& problem, const DerivedLimit& derived, const std::string& title) const;
  std::string domjudgeIni(const Problem& problem, size_t index, const std::string& title) const;
  long outputLimitMiB(const Problem& problem) const;
  void writeData(const Problem& problem, const std::filesystem::path& data) const;
  void writeValidators(const Problem& problem, const std::filesystem::path& dir) const;
  static std::string assembled(const std::filesystem::path& source, const std::vector<std::filesystem::path>& parts);
  void writeGenerators(const Problem& problem, const std::filesystem::path& dir) const;
  time_t exportTime() const;

  const Package& package_;
  std::vector<std::string> ids_;
  std::filesystem::path tests_;
  std::string workDir_;
};

}  // namespace judge
