/*
 * Starts a program in a child process, feeds it input through a pipe while collecting both
 * outputs, then reaps it and reports how it ended and what it used. `run` does the work: it forks,
 * `startChild` sets up descriptors and limits before exec, `exchange` moves the bytes until the
 * deadline, and `wait4` gives status and usage. The other runners go through `run` and turn its
 * result into maps or test assertions. A descriptor is -1 once closed, and that value steers the
 * polling loop.
 */
#include "run.h"
#include "stack-size.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace package {

namespace {

struct Pipe {
  int read = -1;
  int write = -1;
};

// Close-on-exec keeps these ends out of programs that other threads start meanwhile; a stray copy
// of a write end would hold back end of file. The copies `dup2` makes in the child lack the flag,
// so they survive exec.
Pipe makePipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe2: ") + strerror(errno));
  return {fds[0], fds[1]};
}

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

void setLimit(int resource, rlim_t value) {
  rlimit limit{value, value};
  setrlimit(resource, &limit);
}

// Between fork and exec only async-signal-safe calls: other threads of the
// test may hold locks the child would wait on for ever.
[[noreturn]] void startChild(const std::vector<char*>& argv, const RunOptions& options, Pipe& in, Pipe& out,
                             Pipe& err) {
  if (options.inputFile.empty()) {
    dup2(in.read, STDIN_FILENO);
  } else {
    int file = open(options.inputFile.c_str(), O_RDONLY);
    if (file < 0) _exit(127);
    // `open` returns 0 itself if the test runs with standard input closed; closing it then would
    // leave the program without input.
    if (file != STDIN_FILENO) {
      dup2(file, STDIN_FILENO);
      close(file);
    }
  }
  dup2(out.write, STDOUT_FILENO);
  dup2(err.write, STDERR_FILENO);
  signal(SIGPIPE, SIG_DFL);  // the test ignores it; the program gets the default
  if (options.stackLimitBytes) {
    setLimit(RLIMIT_STACK, *options.stackLimitBytes);
  } else if (options.stackSoftLimitBytes) {
    // Only the soft value changes, so the hard limit is read first and handed back as it was.
    rlimit limit{};
    getrlimit(RLIMIT_STACK, &limit);
    limit.rlim_cur = *options.stackSoftLimitBytes;
    setrlimit(RLIMIT_STACK, &limit);
  } else {
    raiseSoftStackLimit();  // as the package tool starts programs
  }
  if (options.addressSpaceLimitBytes) setLimit(RLIMIT_AS, *options.addressSpaceLimitBytes);
  if (options.cpuLimitSeconds) {
    rlimit limit{*options.cpuLimitSeconds, *options.cpuLimitSeconds + 1};
    setrlimit(RLIMIT_CPU, &limit);
  }
  // Comes after the input file is opened, so a relative `inputFile` is resolved in the test's
  // folder, but a relative program path with a slash in the new one.
  if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(127);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Feeds `input` and drains both outputs until the program closes them or
// the deadline passes. Returns false on timeout.
bool exchange(std::string_view input, int& in, int& out, int& err, RunResult& result,
              std::chrono::steady_clock::time_point deadline) {
  size_t written = 0;
  if (input.empty()) closeFd(in);
  // A blocking write of a large input could wait on a program that is itself waiting for its full
  // output pipe to be drained.
  if (in >= 0) fcntl(in, F_SETFL, O_NONBLOCK);
  char buffer[65536];
  while (out >= 0 || err >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Less than a whole millisecond counts as timed out. This also keeps negative values from
    // `poll`, which would take them as no timeout at all.
    if (left.count() <= 0) return false;
    // `poll` skips negative descriptors and reports no events for them, so closed streams can stay
    // in the array.
    pollfd fds[3] = {{in, POLLOUT, 0}, {out, POLLIN, 0}, {err, POLLIN, 0}};
    if (poll(fds, 3, static_cast<int>(left.count())) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("poll: ") + strerror(errno));
    }
    if (in >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      // A write may be partial: if 65,536 of 100,000 bytes go in, the next round offers the
      // remaining 34,464.
      ssize_t n = write(in, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      if (n < 0 && errno != EAGAIN) closeFd(in);  // the program stopped reading
      // Closing the pipe is what gives the program end of file.
      if (written == input.size()) closeFd(in);
    }
    for (auto [fd, text, revents] : {std::tuple{&out, &result.out, fds[1].revents},
                                     std::tuple{&err, &result.err, fds[2].revents}}) {
      // A hang-up can arrive with bytes still in the pipe, so it leads to a read too; only a read
      // of 0 bytes or an error closes the stream.
      if (*fd < 0 || !(revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(*fd, buffer, sizeof buffer);
      if (n > 0) text->append(buffer, static_cast<size_t>(n));
      else if (n == 0 || errno != EINTR) closeFd(*fd);
    }
  }
  closeFd(in);
  return true;
}

}  // namespace

std::string program(std::string_view name) { return std::string(PACKAGE_BIN_DIR) + "/" + std::string(name); }

RunResult run(const std::string& path, std::string_view input, const RunOptions& options) {
  // A program that stops reading must not kill the test with SIGPIPE: the
  // test ignores it for good, as threads may be running programs at once.
  static const bool sigpipeIgnored = [] { return signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
  (void)sigpipeIgnored;

  // Built before the fork because allocating is not allowed in the child. The pointers borrow from
  // `path` and `options.args`.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : options.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  Pipe in = makePipe(), out = makePipe(), err = makePipe();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + strerror(errno));
  if (pid == 0) startChild(argv, options, in, out, err);
  // The parent must drop the child's ends: with its own copy of a write end open, it would never
  // see end of file and each run would last until the deadline.
  closeFd(in.read);
  closeFd(out.write);
  closeFd(err.write);

  RunResult result;
  auto deadline = std::chrono::steady_clock::now() + options.timeout;
  result.timedOut = !exchange(options.inputFile.empty() ? input : "", in.write, out.read, err.read, result, deadline);
  // Must precede `wait4`, which has no timeout of its own.
  if (result.timedOut) kill(pid, SIGKILL);
  closeFd(in.write);
  closeFd(out.read);
  closeFd(err.read);

  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  // The program may still exit by itself between the deadline and the kill; a timeout reports -1
  // even then.
  if (result.timedOut) result.exitCode = -1;
  auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  result.peakKiB = usage.ru_maxrss;
  return result;
}

RunResult runProgram(std::string_view name, std::string_view input, const RunOptions& options) {
  return run(program(name), input, options);
}

std::string visible(std::string_view bytes) {
  std::string shown;
  for (char c : bytes) {
    if (c == '\n') shown += "\\n";
    else if (c == '\t') shown += "\\t";
    else if (c == '\r') shown += "\\r";
    else shown += c;
  }
  return shown;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  // An empty file sets the fail bit on `text` here, but `str()` still returns an empty string.
  text << file.rdbuf();
  return text.str();
}

// A rejected test is recorded as a failure without stopping the caller, which gets whatever lines
// could be parsed. A line ending in `MAX_LENGTH 1000000 66834` maps MAX_LENGTH to 66834; a
// repeated name keeps its last value.
std::map<std::string, long long> boundsReached(std::string_view validator, std::string_view test) {
  RunResult verdict = runProgram(validator, test);
  EXPECT_EQ(verdict.exitCode, 0) << verdict.err;
  std::map<std::string, long long> reached;
  std::istringstream lines(verdict.out);
  std::string side, name;
  long long bound = 0, extreme = 0;
  while (lines >> side >> name >> bound >> extreme) reached[name] = extreme;
  return reached;
}

Scratch::Scratch() {
  std::string pattern = (std::filesystem::temp_directory_path() / "package-test-XXXXXX").string();
  // `mkdtemp` replaces the X's in place, so `pattern` holds the real, unique path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp: " + std::string(strerror(errno)));
  path_ = pattern;
}

Scratch::~Scratch() {
  // The overload with an error code is used because a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string Scratch::write(const std::string& name, std::string_view text) const {
  std::string file = (path_ / name).string();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write " + file);
  return file;
}

RunResult runChecker(std::string_view checker, const Scratch& scratch, std::string_view input,
                     std::string_view output, std::string_view answer, const RunOptions& options) {
  // Any `args` of the caller are replaced; the other options carry over. The file names are fixed,
  // so concurrent calls need separate `scratch` folders.
  RunOptions withFiles = options;
  withFiles.args = {scratch.write("input", input), scratch.write("output", output), scratch.write("answer", answer)};
  return runProgram(checker, "", withFiles);
}

testing::AssertionResult answers(std::string_view name, std::string_view input, std::string_view expected) {
  RunResult result = runProgram(name, input);
  if (result.exitedCleanly() && result.out == expected) return testing::AssertionSuccess();
  auto failure = testing::AssertionFailure();
  failure << name << " on input \"" << visible(input) << "\"\n  expected \"" << visible(expected)
          << "\"\n  printed  \"" << visible(result.out) << "\"";
  // A clean run with wrong text shows just the texts; the exit details appear when the ending
  // itself was at fault.
  if (!result.exitedCleanly()) {
    failure << "\n  exit code " << result.exitCode << ", signal " << result.signal
            << (result.timedOut ? ", timed out" : "") << ", stderr: " << result.err;
  }
  return failure;
}

testing::AssertionResult refusedAsFailure(const RunResult& result) {
  if (result.exitCode == 3 && result.out.empty() && result.err.starts_with("FAIL")) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "not refused as a failure: exit code " << result.exitCode << ", signal "
                                     << result.signal << ", " << result.out.size() << " bytes of output, stderr "
                                     << visible(result.err);
}

}  // namespace package
