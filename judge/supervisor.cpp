// The judge's supervisor: lives inside one sandbox for as long as the judge
// uses it and runs the judge's programs there one at a time (supervisor.h).
// Every run gets namespaces of its own inside the sandbox, so that runs
// never meet: a user namespace to make them in, a mount namespace with a
// fresh tmpfs on /tmp (the run's working folder), a PID namespace that ends
// with the run and takes every process of it along, and an IPC namespace.
//
// The processes of one run:
//   run    made per request, in the sandbox's namespaces: makes the new
//          ones, watches memory where no cgroup does, reports to the judge;
//   init   PID 1 of the run's namespace: waits for the program, stops it
//          when its CPU time reaches the limit, and ends every process left;
//   program.
// The program is not PID 1 itself, as PID 1 ignores the signals it sends
// itself, abort()'s among them.
#include "supervisor.h"
#include "resident.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using supervisor::Report;
using supervisor::Request;

struct Received {
  Request request;
  char* words[supervisor::maxWords + 1];
  int fds[supervisor::maxDescriptors];
  int fdCount;
  char buffer[supervisor::maxRequestBytes];
};

// One request: false when the judge has gone.
bool receive(Received& received) {
  iovec data{received.buffer, sizeof received.buffer};
  char control[CMSG_SPACE(sizeof(int) * supervisor::maxDescriptors)];
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t size = recvmsg(supervisor::socketFd, &message, MSG_CMSG_CLOEXEC);
  if (size <= 0) return false;
  received.fdCount = 0;
  for (cmsghdr* part = CMSG_FIRSTHDR(&message); part != nullptr; part = CMSG_NXTHDR(&message, part)) {
    if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_RIGHTS) continue;
    int count = static_cast<int>((part->cmsg_len - CMSG_LEN(0)) / sizeof(int));
    std::memcpy(received.fds + received.fdCount, CMSG_DATA(part), sizeof(int) * count);
    received.fdCount += count;
  }
  std::memcpy(&received.request, received.buffer, sizeof(Request));
  char* word = received.buffer + sizeof(Request);
  int words = received.request.words;
  if (words < 1 || words > supervisor::maxWords || received.fdCount != 4 + received.request.files + received.request.joins) {
    return false;  // not the judge's request: nothing more to trust on this socket
  }
  for (int i = 0; i < words; i++) {
    received.words[i] = word;
    word += std::strlen(word) + 1;
  }
  received.words[words] = nullptr;
  return true;
}

void say(const Report& report) {
  ssize_t ignored = send(supervisor::socketFd, &report, sizeof report, MSG_NOSIGNAL);
  (void)ignored;
}

// A message for the run's standard error, then the report that it never started.
[[noreturn]] void notStarted(int errors, const char* what) {
  dprintf(errors, "judge-supervisor: %s: %s\n", what, std::strerror(errno));
  say(Report{0, 127, 0, 0, 0, 0, 0});
  _exit(0);
}

bool writeFile(const char* path, const char* text) {
  int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool written = write(fd, text, std::strlen(text)) == static_cast<ssize_t>(std::strlen(text));
  close(fd);
  return written;
}

void setLimit(int resource, rlim_t soft, rlim_t hard) {
  rlimit limit{soft, hard};
  setrlimit(resource, &limit);
}

// The program: enters the cgroups, takes its descriptors (input, output,
// errors, then the files as 3, 4, ...), its limits, and starts.
[[noreturn]] void startProgram(const Received& received) {
  const Request& request = received.request;
  const int* fds = received.fds;
  for (int i = 0; i < request.joins; i++) {
    if (write(fds[4 + request.files + i], "0", 1) != 1) _exit(127);
  }
  int moved[supervisor::maxDescriptors];
  for (int i = 0; i < received.fdCount; i++) moved[i] = fcntl(fds[i], F_DUPFD_CLOEXEC, 100);
  for (int i = 0; i < 3; i++) dup2(moved[i], i);
  for (int i = 0; i < request.files; i++) dup2(moved[4 + i], 3 + i);
  syscall(SYS_close_range, 3U + request.files, ~0U, CLOSE_RANGE_CLOEXEC);

  auto seconds = static_cast<rlim_t>(std::ceil(request.seconds)) + 1;
  setLimit(RLIMIT_CPU, seconds, seconds + 1);
  setLimit(RLIMIT_FSIZE, static_cast<rlim_t>(request.outputBytes), static_cast<rlim_t>(request.outputBytes));
  if (request.stackMiB > 0) {
    auto bytes = static_cast<rlim_t>(request.stackMiB) << 20;
    setLimit(RLIMIT_STACK, bytes, bytes);
  }
  setLimit(RLIMIT_CORE, 0, 0);
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);  // init's blocked signals stay init's
  fexecve(moved[3], received.words, environ);
  dprintf(STDERR_FILENO, "judge-supervisor: cannot start %s: %s\n", received.words[0], std::strerror(errno));
  _exit(127);
}

// A timer on the program's CPU clock: the kernel sends `signal` to init
// when the program's CPU time (all its threads) reaches `seconds`. The
// whole-second RLIMIT_CPU stays behind it, should this fail.
void armCpuTimer(pid_t program, double seconds, int signal) {
  clockid_t clock;
  if (clock_getcpuclockid(program, &clock) != 0) return;
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = signal;
  timer_t timer;
  if (timer_create(clock, &event, &timer) != 0) return;
  itimerspec when{};
  when.it_value.tv_sec = static_cast<time_t>(seconds);
  when.it_value.tv_nsec = static_cast<long>((seconds - static_cast<double>(when.it_value.tv_sec)) * 1e9);
  timer_settime(timer, TIMER_ABSTIME, &when, nullptr);
}

// PID 1 of the run: the program's status and CPU time go to `status`; then
// every process of the run ends, the namespace with them. Init waits for
// signals rather than in wait4, so that the timer's signal cannot slip in
// between a check and the wait.
[[noreturn]] void init(const Received& received, int status) {
  // Handlers, though never called: PID 1 drops signals it leaves at their
  // default action.
  struct sigaction noted {};
  noted.sa_handler = [](int) {};
  sigaction(SIGCHLD, &noted, nullptr);
  sigaction(SIGALRM, &noted, nullptr);
  sigset_t watched;
  sigemptyset(&watched);
  sigaddset(&watched, SIGCHLD);
  sigaddset(&watched, SIGALRM);
  sigprocmask(SIG_BLOCK, &watched, nullptr);
  pid_t program = fork();
  if (program < 0) _exit(127);
  if (program == 0) startProgram(received);
  armCpuTimer(program, received.request.seconds, SIGALRM);
  int wait = 0;
  rusage usage{};
  int cpuKill = 0;
  while (wait4(program, &wait, WNOHANG, &usage) == 0) {
    siginfo_t info;
    if (sigwaitinfo(&watched, &info) == SIGALRM && !cpuKill) {
      cpuKill = 1;
      kill(program, SIGKILL);
    }
  }
  kill(-1, SIGKILL);
  while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
  }
  auto micros = [](timeval t) { return static_cast<long long>(t.tv_sec) * 1'000'000 + t.tv_usec; };
  Report report{1, WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, WIFSIGNALED(wait) ? WTERMSIG(wait) : 0,
                micros(usage.ru_utime) + micros(usage.ru_stime), usage.ru_maxrss, 0, cpuKill};
  ssize_t ignored = write(status, &report, sizeof report);
  (void)ignored;
  _exit(0);
}

// The program is init's only child; its PID as this namespace sees it.
pid_t childOf(pid_t parent) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/task/%d/children", static_cast<int>(parent), static_cast<int>(parent));
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return 0;
  int child = 0;
  if (std::fscanf(file, "%d", &child) != 1) child = 0;
  std::fclose(file);
  return child;
}

// Waits for init; without a cgroup, stops the program when its resident
// memory passes the limit, as often as the judge would look.
bool awaitInit(pid_t initPid, long memoryKiB) {
  bool memoryKill = false;
  pid_t program = 0;
  while (true) {
    int status = 0;
    pid_t done = waitpid(initPid, &status, memoryKiB > 0 ? WNOHANG : 0);
    if (done == initPid || (done < 0 && errno != EINTR)) return memoryKill;
    if (memoryKiB <= 0) continue;
    if (program == 0) program = childOf(initPid);
    if (program != 0 && !memoryKill && residentKiB(program) > memoryKiB) {
      memoryKill = true;
      kill(program, SIGKILL);
    }
    timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
}

// One request, in a process of its own.
[[noreturn]] void run(const Received& received) {
  const Request& request = received.request;
  int errors = received.fds[2];
  uid_t uid = getuid();
  gid_t gid = getgid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWPID | CLONE_NEWIPC) != 0) notStarted(errors, "unshare");
  char map[64];
  std::snprintf(map, sizeof map, "%u %u 1", uid, uid);
  if (!writeFile("/proc/self/uid_map", map)) notStarted(errors, "uid_map");
  writeFile("/proc/self/setgroups", "deny");
  std::snprintf(map, sizeof map, "%u %u 1", gid, gid);
  if (!writeFile("/proc/self/gid_map", map)) notStarted(errors, "gid_map");
  char options[64];
  std::snprintf(options, sizeof options, "size=%lld,mode=1777", request.outputBytes);
  if (mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, options) != 0) notStarted(errors, "tmpfs on /tmp");
  if (chdir("/tmp") != 0) notStarted(errors, "chdir /tmp");

  int status[2];
  if (pipe2(status, O_CLOEXEC) != 0) notStarted(errors, "pipe");
  pid_t initPid = fork();
  if (initPid < 0) notStarted(errors, "fork");
  if (initPid == 0) init(received, status[1]);
  close(status[1]);
  bool memoryKill = awaitInit(initPid, request.memoryKiB);
  Report report{};
  if (read(status[0], &report, sizeof report) != sizeof report) report = Report{1, -1, SIGKILL, 0, 0, 0, 0};
  report.memoryKill = memoryKill ? 1 : 0;
  say(report);
  _exit(0);
}

// When the judge has gone (or stopped the run from outside): every process
// of the sandbox but its init ends, and so, then, does the sandbox.
[[noreturn]] void leave() {
  kill(-1, SIGKILL);
  _exit(0);
}

// Waits for a run's process, or for the judge to go.
void awaitRun(pid_t pid) {
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  pollfd watched[2] = {{supervisor::socketFd, POLLRDHUP, 0}, {pidfd, POLLIN, 0}};
  while (pidfd >= 0 && poll(watched, 2, -1) < 0 && errno == EINTR) {
  }
  if (watched[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) leave();
  if (pidfd >= 0) close(pidfd);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

int main() {
  // Whatever else the judge's process had open stays outside.
  syscall(SYS_close_range, supervisor::socketFd + 1U, ~0U, 0U);
  signal(SIGPIPE, SIG_IGN);
  say(Report{1, 0, 0, 0, 0, 0, 0});  // ready
  static Received received;
  while (receive(received)) {
    pid_t pid = fork();
    if (pid == 0) run(received);
    for (int i = 0; i < received.fdCount; i++) close(received.fds[i]);
    if (pid < 0) {
      say(Report{0, 127, 0, 0, 0, 0, 0});
      continue;
    }
    awaitRun(pid);
  }
  leave();
}
