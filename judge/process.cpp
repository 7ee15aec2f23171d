/*
 * Runs a program as a child in its own process group, with its streams tied to files, and reports
 * how it ended and what time and memory it took. execute opens the files and forks; startChild
 * sets the child's limits and turns it into the program, while the parent polls until it ends. The
 * kernel enforces CPU time, output size and stack, and the parent kills for wall time and resident
 * memory. Calls may overlap on several threads: they share the set of running groups, guarded by
 * its mutex, which killAll goes through.
 */
#include "process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace judge {

namespace {

// Process groups of the programs running now, so that a stop kills them all.
std::mutex runningMutex;
// Each entry is a child's pid and also its group's number, as the child leads its own group.
std::set<pid_t> running;

// Resident memory of a running process in KiB, 0 when it is gone.
long residentKiB(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(pid));
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return 0;
  long pages = 0, resident = 0;
  int read = std::fscanf(file, "%ld %ld", &pages, &resident);
  std::fclose(file);
  // The second number in statm is the resident size in pages: 500 pages of 4096 bytes give 2000
  // KiB.
  return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

int openFile(const std::string& path, int flags) {
  // Close-on-exec keeps these descriptors out of programs that other threads start meanwhile. The
  // copies dup2 makes lack the flag, so the child's own three streams survive exec.
  int fd = open(path.empty() ? "/dev/null" : path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot open " + path + ": " + strerror(errno));
  return fd;
}

void setLimit(int resource, rlim_t value) {
  rlimit limit{value, value};
  setrlimit(resource, &limit);
}

// Between fork and exec only async-signal-safe calls are allowed.
[[noreturn]] void startChild(char* const argv[], int in, int out, int err, const Limits& limits,
                             const char* directory) {
  setpgid(0, 0);
  if (*directory != '\0' && chdir(directory) != 0) _exit(127);
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  // The kernel counts CPU time in whole seconds, so the limit is rounded up with one to spare: 1.5
  // s gives a soft limit of 3 and a hard one of 4.
  auto seconds = static_cast<rlim_t>(std::ceil(limits.seconds)) + 1;
  rlimit cpu{seconds, seconds + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  // Memory is watched from outside, as resident memory: the address space
  // says little here, as every program reserves a 256 MiB stack it seldom
  // touches, and sanitizer builds reserve terabytes of shadow memory.
  setLimit(RLIMIT_FSIZE, static_cast<rlim_t>(limits.outputBytes));
  if (limits.stackMiB > 0) setLimit(RLIMIT_STACK, static_cast<rlim_t>(limits.stackMiB) << 20);
  setLimit(RLIMIT_CORE, 0);
  // An ignored signal stays ignored across exec, and main ignores SIGPIPE, so the default is put
  // back for the program.
  signal(SIGPIPE, SIG_DFL);
  execv(argv[0], argv);
  // Reached only when execv fails; execute reads 127 as a failed start.
  _exit(127);
}

}  // namespace

Outcome execute(const Launch& launch) {
  std::vector<char*> argv;
  // Built before the fork because the child may not allocate. The pointers lead into
  // launch.command.
  for (const std::string& word : launch.command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  int in = openFile(launch.input, O_RDONLY);
  int out = openFile(launch.output, O_WRONLY | O_CREAT | O_TRUNC);
  int err = openFile(launch.errors, O_WRONLY | O_CREAT | O_TRUNC);

  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  {
    // Held across fork and insert, so killAll cannot run between them and miss a program just
    // started.
    std::lock_guard<std::mutex> lock(runningMutex);
    pid = fork();
    if (pid == 0) startChild(argv.data(), in, out, err, launch.limits, launch.directory.c_str());
    if (pid > 0) {
      setpgid(pid, pid);  // also here, so that a kill never misses the group
      running.insert(pid);
    }
  }
  close(in);
  close(out);
  close(err);
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + strerror(errno));

  Outcome outcome;
  // Catches programs that sleep or wait and so use little CPU time: a limit of 2 s allows 5 s of
  // wall time.
  auto deadline = start + std::chrono::duration<double>(2 * launch.limits.seconds + 1);
  int status = 0;
  rusage usage{};
  while (true) {
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) throw std::runtime_error(std::string("wait4: ") + strerror(errno));
    if (!outcome.wallTimeout && std::chrono::steady_clock::now() > deadline) {
      // The flag makes the kill go out once; the loop then runs on until wait4 collects the child
      // and its usage.
      outcome.wallTimeout = true;
      kill(-pid, SIGKILL);
    }
    // Stopped as soon as it passes the limit, however slowly it gets there.
    if (!outcome.memoryKill && residentKiB(pid) > launch.limits.memoryMiB * 1024) {
      outcome.memoryKill = true;
      kill(-pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Whatever the program left behind in its group goes with it.
  kill(-pid, SIGKILL);
  {
    std::lock_guard<std::mutex> lock(runningMutex);
    // The system may reuse a collected pid, so it must not stay in the set for killAll to signal.
    running.erase(pid);
  }

  auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  outcome.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  outcome.peakKiB = usage.ru_maxrss;
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  outcome.startFailed = outcome.exitCode == 127;
  return outcome;
}

std::string findProgram(const std::string& name, const std::string& debianPackage) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  // The <= allows one more round after a trailing colon: "/bin:" gives "/bin", then an empty
  // entry, which stands for the current folder.
  for (size_t start = 0; start <= folders.size();) {
    size_t end = std::min(folders.find(':', start), folders.size());
    std::string folder = folders.substr(start, end - start);
    std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    struct stat info {};
    // Folders can have the execute bit too, so a regular file is asked for.
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  throw std::runtime_error(name + " is not installed (Debian package " + debianPackage + "; tools/setup installs it)");
}

void killAll() {
  std::lock_guard<std::mutex> lock(runningMutex);
  for (pid_t pid : running) kill(-pid, SIGKILL);
}

std::string describe(const Outcome& outcome) {
  // The judge's own kills also end the program by a signal, so their flags are looked at first;
  // otherwise both would read as a plain signal 9.
  if (outcome.wallTimeout) return "killed after the wall-clock limit";
  if (outcome.memoryKill) return "killed over the memory limit";
  if (outcome.signal != 0) return "signal " + std::to_string(outcome.signal) + " (" + strsignal(outcome.signal) + ")";
  if (outcome.startFailed) return "could not be started";
  return "exit code " + std::to_string(outcome.exitCode);
}

}  // namespace judge
