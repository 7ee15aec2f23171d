// The judge's supervisor: lives inside one sandbox for as long as the judge
// uses it and runs the judge's programs there one at a time (supervisor.h).
// Every run gets namespaces of its own inside the sandbox, so that runs
// never meet: a user namespace to make them in, a mount namespace with a
// fresh tmpfs on /tmp (the run's working folder), a PID namespace that ends
// with the run and takes every process of it along, an IPC namespace, and a
// UTS namespace (a host name it sets goes with it).
//
// The processes of one run:
//   init   made per request straight into the run's new namespaces, PID 1
//          of its PID namespace: sets the namespaces up, starts the
//          program, stops it when its CPU time reaches the limit, and ends
//          every process left;
//   program.
// The supervisor itself watches memory where no cgroup does and reports to
// the judge. The program is not PID 1 itself, as PID 1 ignores the signals
// it sends itself, abort()'s among them. Process starts are the costly part
// of a short run, so there are only these two, and neither copies memory:
// init shares the supervisor's, and the program shares it until its exec,
// as with vfork.
#include "engine/supervisor.h"
#include "engine/resident.h"
#include "engine/time-rules.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/close_range.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <seccomp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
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

// From init: a message for the run's standard error, then the report that
// the program never started.
[[noreturn]] void notStarted(int errors, int status, const char* what) {
  dprintf(errors, "judge-supervisor: %s: %s\n", what, std::strerror(errno));
  Report report{0, 127, 0, 0, 0, 0, 0};
  ssize_t ignored = write(status, &report, sizeof report);
  (void)ignored;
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

// The system call filter every program runs under, made once (making it
// allocates memory, which the program may not do before its exec). It
// refuses, with EPERM, what namespaces do not separate and no contest
// program needs: the kernel's keyrings, io_uring, BPF, performance events,
// userfaultfd, modules, mounts and the like; and the limits of any process
// but the caller's own (its run's init, say). System calls of another
// architecture's ABI end the program.
sock_filter filterCode[4096];
sock_fprog filter{0, filterCode};

bool makeFilter() {
  scmp_filter_ctx context = seccomp_init(SCMP_ACT_ALLOW);
  if (context == nullptr) return false;
  const char* refused[] = {
      "add_key", "request_key", "keyctl",                                  // keyrings
      "io_uring_setup", "io_uring_enter", "io_uring_register", "bpf", "perf_event_open", "userfaultfd",
      "kexec_load", "kexec_file_load", "init_module", "finit_module", "delete_module", "reboot",
      "swapon", "swapoff", "acct", "quotactl", "lookup_dcookie", "syslog", "vhangup", "iopl", "ioperm",
      "open_by_handle_at", "name_to_handle_at", "fanotify_init",
      "mount", "umount2", "pivot_root", "chroot", "setns", "unshare",     // mounts and namespaces
      "fsopen", "fsmount", "fsconfig", "fspick", "open_tree", "move_mount", "mount_setattr",
      "settimeofday", "clock_settime", "clock_adjtime", "adjtimex", "sethostname", "setdomainname",
      "process_vm_readv", "process_vm_writev", "kcmp", "pidfd_getfd",      // other processes
      "move_pages", "migrate_pages", "mbind", "set_mempolicy"};
  bool made = true;
  for (const char* name : refused) {
    int call = seccomp_syscall_resolve_name(name);
    if (call != __NR_SCMP_ERROR) made = made && seccomp_rule_add(context, SCMP_ACT_ERRNO(EPERM), call, 0) == 0;
  }
  made = made && seccomp_rule_add(context, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(prlimit64), 1, SCMP_A0(SCMP_CMP_NE, 0)) == 0;
  // Namespaces by any call that makes them: clone with a CLONE_NEW* flag
  // (its first argument) is refused; clone3, whose flags sit in memory the
  // filter cannot read, is "not there", and the C library falls back to
  // clone for threads and children alike.
  const int namespaces[] = {CLONE_NEWNS,  CLONE_NEWCGROUP, CLONE_NEWUTS, CLONE_NEWIPC,
                            CLONE_NEWUSER, CLONE_NEWPID,    CLONE_NEWNET};
  for (int flag : namespaces) {
    auto bit = static_cast<scmp_datum_t>(flag);
    made = made && seccomp_rule_add(context, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                                    SCMP_A0(SCMP_CMP_MASKED_EQ, bit, bit)) == 0;
  }
  made = made && seccomp_rule_add(context, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0;
  // The filter as the kernel takes it, read back from a memory file.
  int code = memfd_create("filter", MFD_CLOEXEC);
  made = made && code >= 0 && seccomp_export_bpf(context, code) == 0;
  if (made) {
    ssize_t size = pread(code, filterCode, sizeof filterCode, 0);
    auto entry = static_cast<ssize_t>(sizeof(sock_filter));
    made = size > 0 && size % entry == 0 && size < static_cast<ssize_t>(sizeof filterCode);
    filter.len = made ? static_cast<unsigned short>(size / entry) : 0;
  }
  if (code >= 0) close(code);
  seccomp_release(context);
  return made;
}

// The program: enters the cgroups, takes its descriptors (input, output,
// errors, then the files as 3, 4, ...), its limits, and starts. It runs in
// the supervisor's memory until the exec, so it changes nothing but its own
// process.
int startProgram(void* argument) {
  const Received& received = *static_cast<const Received*>(argument);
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

  rlimit cpu = judge::timeRules::cpuRlimit(request.seconds);
  setLimit(RLIMIT_CPU, cpu.rlim_cur, cpu.rlim_max);
  setLimit(RLIMIT_FSIZE, static_cast<rlim_t>(request.outputBytes), static_cast<rlim_t>(request.outputBytes));
  if (request.stackMiB > 0) {
    auto bytes = static_cast<rlim_t>(request.stackMiB) << 20;
    setLimit(RLIMIT_STACK, bytes, bytes);
  }
  setLimit(RLIMIT_CORE, 0, 0);
  setLimit(RLIMIT_NOFILE, 1024, 1024);
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);  // init's blocked signals stay init's
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) != 0) {
    dprintf(STDERR_FILENO, "judge-supervisor: the system call filter: %s\n", std::strerror(errno));
    _exit(127);
  }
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

// Maps the sandbox's user to itself in the run's user namespace, and gives
// the run a tmpfs of its own as /tmp and working folder.
void setUpNamespaces(const Received& received, uid_t uid, gid_t gid, int status) {
  int errors = received.fds[2];
  char map[64];
  std::snprintf(map, sizeof map, "%u %u 1", uid, uid);
  if (!writeFile("/proc/self/uid_map", map)) notStarted(errors, status, "uid_map");
  writeFile("/proc/self/setgroups", "deny");
  std::snprintf(map, sizeof map, "%u %u 1", gid, gid);
  if (!writeFile("/proc/self/gid_map", map)) notStarted(errors, status, "gid_map");
  // A /proc of the run's own PID namespace: its processes and no others.
  // The kernel makes a new proc only where one is fully visible already,
  // which the sandbox's own, partly covered read-only, is not; the
  // machine's, bound read-only below /tmp for this alone, is, and the run's
  // /tmp then covers it.
  if (mount("proc", "/proc", "proc", MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
    notStarted(errors, status, "a /proc of the run's own");
  char options[64];
  std::snprintf(options, sizeof options, "size=%lld,mode=1777", received.request.outputBytes);
  if (mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, options) != 0) notStarted(errors, status, "tmpfs on /tmp");
  if (chdir("/tmp") != 0) notStarted(errors, status, "chdir /tmp");
}

// The program's stack until its exec.
alignas(64) char programStack[1 << 16];

// PID 1 of the run: the program's status and CPU time go to `status`; then
// every process of the run ends, the namespace with them. Init waits for
// signals rather than in wait4, so that the timer's signal cannot slip in
// between a check and the wait.
[[noreturn]] void init(Received& received, uid_t uid, gid_t gid, int status) {
  setUpNamespaces(received, uid, gid, status);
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
  pid_t program = clone(startProgram, programStack + sizeof programStack, CLONE_VM | CLONE_VFORK | SIGCHLD, &received);
  if (program < 0) notStarted(received.fds[2], status, "clone");
  armCpuTimer(program, received.request.seconds, SIGALRM);
  int wait = 0;
  rusage usage{};
  int cpuKill = 0;
  while (wait4(program, &wait, WNOHANG, &usage) == 0) {
    siginfo_t info;
    // Only the timer's own signal: the program may send SIGALRM too.
    if (sigwaitinfo(&watched, &info) == SIGALRM && info.si_code == SI_TIMER && !cpuKill) {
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

// When the judge has gone (or stopped the run from outside): every process
// of the sandbox but its init ends, and so, then, does the sandbox.
[[noreturn]] void leave() {
  kill(-1, SIGKILL);
  _exit(0);
}

// Waits for init, or for the judge to go; without a cgroup, stops the
// program when its resident memory passes the limit, as often as the judge
// would look.
bool awaitInit(pid_t initPid, long memoryKiB) {
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, initPid, 0));
  bool memoryKill = false;
  pid_t program = 0;
  while (pidfd >= 0) {
    pollfd watched[2] = {{supervisor::socketFd, POLLRDHUP, 0}, {pidfd, POLLIN, 0}};
    int ready = poll(watched, 2, memoryKiB > 0 ? 2 : -1);
    if (ready < 0 && errno != EINTR) break;
    if (watched[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) leave();
    if (watched[1].revents & POLLIN) break;
    if (memoryKiB <= 0 || memoryKill) continue;
    if (program == 0) program = childOf(initPid);
    if (program != 0 && residentKiB(program) > memoryKiB) {
      memoryKill = true;
      kill(program, SIGKILL);
    }
  }
  if (pidfd >= 0) close(pidfd);
  while (waitpid(initPid, nullptr, 0) < 0 && errno == EINTR) {
  }
  return memoryKill;
}

// Init runs in the supervisor's memory, on a stack of its own: copying the
// supervisor's memory for every run, and tearing the copy down again, cost
// more than anything else the supervisor does for a run. So that sharing is
// safe, neither init nor the program before its exec allocates memory or
// writes anything the supervisor reads, and the supervisor changes nothing
// they read (the request) until init has reported.
alignas(64) char initStack[1 << 18];

struct InitArguments {
  Received* received;
  uid_t uid;
  gid_t gid;
  int status;
};

int startInit(void* data) {
  auto* arguments = static_cast<InitArguments*>(data);
  init(*arguments->received, arguments->uid, arguments->gid, arguments->status);
}

// One request: init, made straight into the run's namespaces, and its report.
Report run(Received& received) {
  uid_t uid = getuid();
  gid_t gid = getgid();
  int status[2];
  if (pipe2(status, O_CLOEXEC) != 0) return Report{0, 127, 0, 0, 0, 0, 0};
  InitArguments arguments{&received, uid, gid, status[1]};
  const int namespaces = CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWPID | CLONE_NEWIPC | CLONE_NEWUTS;
  long initPid = clone(startInit, initStack + sizeof initStack, CLONE_VM | namespaces | SIGCHLD, &arguments);
  close(status[1]);
  if (initPid < 0) dprintf(received.fds[2], "judge-supervisor: clone: %s\n", std::strerror(errno));
  for (int i = 0; i < received.fdCount; i++) close(received.fds[i]);
  Report report{0, 127, 0, 0, 0, 0, 0};
  if (initPid > 0) {
    bool memoryKill = awaitInit(static_cast<pid_t>(initPid), received.request.memoryKiB);
    if (read(status[0], &report, sizeof report) != sizeof report) report = Report{1, -1, SIGKILL, 0, 0, 0, 0};
    report.memoryKill = memoryKill ? 1 : 0;
  }
  close(status[0]);
  return report;
}

}  // namespace

int main() {
  // Whatever else the judge's process had open stays outside.
  syscall(SYS_close_range, supervisor::socketFd + 1U, ~0U, 0U);
  signal(SIGPIPE, SIG_IGN);
  if (!makeFilter()) {
    std::fprintf(stderr, "judge-supervisor: cannot make the system call filter\n");
    return 1;
  }
  say(Report{1, 0, 0, 0, 0, 0, 0});  // ready
  static Received received;
  while (receive(received)) say(run(received));
  leave();
}
