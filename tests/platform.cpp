// The build every program shares: a 256 MiB main stack whatever the caller's
// `ulimit -s`, in the program's only thread, and live assertions.
#include "run.h"

#include <csignal>

namespace {

using package::run;

std::string testProgram(const char* name) { return std::string(PACKAGE_TEST_BIN_DIR) + "/" + name; }

constexpr rlim_t eightMiB = 8192 * 1024;

// main gets its stack one of three ways, by the limit it starts with: the
// package tool's (large enough already), a soft limit it may raise (it starts
// again with a larger one), or a hard one (a stack of its own in the same
// thread). Each must behave the same.
struct StackCase {
  const char* what;
  package::RunOptions options;
};
const StackCase stackCases[] = {
    {"the package tool's stack limit", {}},
    {"ulimit -S -s 8192", {.stackSoftLimitBytes = eightMiB}},
    {"ulimit -s 8192, soft and hard", {.stackLimitBytes = eightMiB}},
};

TEST(Platform, MillionFramesDeepWhateverTheStackLimit) {
  for (const StackCase& c : stackCases) {
    SCOPED_TRACE(c.what);
    auto result = run(testProgram("deep-recursion"), "1000000\n", c.options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "1000000\n");
  }
}

TEST(Platform, MainSeesArgumentsInputAndExitCode) {
  // What the program was started with must reach main unchanged.
  const std::string input("first line\n\0binary\xff tail without line end", 41);
  for (const StackCase& c : stackCases) {
    SCOPED_TRACE(c.what);
    package::RunOptions options = c.options;
    options.args = {"7", "two words", ""};
    auto result = run(testProgram("process-echo"), input, options);
    EXPECT_EQ(result.exitCode, 7);
    EXPECT_EQ(result.out, "7\ntwo words\n\n" + input);
    EXPECT_EQ(result.err, "");
  }
}

// A second thread would take the C library off its single-thread fast paths.
TEST(Platform, MainRunsInTheOnlyThread) {
  for (const StackCase& c : stackCases) {
    SCOPED_TRACE(c.what);
    auto result = run(testProgram("thread-count"), "", c.options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "1\n");
  }
}

TEST(Platform, ExitFromTheDeepestFrameAndStackOverflowEndAsBefore) {
  for (const StackCase& c : stackCases) {
    SCOPED_TRACE(c.what);
    auto left = run(testProgram("deep-recursion"), "1000000 exit\n", c.options);
    EXPECT_EQ(left.exitCode, 5);
    EXPECT_EQ(left.out, "left from the bottom\n");
    // Far past the stack: never a silent end. AddressSanitizer reports the
    // fault and exits; the normal build gets SIGSEGV.
    auto overflow = run(testProgram("deep-recursion"), "100000000\n", c.options);
    EXPECT_EQ(overflow.out, "");
    if (PACKAGE_SANITIZE) {
      EXPECT_NE(overflow.exitCode, 0);
      EXPECT_NE(overflow.err.find("AddressSanitizer"), std::string::npos) << overflow.err;
    } else {
      EXPECT_EQ(overflow.signal, SIGSEGV);
    }
  }
}

TEST(Platform, AssertionsAreLive) {
  for (const StackCase& c : stackCases) {
    SCOPED_TRACE(c.what);
    auto result = run(testProgram("failed-assertion"), "", c.options);
    EXPECT_EQ(result.signal, SIGABRT);
    EXPECT_NE(result.err.find("assertions are live"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
