// Every problem's validator against its tests: each test of its script (the
// hand-written files and the generators' output) must pass, and each file in
// the problem's tests/invalid/ folder must be refused with exit code 3 and one
// line on standard error that says where the fault is.
#include "run.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using package::readFile;
using package::run;
using package::runProgram;

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

// The problems that have a validator.
std::vector<std::string> validatedProblems() {
  std::vector<std::string> problems;
  for (const auto& entry : fs::directory_iterator(PACKAGE_SOURCE_DIR)) {
    if (fs::exists(entry.path() / "validator.cpp")) problems.push_back(entry.path().filename());
  }
  std::sort(problems.begin(), problems.end());
  return problems;
}

class Validator : public testing::TestWithParam<std::string> {
 protected:
  std::string validator() const { return GetParam() + "-validator"; }
  fs::path folder() const { return fs::path(PACKAGE_SOURCE_DIR) / GetParam() / "tests"; }
};

TEST_P(Validator, AcceptsEveryTestOfTheScript) {
  std::ifstream script(folder() / "script.txt");
  ASSERT_TRUE(script) << "no test script";
  std::string line;
  int checked = 0;
  while (std::getline(script, line)) {
    auto parts = words(line);
    if (parts.empty() || parts[0][0] == '#') continue;
    std::string test;
    if (parts.size() == 1 && !parts[0].starts_with("testgen-")) {
      test = readFile(folder() / parts[0]);
    } else {
      auto generated = runProgram(parts[0], "", {.args = std::vector<std::string>(parts.begin() + 1, parts.end())});
      ASSERT_TRUE(generated.exitedCleanly()) << line << ": " << generated.err;
      test = generated.out;
    }
    auto result = runProgram(validator(), test);
    EXPECT_EQ(result.exitCode, 0) << line << ": " << result.err;
    EXPECT_EQ(result.err, "") << line;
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
