// The judge on small packages made of misbehaving programs: every run gets
// its verdict, expectations decide the exit code, a broken generator,
// validator, checker or reference stops its problem, and nothing is left
// behind: no process, no scratch file.
#include "run.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using package::readFile;
using nlohmann::json;

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A package in a scratch folder whose programs are links to the misbehave
// program, named after their behaviour.
class JudgePackage : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/judge-test-XXXXXX";
    root_ = mkdtemp(pattern);
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "problem" / "tests");
    fs::create_directories(root_ / "scratch");
    writeFile(root_ / "problem" / "tests" / "one.txt", "1 2 3\n");
    script({"one.txt", "generate 4 5"});
  }

  void TearDown() override { fs::remove_all(root_); }

  void script(const std::vector<std::string>& lines) {
    std::string text = "# tests, in order\n";
    for (const auto& line : lines) text += line + "\n";
    writeFile(root_ / "problem" / "tests" / "script.txt", text);
  }

  // Declares the problem: solutions as (name, class); the programs get linked.
  void declare(const std::vector<std::pair<std::string, std::string>>& solutions, json extra = json::object()) {
    json problem{{"name", "problem"},
                 {"dir", (root_ / "problem").string()},
                 {"script", (root_ / "problem" / "tests" / "script.txt").string()},
                 {"time_limit", 1},
                 {"memory_limit", 256},
                 {"solutions", json::array()}};
    for (const auto& [name, kind] : solutions) {
      problem["solutions"].push_back({{"name", name}, {"class", kind}});
      link(name);
    }
    for (const auto& [key, value] : extra.items()) {
      problem[key] = value;
      link(value.get<std::string>());
    }
    link("generate");
    link("refuse");
    json manifest{{"bin", (root_ / "bin").string()}, {"generators", {"generate", "refuse"}}, {"problems", {problem}}};
    writeFile(root_ / "package.json", manifest.dump());
  }

  void link(const std::string& name) {
    fs::path target = root_ / "bin" / name;
    if (!fs::exists(target)) fs::create_symlink(std::string(PACKAGE_TEST_BIN_DIR) + "/misbehave", target);
  }

  // Runs the judge with its scratch space in our folder; returns its result
  // and reads its JSON report.
  package::RunResult judge(std::vector<std::string> args = {}) {
    std::vector<std::string> all = {"--manifest", (root_ / "package.json").string(), "--out",
                                    (root_ / "out").string(), "--json", (root_ / "report.json").string()};
    all.insert(all.end(), args.begin(), args.end());
    setenv("TMPDIR", (root_ / "scratch").c_str(), 1);
    auto result = package::run(PACKAGE_JUDGE, "", {.args = all, .timeout = std::chrono::seconds(120)});
    unsetenv("TMPDIR");
    if (fs::exists(root_ / "report.json")) report_ = json::parse(readFile(root_ / "report.json"));
    return result;
  }

  const json& solution(const std::string& name) const {
    for (const auto& entry : report_["problems"][0]["solutions"])
      if (entry["name"] == name) return entry;
    throw std::runtime_error("no solution " + name + " in the report");
  }

  std::vector<std::string> verdicts(const std::string& name) const {
    std::vector<std::string> result;
    for (const auto& run : solution(name)["runs"]) result.push_back(run["verdict"]);
    return result;
  }

  std::string error() const { return report_["problems"][0].value("error", ""); }

  // Programs still running from our bin folder.
  int leftovers() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::ifstream cmdline(entry.path() / "cmdline");
      std::string command;
      if (cmdline && std::getline(cmdline, command, '\0') && command.starts_with((root_ / "bin").string())) count++;
    }
    return count;
  }

  fs::path root_;
  json report_;
};

TEST_F(JudgePackage, GivesEveryMisbehaviourItsVerdict) {
  declare({{"echo", "reference"},      {"echo-again", "accepted"}, {"fork-sleep", "accepted"},
           {"wrong", "alternative"},   {"crash", "alternative"},   {"exit-nonzero", "alternative"},
           {"early-exit", "alternative"}, {"spin", "alternative"}, {"sleep", "alternative"},
           {"flood", "alternative"},   {"hog", "alternative"}});
  fs::create_directories(root_ / "out" / "problem");
  writeFile(root_ / "out" / "problem" / "03.in", "a test of an earlier run\n");
  auto result = judge();
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;

  using V = std::vector<std::string>;
  EXPECT_EQ(verdicts("echo"), (V{"OK", "OK"}));
  EXPECT_EQ(verdicts("echo-again"), (V{"OK", "OK"}));
  EXPECT_EQ(verdicts("fork-sleep"), (V{"OK", "OK"}));
  EXPECT_EQ(verdicts("wrong"), (V{"WA", "WA"}));
  EXPECT_EQ(verdicts("crash"), (V{"RE", "RE"}));
  EXPECT_EQ(verdicts("exit-nonzero"), (V{"RE", "RE"}));
  EXPECT_EQ(verdicts("early-exit"), (V{"WA", "WA"}));
  EXPECT_EQ(verdicts("spin"), (V{"TL", "TL"}));
  EXPECT_EQ(verdicts("sleep"), (V{"TL", "TL"}));
  EXPECT_EQ(verdicts("flood"), (V{"RE", "RE"}));
  EXPECT_EQ(solution("flood")["runs"][0]["reason"], "output limit exceeded");
  EXPECT_EQ(verdicts("hog"), (V{"ML", "ML"}));
  EXPECT_GT(solution("hog")["runs"][0]["memory_kib"], 256 * 1024);

  // The tests and the reference's answers are there to upload; nothing else is.
  EXPECT_FALSE(fs::exists(root_ / "out" / "problem" / "03.in"));
  EXPECT_EQ(readFile(root_ / "out" / "problem" / "01.in"), "1 2 3\n");
  EXPECT_EQ(readFile(root_ / "out" / "problem" / "02.in"), "4\n5\n");
  EXPECT_EQ(readFile(root_ / "out" / "problem" / "02.ans"), "4\n5\n");
  EXPECT_TRUE(fs::is_empty(root_ / "scratch"));
  EXPECT_EQ(leftovers(), 0);
  EXPECT_NE(result.out.find("All expectations met"), std::string::npos) << result.out;
}

TEST_F(JudgePackage, FailsWhenAnExpectationIsNotMet) {
  declare({{"echo", "reference"}, {"wrong", "accepted"}, {"echo-again", "alternative"}});
  auto result = judge();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_FALSE(solution("wrong")["expectation_met"]);
  EXPECT_EQ(solution("wrong")["summary"], "FAILS 01 02");
  EXPECT_FALSE(solution("echo-again")["expectation_met"]);
  EXPECT_NE(result.out.find("NOT CAUGHT"), std::string::npos) << result.out;
  EXPECT_FALSE(report_["ok"]);
}

TEST_F(JudgePackage, ChecksOnlyTheChosenSolutions) {
  declare({{"echo", "reference"}, {"wrong", "accepted"}, {"echo-again", "accepted"}});
  auto result = judge({"--solution", "echo-again", "-j", "1"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(report_["problems"][0]["solutions"].size(), 2u);
}

TEST_F(JudgePackage, RefusesUnknownProblem) {
  declare({{"echo", "reference"}});
  auto result = judge({"--problem", "nonesuch"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("no problem named nonesuch"), std::string::npos) << result.err;
}

// Anything that makes the answers untrustworthy stops the problem with a
// message, instead of judging against them.
TEST_F(JudgePackage, StopsProblemOnBrokenTestsOrAnswers) {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    std::string reference;
    json extra;
    std::string message;
  };
  const Case cases[] = {
      {"reference crashes", {"one.txt"}, "crash", {}, "the reference crash failed on test 01 (one.txt): RE"},
      {"generator fails", {"one.txt", "refuse 1"}, "echo", {}, "test 02 (refuse 1): the generator failed: exit code 3"},
      {"validator refuses", {"one.txt"}, "echo", {{"validator", "refuse"}}, "test 01 (one.txt): the validator refused it: FAIL refused on purpose"},
      {"checker fails", {"one.txt"}, "echo", {{"checker", "refuse"}}, "the checker failed on test 01"},
      {"missing test file", {"absent.txt"}, "echo", {}, "test 01 (absent.txt): no such test file"},
      {"script line of neither kind", {"two words"}, "echo", {}, "neither a test file in this folder nor a generator"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script(c.script);
    declare({{c.reference, "reference"}, {"echo-again", "accepted"}}, c.extra);
    auto result = judge();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(error().find(c.message), std::string::npos) << error();
    EXPECT_NE(result.out.find("STOPPED"), std::string::npos) << result.out;
    EXPECT_TRUE(fs::is_empty(root_ / "scratch"));
    fs::remove_all(root_ / "bin");
    fs::create_directories(root_ / "bin");
  }
}

TEST_F(JudgePackage, CheckerDecidesWhereItIsDeclared) {
  declare({{"echo", "reference"}, {"wrong", "accepted"}}, {{"checker", "accept"}});
  auto result = judge();
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(verdicts("wrong"), (std::vector<std::string>{"OK", "OK"}));
}

}  // namespace
