// Every problem's validator against its tests: each test of its script (the
// hand-written files and the generators' output; the tests tagged [large] in
// the normal build only) must pass, and each file in the problem's
// tests/invalid/ folder must be refused with exit code 3 and one line on
// standard error that says where the fault is.
#include "package/manifest.h"
#include "run.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using package::readFile;
using package::run;
using package::runProgram;

// The problems that have a validator.
std::vector<std::string> validatedProblems() {
  std::vector<std::string> problems;
  for (const auto& entry : fs::directory_iterator(PACKAGE_SOURCE_DIR)) {
    if (fs::exists(entry.path() / "validator.cpp")) problems.push_back(entry.path().filename());
  }
  std::sort(problems.begin(), problems.end());
  return problems;
}

// A valid test's output: one line "upper|lower NAME BOUND EXTREME" per named
// bound, the extreme on the right side of its bound.
void expectBoundsReached(const std::string& output, const std::string& test) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string side, name, rest;
    long long bound = 0, extreme = 0;
    ASSERT_TRUE(words >> side >> name >> bound >> extreme && !(words >> rest)) << test << ": " << line;
    EXPECT_TRUE(side == "upper" ? extreme <= bound : side == "lower" && extreme >= bound) << test << ": " << line;
  }
}

class Validator : public testing::TestWithParam<std::string> {
 protected:
  std::string validator() const { return GetParam() + "-validator"; }
  fs::path folder() const { return fs::path(PACKAGE_SOURCE_DIR) / GetParam() / "tests"; }
};

TEST_P(Validator, AcceptsEveryTestOfTheScript) {
  judge::Problem problem = judge::loadPackage(PACKAGE_MANIFEST).problem(GetParam());
  ASSERT_EQ(problem.scriptError, "");
  int checked = 0;
  for (const judge::TestSource& source : problem.tests) {
    if (source.large && PACKAGE_SANITIZE) continue;
    std::string test;
    if (!source.file.empty()) {
      test = readFile(source.file);
    } else {
      auto args = std::vector<std::string>(source.generator.begin() + 1, source.generator.end());
      auto generated = run(source.generator[0], "", {.args = args});
      ASSERT_TRUE(generated.exitedCleanly()) << source.text << ": " << generated.err;
      test = generated.out;
    }
    auto result = runProgram(validator(), test);
    EXPECT_EQ(result.exitCode, 0) << source.text << ": " << result.err;
    EXPECT_EQ(result.err, "") << source.text;
    expectBoundsReached(result.out, source.text);
    checked++;
  }
  EXPECT_GT(checked, 0);
}

TEST_P(Validator, RefusesEveryInvalidTestSayingWhere) {
  fs::path invalid = folder() / "invalid";
  ASSERT_TRUE(fs::is_directory(invalid)) << "no invalid tests in " << invalid;
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(invalid)) {
    auto result = runProgram(validator(), readFile(entry.path()));
    std::string name = entry.path().filename();
    EXPECT_EQ(result.exitCode, 3) << name << " was not refused";
    EXPECT_EQ(result.out, "") << name;
    EXPECT_TRUE(result.err.starts_with("FAIL line ")) << name << ": " << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << name << ": " << result.err;
    checked++;
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Problems, Validator, testing::ValuesIn(validatedProblems()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           std::erase(name, '-');
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Validator);

}  // namespace
