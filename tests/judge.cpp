// The judge on small packages made of misbehaving programs: every run gets
// its verdict, expectations decide the exit code, a broken generator,
// validator, checker or reference stops its problem, and nothing is left
// behind: no process, no scratch file.
#include "judging/verdict.h"
#include "package/manifest.h"
#include "run.h"

#include <algorithm>
#include <cctype>
#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

  // Declares the problem: solutions as (name, class), where the class of a
  // wrong solution carries its verdict ("wrong TL"); the programs get linked.
  void declare(const std::vector<std::pair<std::string, std::string>>& solutions, json extra = json::object()) {
    json problem{{"name", "problem"},
                 {"dir", (root_ / "problem").string()},
                 {"script", (root_ / "problem" / "tests" / "script.txt").string()},
                 {"time_limit", 1},
                 {"memory_limit", 256},
                 {"solutions", json::array()}};
    for (const auto& [name, kind] : solutions) {
      json entry{{"name", name}, {"class", kind.substr(0, kind.find(' '))}};
      if (kind.starts_with("wrong ")) entry["verdict"] = kind.substr(6);
      problem["solutions"].push_back(entry);
      link(name);
    }
    for (const auto& [key, value] : extra.items()) {
      problem[key] = value;
      if (key == "checker" || key == "validator") link(value.get<std::string>());
    }
    link("generate");
    link("refuse");
    json manifest{{"bin", (root_ / "bin").string()}, {"generators", {"generate", "refuse"}}, {"problems", {problem}}};
    writeFile(root_ / "package.json", manifest.dump());
  }

  // Changes the manifest that declare() wrote: `change` gets its JSON.
  void amend(const std::function<void(json&)>& change) {
    json manifest = json::parse(readFile(root_ / "package.json"));
    change(manifest);
    writeFile(root_ / "package.json", manifest.dump());
  }

  void link(const std::string& name) {
    fs::path target = root_ / "bin" / name;
    if (!fs::exists(target)) fs::create_symlink(std::string(PACKAGE_TEST_BIN_DIR) + "/misbehave", target);
  }

  // Runs the judge with its scratch space in our folder; returns its result
  // and reads its JSON report. Statements are left to their own tests.
  package::RunResult judge(std::vector<std::string> args = {}) {
    std::vector<std::string> all = {"--out", (root_ / "out").string(), "--json", (root_ / "report.json").string(),
                                    "--no-statements"};
    all.insert(all.end(), args.begin(), args.end());
    auto result = tool(all);
    if (fs::exists(root_ / "report.json")) report_ = json::parse(readFile(root_ / "report.json"));
    return result;
  }

  // Runs the package tool on our manifest with these arguments.
  package::RunResult tool(std::vector<std::string> args) {
    args.insert(args.begin(), {"--manifest", (root_ / "package.json").string()});
    setenv("TMPDIR", (root_ / "scratch").c_str(), 1);
    auto result = package::run(PACKAGE_JUDGE, "", {.args = args, .timeout = std::chrono::seconds(120)});
    unsetenv("TMPDIR");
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

  // Names in a folder, for "nothing else was written there".
  static std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path root_;
  json report_;
};

TEST_F(JudgePackage, GivesEveryMisbehaviourItsVerdict) {
  declare({{"echo", "reference"},      {"echo-again", "accepted"}, {"fork-sleep", "accepted"},
           {"wrong", "alternative"},   {"crash", "alternative"},   {"exit-nonzero", "alternative"},
           {"early-exit", "alternative"}, {"spin", "alternative"}, {"sleep", "alternative"},
           {"flood", "alternative"},   {"hog", "alternative"},     {"spin-threads", "alternative"}});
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
  EXPECT_EQ(verdicts("spin-threads"), (V{"TL", "TL"}));
  EXPECT_EQ(verdicts("flood"), (V{"RE", "RE"}));
  EXPECT_EQ(solution("flood")["runs"][0]["reason"], "output limit exceeded");
  EXPECT_EQ(verdicts("hog"), (V{"ML", "ML"}));
  // At the limit at least: a cgroup that bounds memory never counts more than its limit.
  EXPECT_GE(solution("hog")["runs"][0]["memory_kib"], 256 * 1024);

  // The tests and the reference's answers are there to upload.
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

// A bad command line gets one line naming what is wrong, and exit code 2.
TEST_F(JudgePackage, AnswersEveryBadCommandLineInOneLine) {
  declare({{"echo", "reference"}, {"echo-again", "accepted"}}, {{"stress", "generate x"}});
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--problem", "nosuch"}, "no problem named nosuch (known: problem)"},
      {{"--solution", "echo-agian"}, "no solution named echo-agian (known: echo, echo-again)"},
      {{"--jobs", "0"}, "--jobs must be at least 1"},
      {{"stress", "problem", "echo-again", "--jobs", "0"}, "--jobs must be at least 1"},
      {{"stress", "problem", "echo-again", "--count", "0"}, "--count must be at least 1"},
      {{"stress", "problem", "echo-again", "--generator", "make x"},
       "--generator must start with a generator of the package (known: generate, refuse)"},
      {{"stress", "problem", "echo-again", "--wide"}, "problem problem declares no WIDE generator"},
      {{"stress", "problem", "echo-again", "--wide", "--generator", "generate y"}, "--generator excludes --wide"},
      {{"--wide", "-1"}, "--wide must be at least 0"},
      {{"--time-limit", "0"}, "--time-limit must be more than 0"},
      {{"export", "--jobs", "0"}, "--jobs must be at least 1"},
      {{"mutants", "nosuch"}, "no problem named nosuch (known: problem)"},
      {{"mutants", "--limit", "0"}, "--limit must be at least 1"},
      {{"mutants", "--seconds", "0"}, "--seconds must be more than 0"},
      {{"mutants", "--jobs", "0"}, "--jobs must be at least 1"},
      {{"--bogus"}, "The following argument was not expected: --bogus"},
      {{"rnu"}, "The following argument was not expected: rnu (did you mean run?)"},
      {{"run", "--tset", "3"}, "The following arguments were not expected: 3 --tset (did you mean --test?)"},
  };
  for (const Case& c : cases) {
    auto result = tool(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_EQ(result.err, "judge: " + c.message + "\n");
  }
  EXPECT_FALSE(fs::exists(root_ / "out"));
}

// The tool writes only into folders it made (or new or empty ones), checks
// them before it writes anything, and leaves everything else as it was.
TEST_F(JudgePackage, NeverTouchesAFolderItDidNotMake) {
  declare({{"echo", "reference"}, {"picky", "accepted"}}, {{"stress", "generate x"}});
  writeFile(root_ / "problem" / "statement.md", "# Echo\n\nPrint the input.\n");
  fs::create_directories(root_ / "mine" / "problem");
  writeFile(root_ / "mine" / "problem" / "notes.txt", "my own notes\n");
  writeFile(root_ / "a-file", "a file\n");
  // A folder of the tool's whose problem folder the user has taken over.
  ASSERT_EQ(tool({"--out", (root_ / "ours").string(), "--no-statements"}).exitCode, 0);
  fs::remove_all(root_ / "ours" / "problem");
  fs::create_directories(root_ / "ours" / "problem");
  writeFile(root_ / "ours" / "problem" / "notes.txt", "my own notes\n");

  std::string mine = (root_ / "mine").string(), ours = (root_ / "ours").string(), file = (root_ / "a-file").string();
  const std::string unstamped = " holds files the package tool did not write (it has no .package-judge); give a new "
                                "or an empty folder";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"run", "--out", mine}, "--out " + mine + unstamped},
      {{"run", "--out", ours}, "--out " + ours + "/problem" + unstamped},
      {{"run", "--out", file}, "--out " + file + " is a file, not a folder"},
      {{"run", "--out", file + "/out"}, "--out " + file + "/out cannot be made: " + file + " is a file"},
      {{"statements", "--out", mine}, "--out " + mine + unstamped},
      {{"stress", "problem", "picky", "--out", mine}, "--out " + mine + unstamped},
  };
  auto before = entries(root_);
  for (const Case& c : cases) {
    auto result = tool(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_EQ(result.err, "judge: " + c.message + "\n");
  }
  EXPECT_EQ(entries(root_), before);
  for (const auto& folder : {root_ / "mine" / "problem", root_ / "ours" / "problem"}) {
    EXPECT_EQ(entries(folder), std::set<std::string>{"notes.txt"});
    EXPECT_EQ(readFile(folder / "notes.txt"), "my own notes\n");
  }
  EXPECT_EQ(entries(root_ / "mine"), std::set<std::string>{"problem"});
  EXPECT_EQ(readFile(root_ / "a-file"), "a file\n");
}

// Tests and answers are made beside the problem's folder and put in its
// place once complete: a run killed half-way leaves the earlier run's folder
// as it was, and the next run makes exactly what an uninterrupted one does.
TEST_F(JudgePackage, AnInterruptedRunLeavesNothingHalfMade) {
  auto files = [](const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
      contents[entry.path().filename().string()] = readFile(entry.path());
    }
    return contents;
  };
  auto runInto = [&](const std::string& out, std::chrono::milliseconds timeout = std::chrono::seconds(120)) {
    // Without the cache, so that the answers take their time every run.
    std::vector<std::string> args = {"--manifest", (root_ / "package.json").string(), "--no-cache", "--out",
                                     (root_ / out).string(), "--no-statements", "-j", "1"};
    return package::run(PACKAGE_JUDGE, "", {.args = args, .timeout = timeout});
  };
  declare({{"slow-echo", "reference"}});
  script({"one.txt", "generate 4 5", "generate 6 7"});
  ASSERT_EQ(runInto("out").exitCode, 0);
  auto earlier = files(root_ / "out" / "problem");
  ASSERT_EQ(earlier.size(), 7u);  // three tests, three answers, the stamp

  script({"one.txt", "generate 8 9", "generate 10 11", "generate 12 13"});  // answers take 2 s
  ASSERT_EQ(runInto("whole").exitCode, 0);
  auto killed = runInto("out", std::chrono::milliseconds(1000));  // while it makes the answers
  ASSERT_TRUE(killed.timedOut);
  EXPECT_EQ(files(root_ / "out" / "problem"), earlier);

  // Ctrl-C says so, and nothing else: no error the stop itself causes.
  auto interrupted = package::run(
      "/usr/bin/timeout", "", {.args = {"-s", "INT", "1", PACKAGE_JUDGE, "--manifest", (root_ / "package.json").string(),
                               "--no-cache", "--out", (root_ / "out").string(), "--no-statements", "-j", "1"}});
  EXPECT_EQ(interrupted.err, "\ninterrupted\n");
  EXPECT_EQ(files(root_ / "out" / "problem"), earlier);

  ASSERT_EQ(runInto("out").exitCode, 0);
  EXPECT_EQ(files(root_ / "out" / "problem"), files(root_ / "whole" / "problem"));
  EXPECT_EQ(entries(root_ / "out"), (std::set<std::string>{".package-judge", "problem", "report.html"}));
}

// A listening socket on 127.0.0.1, for programs that try to reach it.
class Listener {
 public:
  Listener() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

// What escape-or-echo tries: it echoes its input only when all of it fails.
// Without the sandbox the same attempts succeed, so the test would see a leak.
TEST_F(JudgePackage, SandboxKeepsEveryRunToItself) {
  Listener listener;
  fs::path home = std::getenv("HOME") ? std::getenv("HOME") : "/root";
  fs::path homeProbe = home / (".judge-sandbox-probe-" + std::to_string(getpid()));
  fs::create_directories(root_ / "elsewhere");
  const std::vector<std::string> attempts = {
      "read " + (root_ / "out" / "problem" / "01.ans").string(),  // the test's answer
      "read " + (root_ / "scratch").string(),                      // where the other runs keep their files
      "write " + (root_ / "elsewhere" / "planted.txt").string(),    // /tmp outside the run's folder
      "connect " + std::to_string(listener.port()),
  };
  auto testWith = [&](const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    writeFile(root_ / "problem" / "tests" / "one.txt", text);
  };
  script({"one.txt"});
  declare({{"echo", "reference"}, {"escape-or-echo", "accepted"}});

  // Unconfined, every attempt works: the test sees what a leak looks like.
  testWith(attempts);
  auto unconfined = judge({"--no-sandbox"});
  EXPECT_EQ(unconfined.exitCode, 1) << unconfined.out << unconfined.err;
  EXPECT_EQ(solution("escape-or-echo")["runs"][0]["reason"], "token 1: did instead of read") << unconfined.out;
  EXPECT_TRUE(fs::exists(root_ / "elsewhere" / "planted.txt"));
  fs::remove(root_ / "elsewhere" / "planted.txt");

  // Confined, none does, and nothing appears where it tried to write.
  std::vector<std::string> all = attempts;
  all.push_back("write " + (root_ / "out" / "problem" / "planted.txt").string());  // the package's own output
  all.push_back("write " + homeProbe.string());
  all.push_back("rewrite-input");                               // the published test, the cache's file
  all.push_back("open-write /proc/sys/kernel/core_pattern");    // the kernel's settings: opened, never written
  all.push_back("read /proc/timer_list");                       // a file only root may read
  all.push_back("alarm-parent");                                // a CPU-limit stop at no CPU time
  all.push_back("add-key");                                     // a key every later run would see
  all.push_back("limit-parent");                                // the limits of its run's init
  all.push_back("trace-parent");                                // its run's init, in the supervisor's memory
  all.push_back("see-others");                                  // the sandbox's and the machine's processes
  all.push_back("read /tmp/.machine-proc/self");                // the machine's /proc, beneath the run's /tmp
  for (const char* kind : {"user", "mount", "uts", "ipc", "net", "pid", "cgroup"}) {
    all.push_back(std::string("clone ") + kind);                // a namespace of its own, the kernel's surface
  }
  all.push_back("clone3");
  all.push_back("mounts-name " + fs::path(PACKAGE_JUDGE).parent_path().string());  // where the machine keeps the judge
  testWith(all);
  declare({{"echo", "reference"}, {"escape-or-echo", "accepted"}, {"daemon", "accepted"}});
  auto confined = judge();
  EXPECT_EQ(confined.exitCode, 0) << confined.out << confined.err;
  EXPECT_EQ(verdicts("escape-or-echo"), std::vector<std::string>{"OK"}) << solution("escape-or-echo")["runs"][0];
  // Its own test, reopened for writing, is as it was; published and kept
  // files are read-only.
  EXPECT_EQ(readFile(root_ / "out" / "problem" / "01.in"), readFile(root_ / "problem" / "tests" / "one.txt"));
  auto writable = [](const fs::path& file) {
    auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (fs::status(file).permissions() & anyWrite) != fs::perms::none;
  };
  for (const char* published : {"01.in", "01.ans"}) EXPECT_FALSE(writable(root_ / "out" / "problem" / published));
  for (const auto& entry : fs::recursive_directory_iterator(root_ / "judge-cache" / "files")) {
    EXPECT_FALSE(entry.is_regular_file() && writable(entry.path())) << entry.path();
  }
  EXPECT_FALSE(fs::exists(root_ / "elsewhere" / "planted.txt"));
  EXPECT_FALSE(fs::exists(root_ / "out" / "problem" / "planted.txt"));
  EXPECT_FALSE(fs::exists(homeProbe));
  EXPECT_NE(report_["sandbox"].get<std::string>().find("bubblewrap"), std::string::npos) << report_["sandbox"];

  // The child that left for a session of its own went with its run.
  EXPECT_EQ(verdicts("daemon"), std::vector<std::string>{"OK"});
  EXPECT_EQ(leftovers(), 0);
}

// The bound is in force before the program starts: the fork bomb meets it at
// once and gets a run-time error, not a time limit, and the run next to it
// is judged as always.
TEST_F(JudgePackage, SandboxStopsAForkBombAtTheProcessBound) {
  declare({{"echo", "reference"}, {"fork-bomb", "wrong RE"}});
  auto start = std::chrono::steady_clock::now();
  auto result = judge();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (report_["sandbox"].get<std::string>().find("no cgroups") != std::string::npos) {
    GTEST_SKIP() << report_["sandbox"];
  }
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_EQ(verdicts("fork-bomb"), (std::vector<std::string>{"RE", "RE"}));
  EXPECT_EQ(solution("fork-bomb")["runs"][0]["reason"], "over the process limit");
  EXPECT_EQ(verdicts("echo"), (std::vector<std::string>{"OK", "OK"}));
  EXPECT_LT(seconds, 20);
  EXPECT_EQ(leftovers(), 0);
}

TEST_F(JudgePackage, StopsWhereTheSandboxCannotStartUnlessToldToRunWithout) {
  declare({{"echo", "reference"}});
  std::string path = std::getenv("PATH");
  setenv("PATH", (root_ / "bin").c_str(), 1);  // no bubblewrap there
  auto refused = judge();
  auto unconfined = judge({"--no-sandbox"});
  setenv("PATH", path.c_str(), 1);

  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err,
            "judge: the sandbox cannot start here: bwrap is not installed (Debian package bubblewrap; tools/setup "
            "installs it); --no-sandbox runs the programs without it\n");
  EXPECT_EQ(unconfined.exitCode, 0) << unconfined.err;
  EXPECT_TRUE(report_["sandbox"].get<std::string>().starts_with("none (--no-sandbox)")) << report_["sandbox"];
  EXPECT_NE(unconfined.out.find("Sandbox: none (--no-sandbox)"), std::string::npos) << unconfined.out;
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
      {"checker fails", {"one.txt"}, "echo", {{"checker", "refuse"}}, "the checker failed on test 01"},
      {"missing test file", {"absent.txt"}, "echo", {}, "test 01 (absent.txt): no such test file"},
      {"script line of neither kind", {"two words"}, "echo", {}, "neither a test file in this folder nor a generator"},
      {"unknown tag", {"[big] one.txt"}, "echo", {}, "unknown tag [big]"},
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

// A test the validator refuses costs that test alone: it is shown as
// refused, neither run nor published, the other tests are judged, and the
// run fails.
TEST_F(JudgePackage, ShowsARefusedTestAndJudgesTheOthers) {
  script({"one.txt", "generate a-3", "generate 4 5"});
  declare({{"echo", "reference"}, {"echo-again", "accepted"}, {"wrong", "alternative"}},
          {{"validator", "picky-validator"}});
  auto result = judge();
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_EQ(error(), "");
  EXPECT_EQ(report_["problems"][0]["refused"],
            (json{{{"test", "02"}, {"message", "test 02 (generate a-3): the validator refused it: FAIL line 1: ends in -3"}}}));
  EXPECT_NE(result.out.find("  REFUSED: test 02 (generate a-3): the validator refused it"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(" alternative W.W "), std::string::npos) << result.out;
  EXPECT_EQ(solution("echo-again")["summary"], "passes every test");
  EXPECT_EQ(entries(root_ / "out" / "problem"),
            (std::set<std::string>{".package-judge", "01.in", "01.ans", "03.in", "03.ans", "failed"}));
}

// The wide tests: generated with the seed words wide-1, wide-2, ..., run by
// the reference and the accepted solutions only, kept out of the matrix and
// out/, and a failure on one fails the run with its command line.
TEST_F(JudgePackage, ChecksAcceptedSolutionsOnWideTests) {
  declare({{"echo", "reference"}, {"echo-again", "accepted"}, {"picky", "accepted"}, {"wrong", "alternative"}},
          {{"wide", "generate x"}});
  auto found = judge({"--wide", "14"});
  EXPECT_EQ(found.exitCode, 1) << found.out << found.err;
  const json& wide = report_["problems"][0]["wide"];
  EXPECT_EQ(wide["tests"], 14);
  EXPECT_EQ(wide["accepted_solutions"], json({"echo-again", "picky"}));
  EXPECT_EQ(wide["findings"], json({"picky WA on the wide test `generate x wide-3`: token 1: something instead of x"}));
  EXPECT_EQ(verdicts("picky"), (std::vector<std::string>{"OK", "OK"}));  // the script's tests only
  EXPECT_NE(found.out.find("picky WA on the wide test `generate x wide-3`"), std::string::npos) << found.out;
  // (and the outputs of the alternative, which fails on them)
  EXPECT_EQ(entries(root_ / "out" / "problem"),
            (std::set<std::string>{".package-judge", "01.in", "01.ans", "02.in", "02.ans", "failed"}));
  EXPECT_TRUE(fs::is_empty(root_ / "scratch"));

  auto agreed = judge({"--wide", "2", "--solution", "echo-again"});
  EXPECT_EQ(agreed.exitCode, 0) << agreed.out << agreed.err;
  EXPECT_NE(agreed.out.find("wide tests: 2 of `generate x wide-N`: echo-again agrees with the reference on every one"),
            std::string::npos)
      << agreed.out;

  // A wide test that cannot be made is a finding too, as is one the validator refuses or the reference fails.
  declare({{"echo", "reference"}, {"echo-again", "accepted"}}, {{"wide", "refuse"}});
  auto refused = judge({"--wide", "1"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(report_["problems"][0]["wide"]["findings"],
            json({"the wide test `refuse wide-1`: the generator failed: exit code 3: FAIL refused on purpose"}));
}

// Each named bound the validator reports, with the extreme the tests take
// and the first test that takes it; one no test reaches fails the run unless
// it is declared unreached, and a declaration must match the validator.
TEST_F(JudgePackage, ShowsHowCloseTheTestsComeToEachBound) {
  writeFile(root_ / "problem" / "validator.cpp",
            "const validator::Bound MAX_N{\"MAX_N\", 5};\n"
            "const validator::Bound MAX_X{\"MAX_X\", 9};\n"
            "const validator::Bound MAX_Q{\"MAX_Q\", 7};\n");
  writeFile(root_ / "problem" / "tests" / "a.txt", "upper MAX_N 5 3\nlower -MAX_X -9 -9\nlower MIN_K 1 4\n");
  writeFile(root_ / "problem" / "tests" / "b.txt", "upper MAX_N 5 5\nupper MAX_X 9 2\n");
  writeFile(root_ / "problem" / "tests" / "c.txt", "upper MAX_N 5 5\nupper MAX_X 9 9\n");
  script({"a.txt", "b.txt", "c.txt"});
  struct Case {
    const char* what;
    json unreached;
    std::vector<std::string> script;
    std::string fault;  // in the report's output; none when the run passes
  };
  const Case cases[] = {
      {"all reached, MAX_Q declared", {{"MAX_Q", "needs a bigger machine"}}, {"a.txt", "b.txt", "c.txt"}, ""},
      {"MAX_Q never checked", json::object(), {"a.txt", "b.txt", "c.txt"}, "no test reaches MAX_Q = 7"},
      {"MAX_X short of its bound", {{"MAX_Q", "why"}}, {"a.txt", "b.txt"}, "no test reaches MAX_X = 9"},
      {"declared but reached", {{"MAX_Q", "why"}, {"MAX_N", "why"}}, {"a.txt", "b.txt", "c.txt"},
       "MAX_N is declared unreached, but test 02 reaches it"},
      {"declared for no bound", {{"MAX_Q", "why"}, {"MAX_Z", "why"}}, {"a.txt", "b.txt", "c.txt"},
       "unreached(MAX_Z) names no bound the validator checks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script(c.script);
    declare({{"echo", "reference"}}, {{"validator", "report-bounds"}, {"unreached", c.unreached}});
    auto result = judge();
    EXPECT_EQ(result.exitCode, c.fault.empty() ? 0 : 1) << result.out;
    if (!c.fault.empty()) {
      EXPECT_NE(result.out.find(c.fault), std::string::npos) << result.out;
    }
  }
  script({"a.txt", "b.txt", "c.txt"});
  declare({{"echo", "reference"}}, {{"validator", "report-bounds"}, {"unreached", {{"MAX_Q", "needs a bigger machine"}}}});
  judge();
  // In the order validator.cpp declares them, an upper bound before its negation, undeclared ones last.
  EXPECT_EQ(report_["problems"][0]["bounds"],
            json::parse(R"([
              {"name": "MAX_N", "side": "upper", "value": 5, "reached": 5, "test": "02", "met": true},
              {"name": "MAX_X", "side": "upper", "value": 9, "reached": 9, "test": "03", "met": true},
              {"name": "-MAX_X", "side": "lower", "value": -9, "reached": -9, "test": "01", "met": true},
              {"name": "MAX_Q", "side": "upper", "value": 7, "met": true, "declared_unreached": "needs a bigger machine"},
              {"name": "MIN_K", "side": "lower", "value": 1, "reached": 4, "test": "01", "met": true}])"));
}

TEST_F(JudgePackage, CheckerDecidesWhereItIsDeclared) {
  declare({{"echo", "reference"}, {"wrong", "accepted"}}, {{"checker", "accept"}});
  auto result = judge();
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(verdicts("wrong"), (std::vector<std::string>{"OK", "OK"}));
}

// A wrong solution must get its declared verdict somewhere, and one declared
// TL must never give a wrong answer.
TEST_F(JudgePackage, HoldsWrongSolutionsToTheirDeclaredVerdict) {
  struct Case {
    std::string program, declared;
    bool met;
    std::string summary;
  };
  const Case cases[] = {
      {"wrong", "WA", true, "caught (WA) by 01 02"},
      {"crash", "RE", true, "caught (RE) by 01 02"},
      {"spin", "TL", true, "caught (TL) by 01 02"},
      {"wrong", "TL", false, "WA where TL is declared, on 01 02"},
      {"crash", "WA", false, "NOT CAUGHT with WA, only other verdicts on 01 02"},
      {"echo-again", "WA", false, "NOT CAUGHT: passes every test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + " declared " + c.declared);
    declare({{"echo", "reference"}, {c.program, "wrong " + c.declared}});
    auto result = judge();
    EXPECT_EQ(result.exitCode, c.met ? 0 : 1) << result.out;
    EXPECT_EQ(solution(c.program)["declared_verdict"], c.declared);
    EXPECT_EQ(solution(c.program)["expectation_met"], c.met);
    EXPECT_EQ(solution(c.program)["summary"], c.summary);
    EXPECT_NE(result.out.find("wrong " + c.declared), std::string::npos) << result.out;
  }
}

// Every run has twice the limit, and a verdict counts as judging systems
// count it: the same on a machine half as fast and on one twice as fast. A
// run between half the limit and twice it is near the limit (a lower-case
// letter); a solution whose verdict those machines would change fails the
// run, an accepted one included.
// A mistake that one test alone catches is lost with that test: the run
// fails on it unless the problem declares that no other test can catch it,
// and fails on a declaration that more tests make untrue.
TEST_F(JudgePackage, HoldsEveryCatchToTwoTestsUnlessDeclaredOnce) {
  writeFile(root_ / "problem" / "tests" / "plain.txt", "1 2 3\n");
  writeFile(root_ / "problem" / "tests" / "minus.txt", "1 2 -3\n");
  writeFile(root_ / "problem" / "tests" / "minus-again.txt", "4 -3\n");
  struct Case {
    std::vector<std::string> script;
    std::string kind, reason;
    bool met;
    std::string summary;
  };
  const std::string why = "only -3 ends it";
  const Case cases[] = {
      {{"plain.txt", "minus.txt"}, "wrong WA", "", false,
       "CAUGHT BY ONE TEST ONLY: 02; add a second test, or declare caught_once with the reason"},
      {{"plain.txt", "minus.txt"}, "alternative", "", false,
       "CAUGHT BY ONE TEST ONLY: 02; add a second test, or declare caught_once with the reason"},
      {{"plain.txt", "minus.txt"}, "wrong WA", why, true, "caught (WA) by 02 only, as declared: " + why},
      {{"plain.txt", "minus.txt"}, "alternative", why, true, "caught by 02 only, as declared: " + why},
      {{"minus.txt", "plain.txt", "minus-again.txt"}, "wrong WA", why, false, "declared caught_once, but caught by 01 03"},
      {{"minus.txt", "plain.txt", "minus-again.txt"}, "wrong WA", "", true, "caught (WA) by 01 03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + ", declared once: " + c.reason + ", tests " + std::to_string(c.script.size()));
    script(c.script);
    declare({{"echo", "reference"}, {"picky", c.kind}});
    if (!c.reason.empty()) amend([&](json& m) { m["problems"][0]["solutions"][1]["caught_once"] = c.reason; });
    auto result = judge();
    EXPECT_EQ(result.exitCode, c.met ? 0 : 1) << result.out;
    EXPECT_EQ(solution("picky")["expectation_met"], c.met);
    EXPECT_EQ(solution("picky")["summary"], c.summary);
  }
}

// Every run is made at twice the 1 s limit and read at the limit: its letter
// and JSON verdict are the limit's (lower case near it), the machines of half
// and twice the speed hold it at half and twice the limit, and the two-test
// rule counts what twice the limit catches.
TEST_F(JudgePackage, HoldsVerdictsAtTheLimitAndOnMachinesOfHalfAndTwiceTheSpeed) {
  struct Case {
    std::string program, kind;
    std::string letters;   // in the matrix
    std::string verdict;   // each run's JSON verdict
    json atHalf, atTwice;  // the verdict and first failing test there
    std::string summary;   // how it stands (its start)
  };
  const json passes{{"verdict", "OK"}}, tlOn01{{"verdict", "TL"}, {"test", "01"}},
      waOn01{{"verdict", "WA"}, {"test", "01"}};
  const std::string sensitive = "SENSITIVE to the limit: TL on 01 at half the limit, ";
  const Case cases[] = {
      // The right output after 0.3, 0.7, 1.2, 1.9 and 2.5 times the limit.
      {"busy-300", "accepted", "OO", "OK", passes, passes, "passes every test"},
      {"busy-700", "accepted", "oo", "OK", tlOn01, passes, sensitive + "passes at twice"},
      {"busy-1200", "wrong TL", "tt", "TL", tlOn01, passes, sensitive + "passes at twice"},
      {"busy-1900", "wrong TL", "tt", "TL", tlOn01, passes, sensitive + "passes at twice"},
      {"busy-2500", "wrong TL", "TT", "TL", tlOn01, tlOn01, "caught (TL) by 01 02"},
      // A wrong output after as long.
      {"busy-wrong-300", "wrong WA", "WW", "WA", waOn01, waOn01, "caught (WA) by 01 02"},
      {"busy-wrong-700", "wrong WA", "ww", "WA", tlOn01, waOn01, sensitive + "WA on 01 at twice"},
      {"busy-wrong-1200", "wrong WA", "tt", "TL", tlOn01, waOn01, sensitive + "WA on 01 at twice"},
      {"busy-wrong-1900", "wrong WA", "tt", "TL", tlOn01, waOn01, sensitive + "WA on 01 at twice"},
      {"busy-wrong-2500", "wrong WA", "TT", "TL", tlOn01, tlOn01, "NOT CAUGHT with WA, only other verdicts on 01 02"},
      {"spin", "wrong TL", "TT", "TL", tlOn01, tlOn01, "caught (TL) by 01 02"},
  };
  std::vector<std::pair<std::string, std::string>> solutions{{"echo", "reference"}};
  for (const Case& c : cases) solutions.push_back({c.program, c.kind});
  declare(solutions);
  auto result = judge();
  EXPECT_EQ(result.exitCode, 1) << result.out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    size_t row = result.out.find("\n  " + c.program + " ") + 1;
    ASSERT_NE(row, 0u) << result.out;
    std::string line = result.out.substr(row, result.out.find('\n', row) - row);
    EXPECT_NE(line.find(" " + c.letters + " "), std::string::npos) << line;
    EXPECT_EQ(verdicts(c.program), (std::vector<std::string>{c.verdict, c.verdict}));
    EXPECT_EQ(solution(c.program)["at_half_the_limit"], c.atHalf);
    EXPECT_EQ(solution(c.program)["at_twice_the_limit"], c.atTwice);
    EXPECT_TRUE(solution(c.program)["summary"].get<std::string>().starts_with(c.summary))
        << solution(c.program)["summary"];
    bool near = std::islower(static_cast<unsigned char>(c.letters[0]));
    for (const json& run : solution(c.program)["runs"]) {
      EXPECT_EQ(run.value("near_limit", false), near);
      // A run the limit times out, that twice the limit did not, says so.
      if (c.letters == "tt") {
        EXPECT_EQ(run["reason"], "CPU time over the limit");
      }
    }
  }
  // Stopped at twice the limit, not at the limit.
  EXPECT_GE(solution("spin")["runs"][0]["seconds"].get<double>(), 2);
  EXPECT_NE(result.out.find("near the limit: busy-1200 on 01 (1.2"), std::string::npos) << result.out;
}

// The two-test rule counts the tests that catch a solution at twice the
// limit, and the summary names them where they are fewer than the limit's.
TEST_F(JudgePackage, CountsCatchesAtTwiceTheLimitAndSaysSo) {
  struct Case {
    std::vector<std::string> milliseconds;  // each test's time for busy-as-input
    bool met;
    std::string summary;
  };
  const Case cases[] = {
      {{"1200", "2500"}, false,
       "CAUGHT BY ONE TEST ONLY at twice the limit: 02 (at the limit 01 02); add a second test, or declare "
       "caught_once with the reason"},
      {{"1200", "2500", "3000"}, true, "caught (TL) by 01 02 03; at twice the limit 02 03"},
      {{"2500", "3000"}, true, "caught (TL) by 01 02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    std::vector<std::string> lines;
    for (size_t i = 0; i < c.milliseconds.size(); i++) {
      std::string name = "t" + std::to_string(i + 1) + ".txt";
      writeFile(root_ / "problem" / "tests" / name, c.milliseconds[i] + "\n");
      lines.push_back(name);
    }
    script(lines);
    declare({{"echo", "reference"}, {"busy-as-input", "wrong TL"}});
    auto result = judge();
    EXPECT_EQ(result.exitCode, c.met ? 0 : 1) << result.out;
    EXPECT_EQ(solution("busy-as-input")["summary"], c.summary);
  }
}

// --time-limit tries another limit: the runs are made and read at it, and
// the report says whose limit it is; the problem's own verdicts stay.
TEST_F(JudgePackage, TriesAnotherTimeLimit) {
  declare({{"echo", "reference"}, {"busy-1200", "accepted"}});
  auto own = judge();
  EXPECT_EQ(own.exitCode, 1) << own.out;
  EXPECT_EQ(verdicts("busy-1200"), (std::vector<std::string>{"TL", "TL"}));
  auto tried = judge({"--time-limit", "3"});
  EXPECT_EQ(tried.exitCode, 0) << tried.out;
  EXPECT_EQ(verdicts("busy-1200"), (std::vector<std::string>{"OK", "OK"}));
  EXPECT_EQ(solution("busy-1200")["summary"], "passes every test");
  EXPECT_EQ(report_["problems"][0]["time_limit"], 3);
  EXPECT_EQ(report_["problems"][0]["time_limit_given"], true);
  EXPECT_NE(tried.out.find("time limit 3 s (given by --time-limit; the problem's is 1 s)"), std::string::npos)
      << tried.out;
  judge();
  EXPECT_EQ(verdicts("busy-1200"), (std::vector<std::string>{"TL", "TL"}));
  for (const json& run : solution("busy-1200")["runs"]) EXPECT_EQ(run.value("cached", false), true);
}

// Whatever bytes a solution prints reach the report as text: bytes that are
// not UTF-8 and control characters escaped, a long token cut with its length
// said, and the JSON report whole.
TEST_F(JudgePackage, ShowsAnyBytesAsText) {
  declare({{"echo", "reference"}, {"invalid-bytes", "wrong WA"}, {"long-token", "wrong WA"}});
  // Far from the limit: making 32 MiB takes half a second in the sanitizer build.
  amend([](json& manifest) { manifest["problems"][0]["time_limit"] = 10; });
  auto result = judge();
  EXPECT_EQ(result.exitCode, 0) << result.out;
  ASSERT_FALSE(report_.is_null()) << result.err;  // parsed: valid UTF-8
  EXPECT_EQ(solution("invalid-bytes")["runs"][0]["reason"], "token 1: \\xFF\\xFE\\x00 instead of 1");
  EXPECT_EQ(solution("long-token")["runs"][0]["reason"],
            "token 1: " + std::string(100, 'a') + "... (33554432 bytes) instead of 1");
  // Each failing run's output is kept with the tests, its first 64 KiB, and
  // named in the JSON report and, as a folder, in the text report.
  EXPECT_EQ(solution("invalid-bytes")["runs"][1]["output"], "problem/failed/invalid-bytes.02.out");
  EXPECT_EQ(readFile(root_ / "out" / "problem" / "failed" / "invalid-bytes.02.out"), std::string("\xff\xfe\0\r\n", 5));
  EXPECT_EQ(readFile(root_ / "out" / "problem" / "failed" / "long-token.01.out"), std::string(64 * 1024, 'a'));
  EXPECT_NE(result.out.find("(the failing runs' outputs are in problem/failed/)"), std::string::npos) << result.out;
  EXPECT_FALSE(solution("echo")["runs"][0].contains("output"));
}

// The same outputs are kept whether a run is made or taken from the cache,
// for a run a limit stopped too.
TEST_F(JudgePackage, KeepsFailingOutputsFromTheCacheToo) {
  declare({{"echo", "reference"}, {"wrong", "wrong WA"}, {"flood", "wrong RE"}});
  judge();
  auto made = entries(root_ / "out" / "problem" / "failed");
  std::string flooded = readFile(root_ / "out" / "problem" / "failed" / "flood.01.out");
  auto again = judge();
  EXPECT_EQ(solution("flood")["runs"][0].value("cached", false), true);
  EXPECT_EQ(entries(root_ / "out" / "problem" / "failed"), made);
  EXPECT_EQ(made, (std::set<std::string>{"flood.01.out", "flood.02.out", "wrong.01.out", "wrong.02.out"}));
  EXPECT_EQ(flooded.size(), 64u * 1024);
  EXPECT_EQ(readFile(root_ / "out" / "problem" / "failed" / "flood.01.out"), flooded);
}

// A full disk stops the run with one line naming the folder, publishes
// nothing, and the next run on a roomy disk is whole. The small disk is a
// tmpfs in a mount namespace of the test's own, which takes root.
TEST_F(JudgePackage, AFullDiskStopsTheRunAndPublishesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "a tmpfs of our own takes root";
  declare({{"long-token", "reference"}, {"wrong", "alternative"}});
  fs::path small = root_ / "small";
  fs::create_directories(small);
  std::string judgeLine = std::string(PACKAGE_JUDGE) + " --manifest " + (root_ / "package.json").string() +
                          " --out " + (small / "out").string() + " --no-statements";
  auto full = package::run("/usr/bin/unshare",
                           "", {.args = {"--mount", "--propagation", "private", "sh", "-c",
                                         "mount -t tmpfs -o size=1m tmpfs " + small.string() + " && " + judgeLine}});
  if (full.err.find("mount") != std::string::npos && full.err.find("judge") == std::string::npos) {
    GTEST_SKIP() << "no mount namespace here: " << full.err;
  }
  EXPECT_EQ(full.exitCode, 1) << full.out << full.err;
  EXPECT_NE(full.err.find("judge: the disk of " + (small / "out").string()), std::string::npos) << full.err;
  EXPECT_NE(full.err.find(" is full ("), std::string::npos) << full.err;
  EXPECT_FALSE(fs::exists(small / "out")) << "the tmpfs went with its namespace; what lies beneath is untouched";

  auto roomy = tool({"--out", (small / "out").string(), "--no-statements"});
  EXPECT_EQ(roomy.exitCode, 0) << roomy.out << roomy.err;
  EXPECT_EQ(fs::file_size(small / "out" / "problem" / "01.ans"), (32u << 20) + 1);
}

// A solution whose program is not its source's (the source does not
// compile, so the build kept none or an old one) is not run: its row shows
// C and the compiler's first error, and every other solution is judged. A
// reference that does not compile stops its problem alone.
TEST_F(JudgePackage, ASolutionThatDoesNotCompileCostsThatSolutionAlone) {
  declare({{"echo", "reference"}, {"echo-again", "accepted"}, {"wrong", "alternative"}});
  writeFile(root_ / "broken.cpp", "int main() { return 0 }\n");
  writeFile(root_ / "fine.cpp", "int main() {}\n");
  auto withSource = [&](int solution, const std::string& source) {
    amend([&](json& m) { m["problems"][0]["solutions"][solution]["source"] = (root_ / source).string(); });
  };
  withSource(2, "broken.cpp");
  auto broken = judge();
  EXPECT_EQ(broken.exitCode, 1) << broken.out;
  EXPECT_NE(broken.out.find(" alternative CC "), std::string::npos) << broken.out;
  EXPECT_NE(solution("wrong")["not_built"].get<std::string>().find("does not compile: " + (root_ / "broken.cpp").string() +
                                                                     ":1:22: error:"),
            std::string::npos)
      << solution("wrong");
  EXPECT_EQ(solution("wrong")["runs"][0], (json{{"judged", false}}));
  EXPECT_EQ(solution("echo-again")["summary"], "passes every test");
  EXPECT_NE(broken.out.find("NOT BUILT: does not compile"), std::string::npos) << broken.out;

  // Where the source compiles, the program is only older than it: build again.
  withSource(2, "fine.cpp");
  judge();
  EXPECT_EQ(solution("wrong")["not_built"], "its program is missing or older than its source: build the package again");

  withSource(0, "broken.cpp");
  judge();
  EXPECT_NE(error().find("the reference echo does not compile: "), std::string::npos) << error();
}

// Two runs at once on the same output folder: the second waits for the
// first, says so, and both end well with every published file intact.
TEST_F(JudgePackage, TwoRunsAtOnceWaitForEachOther) {
  declare({{"echo", "reference"}, {"slow-echo", "accepted"}, {"wrong", "alternative"}});
  package::RunResult first, second;
  std::thread one([&] { first = tool({"--out", (root_ / "out").string(), "--no-statements"}); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::thread two([&] { second = tool({"--out", (root_ / "out").string(), "--no-statements"}); });
  one.join();
  two.join();
  EXPECT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_NE((first.err + second.err).find("judge: waiting for another run of the tool that writes"), std::string::npos)
      << first.err << second.err;
  EXPECT_EQ(entries(root_ / "out" / "problem"),
            (std::set<std::string>{".package-judge", "01.in", "01.ans", "02.in", "02.ans", "failed"}));
  EXPECT_EQ(readFile(root_ / "out" / "problem" / "02.ans"), "4\n5\n");
}

// --test judges the chosen tests only, by number, range or file name; the
// others show as "." and are neither made nor published.
TEST_F(JudgePackage, JudgesOnlyTheChosenTests) {
  script({"one.txt", "generate 4 5", "generate 6", "generate a-3"});
  declare({{"echo", "reference"}, {"picky", "alternative"}, {"wrong", "wrong WA"}});
  amend([](json& m) { m["problems"][0]["solutions"][1]["caught_once"] = "only test 04 ends in -3"; });
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> published;  // inputs
    std::string matrix;                  // picky's row
  };
  std::vector<Case> cases = {
      {{"--test", "3-4"}, {"03.in", "04.in"}, "..OW"},
      {{"--test", "one.txt,4"}, {"01.in", "04.in"}, "O..W"},
      {{"-t", "2", "-t", "4"}, {"02.in", "04.in"}, ".O.W"},
  };
  for (const Case& c : cases) {
    auto result = judge(c.args);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    std::set<std::string> inputs;
    for (const auto& name : entries(root_ / "out" / "problem"))
      if (name.ends_with(".in")) inputs.insert(name);
    EXPECT_EQ(inputs, std::set<std::string>(c.published.begin(), c.published.end()));
    EXPECT_NE(result.out.find("alternative " + c.matrix), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("judged on 2 chosen tests only (--test)"), std::string::npos) << result.out;
    EXPECT_EQ(report_["problems"][0]["solutions"][1]["runs"][c.matrix.find('.')], (json{{"judged", false}}));
  }
  // A choice the problem has no test for stops the run before it starts.
  for (std::string choice : {"5", "0", "3-2", "two.txt", "x-"}) {
    auto refused = judge({"--test", choice});
    EXPECT_EQ(refused.exitCode, 2) << choice;
    EXPECT_NE(refused.err.find("--test " + choice + ": problem has"), std::string::npos) << refused.err;
  }
}

// The CPU time of a run is that of every process it had: four children that
// the program never waits for time it out, in the sandbox, where a cgroup
// counts them.
TEST_F(JudgePackage, CountsTheCpuTimeOfChildrenNobodyWaitedFor) {
  declare({{"echo", "reference"}, {"spinning-children", "wrong TL"}});
  auto result = judge();
  if (report_["sandbox"].get<std::string>().find("counts every process's CPU time") == std::string::npos) {
    GTEST_SKIP() << "no cgroup counts CPU time here: " << report_["sandbox"];
  }
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(verdicts("spinning-children"), (std::vector<std::string>{"TL", "TL"}));
  for (const json& run : solution("spinning-children")["runs"]) EXPECT_GE(run["seconds"].get<double>(), 2);
  EXPECT_EQ(leftovers(), 0);
}

// Waiting for a CPU moves the wall clock's deadline on, but a program of
// many threads that mostly sleep cannot stretch it: 56 threads that wake on
// one CPU are stopped within three times the wall limit (5 s at twice the
// 1 s limit).
TEST_F(JudgePackage, ManyThreadsThatSleepMeetTheWallClock) {
  script({"one.txt"});
  declare({{"echo", "reference"}, {"wakeful-threads", "wrong TL"}});
  amend([](json& m) { m["problems"][0]["solutions"][1]["caught_once"] = "one test, to keep the CPU to itself"; });
  auto start = std::chrono::steady_clock::now();
  auto result = judge();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_EQ(solution("wakeful-threads")["runs"][0]["reason"], "wall-clock limit");
  EXPECT_LT(seconds, 3 * 5.0);
}

// The cache keeps what the program decided (its CPU time against the limit
// here), not what the wall clock stopped, which a busy machine may have
// caused: that runs again.
TEST_F(JudgePackage, KeepsWhatTheProgramDecidedNotTheWallClock) {
  declare({{"echo", "reference"}, {"spin", "alternative"}, {"sleep", "alternative"}});
  amend([](json& manifest) { manifest["problems"][0]["time_limit"] = 0.3; });
  judge();
  auto again = judge();
  EXPECT_EQ(again.exitCode, 0) << again.out;
  for (const json& run : solution("spin")["runs"]) EXPECT_EQ(run.value("cached", false), true);
  for (const json& run : solution("sleep")["runs"]) {
    EXPECT_EQ(run["reason"], "wall-clock limit");
    EXPECT_EQ(run.value("cached", false), false);
  }
}

TEST_F(JudgePackage, ReportsWhatEachTestCatchesAndTheTimeMargin) {
  script({"[sample] one.txt", "generate a-3", "[large] generate 4 5"});
  declare({{"echo", "reference"}, {"echo-again", "accepted"}, {"picky", "alternative"}, {"wrong", "wrong WA"},
           {"spin", "alternative"}});
  amend([](json& m) { m["problems"][0]["solutions"][2]["caught_once"] = "only test 02 ends in -3"; });
  // Where every expectation is met, the table of catches is left out but for --verbose.
  EXPECT_EQ(judge().out.find("what each test catches"), std::string::npos);
  auto result = judge({"--verbose"});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  const json& problem = report_["problems"][0];
  EXPECT_EQ(problem["tests"], (json{"one.txt", "generate a-3", "generate 4 5"}));
  EXPECT_EQ(problem["catches"], (json{{"wrong", "spin"}, {"picky", "wrong", "spin"}, {"wrong", "spin"}}));
  // Only test 02 catches picky: without it picky would pass.
  EXPECT_EQ(problem["nothing_of_their_own"], (json{"01", "03"}));
  EXPECT_NE(result.out.find("tests that alone catch a solution: 02\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("02 generate a-3  picky, wrong, spin"), std::string::npos) << result.out;
  // --verbose also gives every run's letter and time, per solution.
  EXPECT_NE(result.out.find("picky (alternative), per test:\n    01 O  0.0"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("    02 W  0.0"), std::string::npos) << result.out;

  EXPECT_TRUE(problem["slowest_accepted"]["solution"] == "echo" || problem["slowest_accepted"]["solution"] == "echo-again");
  EXPECT_LT(problem["slowest_accepted"]["seconds"], 1);
  ASSERT_EQ(problem["timed_out"].size(), 1u);
  EXPECT_EQ(problem["timed_out"][0]["solution"], "spin");
  EXPECT_GE(problem["timed_out"][0]["fastest_seconds"], 1);
  EXPECT_NE(result.out.find("time: slowest accepted run"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("spin timed out from"), std::string::npos) << result.out;
}

// The cache serves a result only where every byte that made it is the same:
// after a first run and a change, the second run starts exactly the programs
// the change concerns (the report counts them) and judges as before.
TEST_F(JudgePackage, TheCacheServesOnlyWhatTheSameBytesMade) {
  auto changeProgram = [this](const std::string& name) {
    fs::remove(root_ / "bin" / name);
    fs::copy_file(std::string(PACKAGE_TEST_BIN_DIR) + "/misbehave", root_ / "bin" / name);
    std::ofstream(root_ / "bin" / name, std::ios::app) << '\0';  // runs as before, other bytes
  };
  auto damageEvery = [this](const std::string& kind, const std::function<void(const fs::path&)>& damage) {
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "judge-cache" / kind)) {
      if (!entry.is_regular_file()) continue;
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);  // read-only as kept
      damage(entry.path());
    }
  };
  struct Case {
    std::string name;
    bool checker;
    std::function<void()> change;
    int programs;  // started by the second run
  };
  // First runs start 7 programs: the generator of test 02, three solutions on
  // two tests; and, where there is a checker, 4 checks: echo and echo-again
  // print the same bytes, checked once per test.
  const Case cases[] = {
      {"nothing", false, [] {}, 0},
      {"a solution's program", false, [&] { changeProgram("echo-again"); }, 2},
      {"the reference's program", false, [&] { changeProgram("echo"); }, 2},
      {"a test file", false, [&] { writeFile(root_ / "problem" / "tests" / "one.txt", "1 2 4\n"); }, 3},
      {"a generator's arguments", false, [&] { script({"one.txt", "generate 4 6"}); }, 4},
      {"the time limit", false, [&] { amend([](json& m) { m["problems"][0]["time_limit"] = 2; }); }, 6},
      {"the memory limit", false, [&] { amend([](json& m) { m["problems"][0]["memory_limit"] = 128; }); }, 6},
      {"the checker's program", true, [&] { changeProgram("accept"); }, 4},
      {"the reference's program, the same answers", true, [&] { changeProgram("echo"); }, 2},
      {"a test file, with a checker", true, [&] { writeFile(root_ / "problem" / "tests" / "one.txt", "1 2 4\n"); },
       3 + 2},
      {"records cut short", false,
       [&] { damageEvery("records", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 1); }); }, 7},
      // Test 02 and its answer are the same bytes, kept once: the generator
      // makes them again, and the reference runs again on test 01; wrong
      // runs again on test 01, as its failing output is kept for the
      // report, and prints there the bytes it prints on test 02 (one task
      // at a time: the second run's order is the tests').
      {"kept files altered", false,
       [&] { damageEvery("files", [](const fs::path& p) { std::ofstream(p, std::ios::app) << 'x'; }); }, 1 + 1 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_ / "judge-cache");
    fs::remove_all(root_ / "bin");
    fs::create_directories(root_ / "bin");
    writeFile(root_ / "problem" / "tests" / "one.txt", "1 2 3\n");
    script({"one.txt", "generate 4 5"});
    declare({{"echo", "reference"}, {"echo-again", "accepted"}, {"wrong", "alternative"}},
            c.checker ? json{{"checker", "accept"}} : json::object());
    // The checker accepts everything, so that wrong is not caught: exit code 1.
    int exitCode = c.checker ? 1 : 0;
    ASSERT_EQ(judge().exitCode, exitCode);
    EXPECT_EQ(report_["programs_run"], c.checker ? 7 + 4 : 7);
    EXPECT_EQ(report_["runs_from_cache"], 0);
    json first = report_["problems"][0]["solutions"];

    c.change();
    auto second = judge({"-j", "1"});
    ASSERT_EQ(second.exitCode, exitCode) << second.out << second.err;
    EXPECT_EQ(report_["programs_run"], c.programs);
    EXPECT_EQ(verdicts("echo-again"), (std::vector<std::string>{"OK", "OK"}));
    EXPECT_EQ(verdicts("wrong")[1], c.checker ? "OK" : "WA");
    EXPECT_EQ(readFile(root_ / "out" / "problem" / "02.ans"), readFile(root_ / "out" / "problem" / "02.in"));
    if (c.programs == 0) {
      EXPECT_EQ(report_["runs_from_cache"], 6);
      EXPECT_EQ(report_["problems"][0]["solutions"][2]["runs"][0]["reason"], first[2]["runs"][0]["reason"]);
      EXPECT_NE(second.out.find("Cache: 6 of the 6 runs judged before"), std::string::npos) << second.out;
    }
  }
}

// Two package runs at once share the cache without harm: both judge in
// full (the reference takes half a second a test, so that they overlap), and
// a third takes every result from what they kept.
TEST_F(JudgePackage, TwoRunsAtOnceShareTheCache) {
  script({"one.txt", "generate 4 5", "generate 6 7", "generate 8 9"});
  declare({{"slow-echo", "reference"}, {"echo", "accepted"}, {"wrong", "alternative"}, {"crash", "alternative"}});
  auto runInto = [this](const std::string& name) {
    std::vector<std::string> args = {"--manifest", (root_ / "package.json").string(), "--out",
                                     (root_ / name).string(), "--json", (root_ / (name + ".json")).string(),
                                     "--no-statements", "-j", "2"};
    return package::run(PACKAGE_JUDGE, "", {.args = args, .timeout = std::chrono::seconds(120)});
  };
  setenv("TMPDIR", (root_ / "scratch").c_str(), 1);
  package::RunResult first, second;
  std::thread other([&] { second = runInto("second"); });
  first = runInto("first");
  other.join();
  auto third = runInto("third");
  unsetenv("TMPDIR");
  std::map<std::string, int> programs;
  for (const auto& [name, result] : {std::pair{"first", &first}, {"second", &second}, {"third", &third}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(result->exitCode, 0) << result->out << result->err;
    json report = json::parse(readFile(root_ / (std::string(name) + ".json")));
    EXPECT_EQ(report["problems"][0]["solutions"][2]["summary"], "caught by 01 02 03 04");
    EXPECT_EQ(report["problems"][0]["solutions"][3]["summary"], "caught by 01 02 03 04");
    programs[name] = report["programs_run"];
  }
  EXPECT_GT(programs["first"], 0);
  EXPECT_GT(programs["second"], 0);
  EXPECT_EQ(programs["third"], 0);
  EXPECT_EQ(entries(root_ / "judge-cache"), (std::set<std::string>{"files", "records", "scratch"}));
  EXPECT_TRUE(fs::is_empty(root_ / "judge-cache" / "scratch"));
}

// A run is stopped when its CPU time reaches twice the limit (where every
// run is read at the limit and on machines of another speed), not at the
// next whole second: within 50 ms of CPU time past it, in the sandbox and out.
TEST_F(JudgePackage, StopsARunAtItsCpuTimeLimit) {
  declare({{"echo", "reference"}, {"spin", "alternative"}});
  amend([](json& manifest) { manifest["problems"][0]["time_limit"] = 0.3; });
  for (std::vector<std::string> mode : {std::vector<std::string>{}, std::vector<std::string>{"--no-sandbox"}}) {
    auto result = judge(mode);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    for (const json& run : solution("spin")["runs"]) {
      EXPECT_EQ(run["verdict"], "TL");
      EXPECT_EQ(run["reason"], "CPU time over the limit");
      EXPECT_GE(run["seconds"].get<double>(), 0.6);
      EXPECT_LE(run["seconds"].get<double>(), 0.65) << (mode.empty() ? "sandbox" : "no sandbox");
    }
  }
}

// A run's peak memory is its program's own, in the sandbox and out of it,
// where the kernel would give every program the judge's peak as its own.
TEST_F(JudgePackage, MeasuresEachProgramsOwnPeakMemory) {
  declare({{"echo", "reference"}, {"hold-echo", "accepted"}});
  for (std::vector<std::string> mode : {std::vector<std::string>{}, std::vector<std::string>{"--no-sandbox"}}) {
    std::string where = mode.empty() ? "sandbox" : "no sandbox";
    auto result = judge(mode);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    for (const json& run : solution("echo")["runs"]) EXPECT_LT(run["memory_kib"], 64 * 1024) << where;
    for (const json& run : solution("hold-echo")["runs"]) {
      EXPECT_GE(run["memory_kib"], 100 * 1024) << where;
      EXPECT_LT(run["memory_kib"], 200 * 1024) << where;
    }
  }
}

// `stress` appends a fresh seed word to the generator's command line each
// round; picky goes wrong on the test of round 3, whose last line ends in -3.
TEST_F(JudgePackage, StressStopsAtTheFirstDisagreementAndSavesIt) {
  declare({{"echo", "reference"}, {"picky", "accepted"}}, {{"stress", "generate x"}});
  fs::path saved = root_ / "stress" / "problem" / "picky";
  auto result = tool({"stress", "problem", "picky", "-j", "1", "--out", (root_ / "stress").string()});
  EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
  EXPECT_TRUE(result.out.starts_with("test 3: picky WA: token 1: something instead of x\n")) << result.out;

  // The command line printed makes the saved test again.
  std::string made = result.out.substr(result.out.find("made by: ") + 9);
  made = made.substr(0, made.find('\n'));
  std::vector<std::string> words = judge::words(made);
  ASSERT_EQ(words.size(), 3u) << made;
  EXPECT_EQ(words[1], "x");
  EXPECT_TRUE(words[2].starts_with("stress-") && words[2].ends_with("-3")) << made;
  auto again = package::run((root_ / "bin" / words[0]).string(), "", {.args = {words[1], words[2]}});
  EXPECT_EQ(readFile(saved / "test.in"), again.out);
  EXPECT_EQ(readFile(saved / "answer.ans"), again.out);
  EXPECT_EQ(readFile(saved / "output.out"), "something else\n");
  EXPECT_TRUE(fs::is_empty(root_ / "scratch"));
}

TEST_F(JudgePackage, StressReportsAgreementAndRefusesBadCommandLines) {
  declare({{"echo", "reference"}, {"echo-again", "accepted"}, {"picky", "accepted"}}, {{"stress", "generate x"}});
  auto agree = tool({"stress", "problem", "echo-again", "--count", "20"});
  EXPECT_EQ(agree.exitCode, 0) << agree.out << agree.err;
  EXPECT_EQ(agree.out.substr(0, agree.out.find(" (")), "echo-again agrees with echo on 20 tests of `generate x ...`");

  // Another generator command line replaces the problem's settings.
  auto other = tool({"stress", "problem", "picky", "-n", "2", "-j", "1", "--generator", "generate y"});
  EXPECT_EQ(other.exitCode, 0) << other.out << other.err;

  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"stress", "problem", "nosuch"}, "problem problem has no solution named nosuch (known: echo, echo-again, picky)"},
      {{"stress", "nosuch", "echo"}, "no problem named nosuch (known: problem)"},
      {{"stress", "problem", "picky", "--generator", "make-it x"}, "--generator must start with a generator of the package"},
      {{"stress", "problem", "picky", "--count", "5", "--seconds", "5"}, "excludes"},
      {{"stress", "problem", "picky", "--count", "0"}, "--count"},
  };
  for (const Case& c : cases) {
    auto result = tool(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  // --wide takes the problem's WIDE generator command line.
  declare({{"echo", "reference"}, {"picky", "accepted"}}, {{"wide", "generate x"}});
  auto wide = tool({"stress", "problem", "picky", "--wide", "-j", "1", "--out", (root_ / "stress").string()});
  EXPECT_EQ(wide.exitCode, 1) << wide.out << wide.err;
  EXPECT_NE(wide.out.find("made by: generate x stress-"), std::string::npos) << wide.out;

  declare({{"echo", "reference"}, {"picky", "accepted"}});
  auto unset = tool({"stress", "problem", "picky"});
  EXPECT_EQ(unset.exitCode, 2);
  EXPECT_NE(unset.err.find("declares no stress settings: give --generator"), std::string::npos) << unset.err;
}

// A problem whose tests hold small positive numbers only. Its reference, max,
// prints the larger of two 64-bit integers; the mutant that reads them into
// 32-bit ones passes both tests, and the stress generator, which draws
// numbers far beyond 32 bits, catches it at once.
class MutantPackage : public JudgePackage {
 protected:
  void SetUp() override {
    JudgePackage::SetUp();
    fs::path fixture = fs::path(PACKAGE_SOURCE_DIR) / "tests" / "fixtures" / "mutants";
    fs::copy(fixture / "tests", root_ / "problem" / "tests",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    compile(fixture / "max.cpp", root_ / "bin" / "max");
    compile(fixture / "gen-max.cpp", root_ / "bin" / "gen-max");
    json reference{{"name", "max"}, {"class", "reference"}, {"source", (fixture / "max.cpp").string()}};
    json problem{{"name", "problem"},
                 {"dir", fixture.string()},
                 {"script", (root_ / "problem" / "tests" / "script.txt").string()},
                 {"time_limit", 1},
                 {"memory_limit", 256},
                 {"stress", "gen-max 1000000000000"},
                 {"solutions", {reference}}};
    json manifest{{"bin", (root_ / "bin").string()}, {"generators", {"gen-max"}}, {"problems", {problem}}};
    writeFile(root_ / "package.json", manifest.dump());
  }

  static void compile(const fs::path& source, const fs::path& program) {
    auto result = package::run("g++", "", {.args = {"-O2", "-std=c++20", "-o", program.string(), source.string()}});
    ASSERT_TRUE(result.exitedCleanly()) << result.err;
  }

  // Runs `mutants` and reads its JSON report.
  package::RunResult mutants(std::vector<std::string> args = {}) {
    fs::remove(root_ / "mutants.json");
    args.insert(args.begin(), {"mutants", "--seconds", "2", "--out", (root_ / "mutants").string(), "--json",
                               (root_ / "mutants.json").string()});
    auto result = tool(args);
    if (fs::exists(root_ / "mutants.json")) report_ = json::parse(readFile(root_ / "mutants.json"));
    return result;
  }

  const json& analysis() const { return report_["problems"][0]; }

  // How many mutants each test caught, by the test's number.
  std::map<std::string, int> caughtByTest() const {
    std::map<std::string, int> caught;
    for (const json& entry : analysis()["caught"]) caught[entry["test"].get<std::string>()]++;
    return caught;
  }

  const std::string narrow = "5:3 narrow: `long long a = 0, b = 0;` -> `int a = 0, b = 0;`";
};

TEST_F(MutantPackage, FindsTheGapInTheTestsAndTheTestThatClosesIt) {
  auto first = mutants();
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_EQ(analysis()["made"], 11);
  EXPECT_EQ(analysis()["compiled"], 11);
  EXPECT_EQ(analysis()["not_compiled"], 0);
  EXPECT_EQ(caughtByTest(), (std::map<std::string, int>{{"01", 6}, {"02", 1}}));
  ASSERT_EQ(analysis()["gaps"].size(), 1u) << first.out;
  EXPECT_EQ(analysis()["gaps"][0]["mutant"], narrow);
  EXPECT_EQ(analysis()["equivalent"],
            (json{"5:17 literal: `long long a = 0, b = 0;` -> `long long a = 1, b = 0;`",
                  "5:24 literal: `long long a = 0, b = 0;` -> `long long a = 0, b = 1;`",
                  "7:21 relational: `auto distance = a < b ? b - a : a - b;` -> `auto distance = a <= b ? b - a : a - b;`"}));
  EXPECT_EQ(analysis()["score"], 87.5);
  EXPECT_NE(first.out.find("mutation score: 87.5% (7 caught by the tests, 1 gap)\n"), std::string::npos) << first.out;

  // The command line printed makes the saved test again; on it the
  // reference prints the larger number and the mutant does not.
  fs::path gap = root_ / "mutants" / "problem" / "gap-1";
  std::string command = analysis()["gaps"][0]["command"];
  EXPECT_NE(first.out.find("add the test: " + command), std::string::npos) << first.out;
  EXPECT_EQ(analysis()["gaps"][0]["test_file"], (gap / "test.in").string());
  EXPECT_EQ(readFile(gap / "command.txt"), command + "\n");
  EXPECT_EQ(readFile(gap / "mutant.txt"), narrow + "\n");
  std::vector<std::string> words = judge::words(command);
  ASSERT_EQ(words.size(), 3u) << command;
  auto made = package::run((root_ / "bin" / words[0]).string(), "", {.args = {words[1], words[2]}});
  std::string test = readFile(gap / "test.in");
  EXPECT_EQ(test, made.out);
  long long a = 0, b = 0;
  std::istringstream(test) >> a >> b;
  EXPECT_EQ(package::run((root_ / "bin" / "max").string(), test).out, std::to_string(std::max(a, b)) + "\n");
  compile(gap / "mutant.cpp", root_ / "mutant");
  EXPECT_NE(package::run((root_ / "mutant").string(), test).out, std::to_string(std::max(a, b)) + "\n");

  // The proposed test, added to the script, catches the mutant.
  std::ofstream(root_ / "problem" / "tests" / "script.txt", std::ios::app) << command << "\n";
  auto second = mutants();
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_EQ(caughtByTest(), (std::map<std::string, int>{{"01", 6}, {"02", 1}, {"03", 1}}));
  EXPECT_TRUE(analysis()["gaps"].empty());
  EXPECT_EQ(analysis()["score"], 100.0);
  EXPECT_NE(second.out.find("mutation score: 100.0% (8 caught by the tests, 0 gaps)\n"), std::string::npos)
      << second.out;
  EXPECT_FALSE(fs::exists(gap));  // the earlier run's gap is gone with it
  EXPECT_TRUE(fs::is_empty(root_ / "scratch"));
}

// --limit takes mutants evenly spread over the source; without a stress
// generator the survivors are listed untested; a mutant that does not
// compile is dropped and counted.
TEST_F(MutantPackage, SpreadsALimitAndCountsWhatItCannotTest) {
  amend([](json& manifest) { manifest["problems"][0].erase("stress"); });
  auto limited = mutants({"--limit", "4"});
  ASSERT_EQ(limited.exitCode, 0) << limited.out << limited.err;
  EXPECT_EQ(analysis()["made"], 4);
  EXPECT_EQ(caughtByTest(), (std::map<std::string, int>{{"01", 1}, {"02", 1}}));
  EXPECT_EQ(analysis()["not_stress_tested"],
            (json{narrow, "5:24 literal: `long long a = 0, b = 0;` -> `long long a = 0, b = 1;`"}));
  EXPECT_TRUE(analysis()["equivalent"].empty());
  EXPECT_NE(limited.out.find("not stress-tested (the problem declares no stress generator): 2\n"), std::string::npos)
      << limited.out;

  // Narrowed alone, either number leaves std::max two types to choose from.
  writeFile(root_ / "problem" / "max.cpp",
            "#include <algorithm>\n#include <iostream>\n\nint main() {\n  long long a = 0;\n  long long b = 0;\n"
            "  std::cin >> a >> b;\n  std::cout << std::max(a, b) << \"\\n\";\n}\n");
  compile(root_ / "problem" / "max.cpp", root_ / "bin" / "max");  // as the build would
  amend([&](json& manifest) {
    manifest["problems"][0]["solutions"][0]["source"] = (root_ / "problem" / "max.cpp").string();
  });
  auto dropped = mutants();
  ASSERT_EQ(dropped.exitCode, 0) << dropped.out << dropped.err;
  // The third, std::min for std::max, compiles and the test catches it.
  EXPECT_EQ(analysis()["made"], 5);
  EXPECT_EQ(analysis()["compiled"], 3);
  EXPECT_EQ(analysis()["not_compiled"], 2);
  EXPECT_EQ(caughtByTest(), (std::map<std::string, int>{{"01", 1}}));
  EXPECT_NE(dropped.out.find("problem: 5 mutants, 3 compiled (2 do not compile)\n"), std::string::npos) << dropped.out;
  EXPECT_TRUE(fs::is_empty(root_ / "scratch"));
}

// Mutants are made from the reference's source and judged against its
// answers: a reference without a source or that fails a test stops its
// problem, and the analysis says so and exits with 1.
TEST_F(JudgePackage, MutantsStopAtAReferenceTheyCannotUse) {
  struct Case {
    std::string source, message;
  };
  const Case cases[] = {
      {"", "the reference crash declares no source"},
      {std::string(PACKAGE_SOURCE_DIR) + "/tests/programs/misbehave.cpp",
       "the reference crash failed on test 0"},  // 01 or 02: whichever of the parallel runs ends first
  };
  for (const Case& c : cases) {
    declare({{"crash", "reference"}});
    amend([&](json& manifest) { manifest["problems"][0]["solutions"][0]["source"] = c.source; });
    auto result = tool({"mutants", "--out", (root_ / "mutants").string()});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_TRUE(result.out.starts_with("problem: STOPPED: " + c.message)) << result.out;
  }
  EXPECT_TRUE(fs::is_empty(root_ / "scratch"));
}

TEST_F(JudgePackage, RunRendersTheStatementWithItsSample) {
  declare({{"echo", "reference"}});
  script({"[sample] one.txt", "generate 4 5"});
  writeFile(root_ / "problem" / "statement.md", "# Echo\n\nPrint the input.\n\n{{sample 1}}\n\nAs it came.\n");
  auto result = tool({"run", "--out", (root_ / "out").string()});
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  std::string page = readFile(root_ / "out" / "statements" / "problem.html");
  EXPECT_NE(page.find("<pre class=\"input\">1 2 3\n</pre></td><td><pre class=\"output\">1 2 3\n</pre>"), std::string::npos);
  EXPECT_TRUE(fs::exists(root_ / "out" / "statements" / "booklet.pdf"));
  EXPECT_TRUE(fs::is_empty(root_ / "scratch"));
}

TEST_F(JudgePackage, StatementsStopAtAFaultAndWriteNothing) {
  struct Case {
    std::string reference, statement, message;
  };
  const Case cases[] = {
      {"echo", "", "problem: no statement ("},
      {"echo", "# Echo\n\n$n \\le {{MAX_N}}$\n", "statement.md:3: {{MAX_N}} names no constant"},
      {"echo", "# Echo\n", "statement.md: shows 0 of the 1 samples"},
      {"crash", "# Echo\n\n{{sample 1}}\n", "problem: sample 1 (one.txt): the reference crash fails: RE"},
  };
  for (const Case& c : cases) {
    declare({{c.reference, "reference"}});
    script({"[sample] one.txt"});
    fs::remove(root_ / "problem" / "statement.md");
    if (!c.statement.empty()) writeFile(root_ / "problem" / "statement.md", c.statement);
    auto result = tool({"statements", "--out", (root_ / "statements").string()});
    EXPECT_EQ(result.exitCode, 1) << c.message;
    EXPECT_NE(result.err.find("judge: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(root_ / "statements"));
  }
  auto unknown = tool({"statements", "--problem", "nosuch"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("no problem named nosuch (known: problem)"), std::string::npos) << unknown.err;
}

// What an export needs beyond the judging: a contest, a UUID, a statement,
// and solutions' sources.
class ExportPackage : public JudgePackage {
 protected:
  void declareExportable(const std::vector<std::pair<std::string, std::string>>& solutions) {
    declare(solutions);
    writeFile(root_ / "problem" / "tests" / "two.txt", "4\n5\n");
    script({"[sample] one.txt", "two.txt"});
    writeFile(root_ / "problem" / "statement.md", "# Echo\n\nPrint the input.\n\n{{sample 1}}\n\nAs it came.\n");
    // Each submission is the misbehave program's source: built under the
    // solution's name, it behaves as the name says.
    std::string misbehave = std::string(PACKAGE_SOURCE_DIR) + "/tests/programs/misbehave.cpp";
    for (const auto& [name, kind] : solutions) {
      fs::copy_file(misbehave, root_ / "problem" / (name + ".cpp"), fs::copy_options::overwrite_existing);
    }
    amend([&](json& manifest) {
      manifest["source_dir"] = PACKAGE_SOURCE_DIR;
      manifest["contest"] = {{"title", "Test Contest"}, {"source", "Test Contest"}, {"license", "cc0"},
                             {"rights_owner", "Nobody"}};
      auto& problem = manifest["problems"][0];
      problem["uuid"] = "5b8f6a1e-0c47-4c1e-9a55-2f1d3c0b7e21";
      problem["validator"] = "accept";
      for (auto& solution : problem["solutions"]) {
        solution["source"] = (root_ / "problem" / (solution["name"].get<std::string>() + ".cpp")).string();
      }
    });
    link("accept");
    writeFile(root_ / "problem" / "validator.cpp", "int main() {}\n");
  }

  // The report goes to a folder that does not exist yet: the tool makes it.
  package::RunResult exportTo(const fs::path& out) {
    return tool({"export", "--out", out.string(), "-j", "1", "--json", (root_ / "reports" / "export.json").string()});
  }

};

TEST_F(ExportPackage, WritesAndLaterReplacesItsOwnExport) {
  declareExportable({{"echo", "reference"}, {"wrong", "alternative"}});
  fs::path out = root_ / "export";
  auto first = exportTo(out);
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_EQ(readFile(out / "problem" / "data" / "sample" / "01.in"), "1 2 3\n");
  EXPECT_EQ(readFile(out / "problem" / "data" / "secret" / "02.ans"), "4\n5\n");
  EXPECT_TRUE(fs::exists(out / "problem" / "submissions" / "accepted" / "echo.cpp"));
  EXPECT_TRUE(fs::exists(out / "problem" / "submissions" / "wrong_answer" / "wrong.cpp"));
  EXPECT_NE(readFile(out / "problem" / "problem.yaml").find("uuid: 5b8f6a1e-0c47-4c1e-9a55-2f1d3c0b7e21"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(out / "problem.zip"));
  EXPECT_TRUE(fs::exists(root_ / "reports" / "export.json"));

  // Its own earlier export is replaced whole: nothing of it stays.
  writeFile(out / "problem" / "left-over.txt", "from before\n");
  auto second = exportTo(out);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_FALSE(fs::exists(out / "problem" / "left-over.txt"));
  // Beside the manifest, as in a build folder: the cache of results and the
  // output folders' locks.
  EXPECT_EQ(entries(root_), (std::set<std::string>{"bin", "export", "judge-cache", "judge-locks", "package.json",
                                                   "problem", "reports", "scratch"}));
  EXPECT_TRUE(fs::is_empty(root_ / "scratch"));
}

TEST_F(ExportPackage, RefusesBadInputAndWritesNothing) {
  declareExportable({{"echo", "reference"}, {"wrong", "alternative"}});
  fs::create_directories(root_ / "mine");
  writeFile(root_ / "mine" / "notes.txt", "my own notes\n");
  writeFile(root_ / "a-file", "a file\n");
  struct Case {
    std::string out;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"mine", 2, "--out " + (root_ / "mine").string() + " holds files the package tool did not write (it has no .package-export)"},
      {"a-file", 2, "--out " + (root_ / "a-file").string() + " is a file, not a folder"},
  };
  for (const Case& c : cases) {
    auto result = exportTo(root_ / c.out);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.out;
    EXPECT_TRUE(result.err.starts_with("judge: " + c.message)) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
  EXPECT_EQ(readFile(root_ / "mine" / "notes.txt"), "my own notes\n");
  EXPECT_EQ(entries(root_ / "mine"), std::set<std::string>{"notes.txt"});
  EXPECT_EQ(readFile(root_ / "a-file"), "a file\n");

  // A name the format cannot take, and a package that fails its expectations.
  amend([](json& manifest) { manifest["problems"][0]["name"] = "Echo_Twice"; });
  auto badName = exportTo(root_ / "export");
  EXPECT_EQ(badName.exitCode, 2);
  EXPECT_NE(badName.err.find("problem Echo_Twice cannot be exported"), std::string::npos) << badName.err;
  declareExportable({{"echo", "reference"}, {"wrong", "accepted"}});
  auto failing = exportTo(root_ / "export");
  EXPECT_EQ(failing.exitCode, 1);
  EXPECT_NE(failing.err.find("does not meet its expectations, so nothing is exported"), std::string::npos);
  // Nothing but what the judging wrote beside the manifest: the cache and the output folder's lock.
  EXPECT_EQ(entries(root_), (std::set<std::string>{"a-file", "bin", "judge-cache", "judge-locks", "mine",
                                                   "package.json", "problem", "reports", "scratch"}));
}

// Keeps every core busy with twice as many spinning processes as there are
// cores, each in a session of its own as a user's programs are, until it
// goes out of scope.
class Load {
 public:
  explicit Load(unsigned processes) {
    for (unsigned i = 0; i < processes; i++) {
      pid_t pid = fork();
      if (pid == 0) {
        setsid();
        static volatile unsigned long turns = 0;
        for (;;) turns = turns + 1;
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~Load() {
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
  }

 private:
  std::vector<pid_t> pids_;
};

// Run alone (the build marks it so): the load would slow every other test.
class JudgeUnderLoad : public JudgePackage {};

// A verdict is the program's and the test's, not the machine's: judged once
// idle and once while busy processes load every core, the same package gets
// the same verdicts: a program that needs a third of its CPU time passes,
// one that needs most of it is near the limit (which fails the run both
// times), one that spins and one that sleeps time out.
TEST_F(JudgeUnderLoad, GivesTheSameVerdictsOnABusyMachine) {
  const std::vector<std::string> names{"echo", "busy-300", "busy-800", "spin", "sleep"};
  declare({{"echo", "reference"},
           {"busy-300", "accepted"},
           {"busy-800", "accepted"},
           {"spin", "alternative"},
           {"sleep", "alternative"}});
  auto matrix = [&] {
    std::map<std::string, std::vector<std::string>> all;
    for (const std::string& name : names)
      for (const json& run : solution(name)["runs"])
        all[name].push_back(run["verdict"].get<std::string>() + (run.value("near_limit", false) ? " near" : ""));
    return all;
  };
  auto idle = judge({"--no-cache"});
  EXPECT_EQ(idle.exitCode, 1) << idle.out;
  auto quiet = matrix();
  std::string busyOut;
  {
    Load load(2 * std::max(1u, std::thread::hardware_concurrency()));
    auto busy = judge({"--no-cache"});
    EXPECT_EQ(busy.exitCode, 1) << busy.out;
    busyOut = busy.out;
  }
  EXPECT_EQ(matrix(), quiet) << busyOut;
  EXPECT_EQ(quiet.at("busy-300"), (std::vector<std::string>{"OK", "OK"}));
  EXPECT_EQ(quiet.at("busy-800"), (std::vector<std::string>{"OK near", "OK near"}));
  EXPECT_EQ(quiet.at("spin"), (std::vector<std::string>{"TL", "TL"}));
  EXPECT_EQ(quiet.at("sleep"), (std::vector<std::string>{"TL", "TL"}));
  EXPECT_EQ(busyOut.find("Repeated:"), std::string::npos) << busyOut;
}

// How a run ended gives its verdict: every stop for CPU time is a time limit,
// whichever counter saw it, even where the program's own clock says less.
TEST(LimitsVerdict, EveryCpuStopIsATimeLimit) {
  judge::Limits limits;
  limits.seconds = 2;
  struct Case {
    std::string name;
    judge::Outcome outcome;
    judge::Verdict verdict;
  };
  auto ended = [](auto change) {
    judge::Outcome outcome;
    outcome.exitCode = 0;
    outcome.cpuSeconds = 1.9;
    change(outcome);
    return outcome;
  };
  using judge::Verdict;
  const Case cases[] = {
      {"exited", ended([](auto&) {}), Verdict::OK},
      {"the judge's CPU watch", ended([](auto& o) { o.cpuKill = true, o.signal = SIGKILL, o.exitCode = -1; }), Verdict::TL},
      {"the kernel's CPU limit", ended([](auto& o) { o.signal = SIGXCPU, o.exitCode = -1; }), Verdict::TL},
      {"over the limit, however it ended", ended([](auto& o) { o.cpuSeconds = 2.1, o.signal = SIGSEGV; }), Verdict::TL},
      {"the wall clock", ended([](auto& o) { o.wallTimeout = true, o.signal = SIGKILL; }), Verdict::TL},
      {"a signal of its own", ended([](auto& o) { o.signal = SIGKILL, o.exitCode = -1; }), Verdict::RE},
      {"a crash", ended([](auto& o) { o.signal = SIGSEGV, o.exitCode = -1; }), Verdict::RE},
      {"memory first", ended([](auto& o) { o.memoryKill = true, o.cpuKill = true; }), Verdict::ML},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(judge::verdictName(judge::limitsVerdict(c.outcome, limits, "/nonexistent").verdict),
              judge::verdictName(c.verdict))
        << c.name;
  }
}

// A misspelt name gets every known name where they are few, the nearest
// few where they are many (a package has over a hundred solutions).
TEST(NamesToOffer, AllWhenFewTheNearestWhenMany) {
  std::vector<std::string> few = {"echo", "echo-again"};
  EXPECT_EQ(judge::namesToOffer("echo-agian", few), "known: echo, echo-again");
  std::vector<std::string> many;
  for (const char* name : {"tower-game-dp", "tower-game-halving", "tower-game-greedy", "recipe-cost-dfs",
                           "recipe-cost-dfs-once", "recipe-cost-dfs-int", "recipe-cost-passes", "grid-a", "grid-b",
                           "grid-c", "grid-d", "grid-e", "grid-f"}) {
    many.push_back(name);
  }
  EXPECT_EQ(judge::namesToOffer("recipe-cost-dfs-ince", many),
            "nearest: recipe-cost-dfs-once, recipe-cost-dfs-int, recipe-cost-dfs");
  EXPECT_EQ(judge::nearestName("tower-game-halvign", many), "tower-game-halving");
  EXPECT_EQ(judge::nearestName("something-else", many), "");
}

}  // namespace
