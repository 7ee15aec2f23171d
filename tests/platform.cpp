// The build every program shares: a 256 MiB main stack whatever the caller's
// `ulimit -s`, and live assertions.
#include "run.h"

#include <csignal>

namespace {

using package::run;

std::string testProgram(const char* name) { return std::string(PACKAGE_TEST_BIN_DIR) + "/" + name; }

constexpr rlim_t eightMiB = 8192 * 1024;

TEST(Platform, MillionFramesDeepUnderEightMegabyteStack) {
  auto result = run(testProgram("deep-recursion"), "1000000\n", {.stackLimitBytes = eightMiB});
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "1000000\n");
}

TEST(Platform, MainSeesArgumentsInputAndExitCode) {
  // main runs on a stack of its own; what the program was started with must
  // reach it unchanged.
  const std::string input("first line\n\0binary\xff tail without line end", 41);
  auto result = run(testProgram("process-echo"), input, {.args = {"7", "two words", ""}, .stackLimitBytes = eightMiB});
  EXPECT_EQ(result.exitCode, 7);
  EXPECT_EQ(result.out, "7\ntwo words\n\n" + input);
  EXPECT_EQ(result.err, "");
}

TEST(Platform, AssertionsAreLive) {
  auto result = run(testProgram("failed-assertion"), "");
  EXPECT_EQ(result.signal, SIGABRT);
  EXPECT_NE(result.err.find("assertions are live"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
}

}  // namespace
