// Every problem's checker on outputs no solution should print: bytes that
// are not text, a NUL, one enormous token. Each is a wrong answer whose
// message names output token 1 and quotes at most the start of it, so that
// the judge's report stays short; the reference's answer with CRLF line
// ends is still accepted.
#include "package/manifest.h"
#include "run.h"

#include <string>
#include <vector>

namespace {

struct Checked {
  std::string problem, checker, input, answer;
};

// Each problem with a checker, its first sample and the reference's answer to it.
std::vector<Checked> checkedProblems() {
  judge::Package package = judge::loadPackage(PACKAGE_MANIFEST);
  std::vector<Checked> checked;
  for (const judge::Problem& problem : package.problems) {
    if (problem.checker.empty()) continue;
    for (const judge::TestSource& test : problem.tests) {
      if (!test.sample || test.file.empty()) continue;
      std::string input = package::readFile(test.file);
      package::RunResult answer = package::run(package.bin + "/" + problem.reference().name, input);
      EXPECT_TRUE(answer.exitedCleanly()) << problem.name;
      checked.push_back({problem.name, problem.checker, input, answer.out});
      break;
    }
  }
  return checked;
}

std::string crlf(const std::string& text) {
  std::string result;
  for (char c : text) result += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return result;
}

TEST(Checkers, RefuseWhatIsNotAnAnswerWithAShortMessage) {
  std::vector<Checked> checked = checkedProblems();
  ASSERT_FALSE(checked.empty());
  const std::string huge(100 << 20, '7');  // one 100 MB token
  const std::vector<std::pair<std::string, std::string>> outputs{
      {"bytes that are not text", "\xff\xfe\n"},
      {"a NUL", std::string("\0\n", 2)},
      {"a 100 MB token", huge + "\n"},
  };
  package::Scratch scratch;
  for (const Checked& problem : checked) {
    for (const auto& [what, output] : outputs) {
      SCOPED_TRACE(problem.problem + ", " + what);
      std::string input = scratch.write("input", problem.input), answer = scratch.write("answer", problem.answer);
      std::string printed = scratch.write("output", output);
      package::RunResult result = package::run(problem.checker, "", {.args = {input, printed, answer}});
      EXPECT_EQ(result.exitCode, 1) << result.err;
      EXPECT_NE(result.err.find("output token 1: "), std::string::npos) << package::visible(result.err.substr(0, 300));
      EXPECT_LT(result.err.size(), 400u) << package::visible(result.err.substr(0, 300));
    }
    std::string input = scratch.write("input", problem.input), answer = scratch.write("answer", problem.answer);
    std::string printed = scratch.write("output", crlf(problem.answer));
    package::RunResult result = package::run(problem.checker, "", {.args = {input, printed, answer}});
    EXPECT_EQ(result.exitCode, 0) << problem.problem << ": " << result.err;
  }
}

}  // namespace
