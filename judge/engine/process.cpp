// Processes started, watched against their limits and reaped: a trusted
// launch, or any launch with the sandbox off, runs here.
#include "engine/process.h"
#include "engine/resident.h"
#include "engine/time-rules.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <set>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace judge {

namespace {

// Process groups of the programs running now, so that a stop kills them all.
std::mutex runningMutex;
std::set<pid_t> running;

void setLimit(int resource, rlim_t value) {
  rlimit limit{value, value};
  setrlimit(resource, &limit);
}

// What the child needs before its exec.
struct Child {
  char* const* argv;
  const std::vector<int>* fds;
  const Limits* limits;
  const char* directory;
  bool dieWithThread;
  sigset_t mask;  // the starting thread's signal mask, for the program
};

// The child runs in the judge's memory until its exec, while the thread
// that started it waits (as with vfork): it only makes system calls that
// change its own process. It gets `fds[i]` as its descriptor i: first all
// are moved out of the way, so that none is overwritten before it is passed
// on.
int startChild(void* argument) {
  const Child& child = *static_cast<const Child*>(argument);
  // No handler of the judge may run here, in the judge's memory: signals
  // stay blocked until every handled one is back at its default.
  for (int signal = 1; signal < NSIG; signal++) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN) {
      action.sa_handler = SIG_DFL;
      sigaction(signal, &action, nullptr);
    }
  }
  ::signal(SIGPIPE, SIG_DFL);
  setpgid(0, 0);
  if (child.dieWithThread) prctl(PR_SET_PDEATHSIG, SIGKILL);  // a judge that dies takes its runs along
  if (*child.directory != '\0' && chdir(child.directory) != 0) _exit(127);
  const std::vector<int>& fds = *child.fds;
  int moved[16];
  size_t count = std::min(fds.size(), std::size(moved));
  for (size_t i = 0; i < count; i++) moved[i] = fcntl(fds[i], F_DUPFD_CLOEXEC, 64);
  for (size_t i = 0; i < count; i++) dup2(moved[i], static_cast<int>(i));
  rlimit cpu = timeRules::cpuRlimit(child.limits->seconds);
  setrlimit(RLIMIT_CPU, &cpu);
  // Memory is watched as resident memory (or bounded by a cgroup), not as
  // address space: every program reserves a 256 MiB stack it seldom touches,
  // and sanitizer builds reserve terabytes of shadow memory.
  setLimit(RLIMIT_FSIZE, static_cast<rlim_t>(child.limits->outputBytes));
  if (child.limits->stackMiB > 0) setLimit(RLIMIT_STACK, static_cast<rlim_t>(child.limits->stackMiB) << 20);
  setLimit(RLIMIT_CORE, 0);
  sigprocmask(SIG_SETMASK, &child.mask, nullptr);
  execv(child.argv[0], child.argv);
  _exit(127);
}

// The child's stack until its exec; one child at a time uses it, as spawn()
// holds runningMutex until the exec.
alignas(64) char childStack[1 << 16];

// Starts the program without copying the judge's memory (a fork of a large
// process with many threads costs more than a short run itself). With
// `dieWithThread`, the process is killed when the thread that started it
// ends (the kernel's parent-death signal goes by thread).
pid_t spawn(const std::vector<std::string>& command, const std::vector<int>& fds, const Launch& launch,
            bool dieWithThread = true) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  Child child{argv.data(), &fds, &launch.limits, launch.directory.c_str(), dieWithThread, {}};
  sigset_t all;
  sigfillset(&all);
  std::lock_guard<std::mutex> lock(runningMutex);
  pthread_sigmask(SIG_SETMASK, &all, &child.mask);
  pid_t pid = clone(startChild, childStack + sizeof childStack, CLONE_VM | CLONE_VFORK | SIGCHLD, &child);
  int error = errno;
  pthread_sigmask(SIG_SETMASK, &child.mask, nullptr);
  if (pid < 0) throw std::runtime_error(std::string("clone: ") + strerror(error));
  setpgid(pid, pid);  // also here, so that a kill never misses the group
  running.insert(pid);
  return pid;
}

// Waits up to `wait` for the process to end: on its pidfd, which wakes this
// as soon as it does, else (an old kernel) for the whole of `wait`.
void awaitEnd(int pidfd, std::chrono::milliseconds wait) {
  if (pidfd < 0) {
    std::this_thread::sleep_for(wait);
    return;
  }
  pollfd ended{pidfd, POLLIN, 0};
  poll(&ended, 1, static_cast<int>(wait.count()));
}

// Waits for the program, stopping it at the wall-clock limit or when
// `overLimit` (asked every 2 ms) says so; fills in how it ended.
Outcome await(pid_t pid, const Limits& limits, std::chrono::steady_clock::time_point start,
              const std::function<bool()>& overLimit) {
  Outcome outcome;
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  auto deadline = start + std::chrono::duration<double>(timeRules::wallSeconds(limits.seconds));
  int status = 0;
  rusage usage{};
  bool stopped = false;
  while (true) {
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) throw std::runtime_error(std::string("wait4: ") + strerror(errno));
    if (!stopped && std::chrono::steady_clock::now() > deadline) {
      stopped = outcome.wallTimeout = true;
      kill(-pid, SIGKILL);
    }
    if (!stopped && overLimit()) {
      stopped = true;
      kill(-pid, SIGKILL);
    }
    awaitEnd(pidfd, std::chrono::milliseconds(2));
  }
  if (pidfd >= 0) close(pidfd);
  outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Whatever the program left behind in its group goes with it.
  kill(-pid, SIGKILL);
  {
    std::lock_guard<std::mutex> lock(runningMutex);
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

}  // namespace

// A program of the machine, or any program with the sandbox off: run as the
// user's own process, its resident memory polled.
Outcome executeDirect(const Launch& launch) {
  Descriptors files;
  std::vector<int> fds = openStandard(launch, files);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = spawn(launch.command, fds, launch);
  clockid_t cpuClock{};
  bool clocked = clock_getcpuclockid(pid, &cpuClock) == 0;
  bool memoryKill = false, cpuKill = false;
  long polledPeakKiB = 0;
  Outcome outcome = await(pid, launch.limits, start, [&] {
    // Stopped as soon as it passes a limit, however slowly it gets there.
    polledPeakKiB = std::max(polledPeakKiB, residentKiB(pid));
    memoryKill = polledPeakKiB > launch.limits.memoryMiB * 1024;
    timespec cpu{};
    cpuKill = clocked && clock_gettime(cpuClock, &cpu) == 0 &&
              static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9 >= launch.limits.seconds;
    return memoryKill || cpuKill;
  });
  outcome.memoryKill = memoryKill;
  outcome.cpuKill = cpuKill && !memoryKill;
  // The kernel counts the judge's own peak as the child's, taken at its exec
  // from the memory it shared until then: the child's figure only tells of
  // the program where it is above the judge's. Below, what the polls saw
  // stands in for it.
  rusage judge{};
  getrusage(RUSAGE_SELF, &judge);
  if (outcome.peakKiB <= judge.ru_maxrss) outcome.peakKiB = polledPeakKiB;
  return outcome;
}

Descriptors::~Descriptors() {
  for (int fd : fds) close(fd);
}

int Descriptors::add(int fd, const std::string& path) {
  if (fd < 0) throw std::runtime_error("cannot open " + path + ": " + strerror(errno));
  fds.push_back(fd);
  return fd;
}

std::vector<int> openStandard(const Launch& launch, Descriptors& owner) {
  auto open = [&](const std::string& path, int flags) {
    std::string name = path.empty() ? "/dev/null" : path;
    return owner.add(::open(name.c_str(), flags | O_CLOEXEC, 0644), name);
  };
  return {open(launch.input, O_RDONLY), open(launch.output, O_WRONLY | O_CREAT | O_TRUNC),
          open(launch.errors, O_WRONLY | O_CREAT | O_TRUNC)};
}

pid_t startProcess(const std::vector<std::string>& command, const std::vector<int>& fds, const Launch& launch,
                   bool dieWithThread) {
  return spawn(command, fds, launch, dieWithThread);
}

void stopProcess(pid_t pid, std::chrono::milliseconds grace) {
  auto end = std::chrono::steady_clock::now() + grace;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(-pid, SIGKILL);
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::lock_guard<std::mutex> lock(runningMutex);
  running.erase(pid);
}

void killAll() {
  std::lock_guard<std::mutex> lock(runningMutex);
  for (pid_t pid : running) kill(-pid, SIGKILL);
}

}  // namespace judge
