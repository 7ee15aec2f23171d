// The sandboxes: bubblewrap and its supervisor started, kept and reused;
// a run's request sent with its descriptors, watched, and its report read.
#include "engine/sandbox.h"
#include "engine/cgroup.h"
#include "engine/process.h"
#include "engine/supervisor.h"
#include "engine/time-rules.h"
#include "files/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sstream>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace judge {

namespace {

namespace fs = std::filesystem;

struct State {
  bool enabled = false;
  std::string bwrap, supervisor;
  std::string setpriv;  // when the judge runs as root: what makes the sandbox the run user's
  std::optional<CgroupLayout> cgroups;
};
State state;

// The user the sandboxes run as when the judge runs as root: an unprivileged
// user of its own, which owns no file of the machine's, so that a program
// can neither write the kernel's settings nor read what only root may.
constexpr int runUser = 65533;

// The machine's /proc, read-only, where the kernel sees it whole: only then
// does it let a run's init make a /proc of the run's own
// (supervisor.cpp). Every run's /tmp covers it.
const char* const hostProc = "/tmp/.machine-proc";

// The supervisor, as the build made it.
std::string supervisorPath() {
  if (access(JUDGE_SUPERVISOR, X_OK) != 0) {
    throw SandboxUnavailable(std::string("no ") + JUDGE_SUPERVISOR + " (build the package again)");
  }
  return JUDGE_SUPERVISOR;
}

// The system's programs and libraries, read-only: /usr and the top-level
// links or folders that lead into it, and the loader's cache.
void addSystemView(std::vector<std::string>& command) {
  command.insert(command.end(), {"--ro-bind", "/usr", "/usr"});
  for (const char* top : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
    std::error_code error;
    if (fs::is_symlink(top, error)) {
      command.insert(command.end(), {"--symlink", fs::read_symlink(top, error).string(), top});
    } else if (fs::is_directory(top, error)) {
      command.insert(command.end(), {"--ro-bind", top, top});
    }
  }
  command.insert(command.end(), {"--ro-bind-try", "/etc/ld.so.cache", "/etc/ld.so.cache"});
}

// The sanitizers' settings pass through, so that the sanitizer build judges
// as its tests ask; nothing else of the user's environment does.
void addEnvironment(std::vector<std::string>& command) {
  command.insert(command.end(), {"--clearenv", "--setenv", "PATH", "/usr/bin:/bin"});
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) command.insert(command.end(), {"--setenv", name, value});
  }
}

// One sandbox with its supervisor, talked to over a socket.
class Server {
 public:
  Server() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
      throw std::runtime_error(std::string("socketpair: ") + strerror(errno));
    }
    socket_ = ends[0];
    Descriptors child;
    child.add(ends[1], "socket");
    // What bubblewrap says when it cannot start goes to a file of its own.
    int errors = child.add(open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600), "a scratch file in /tmp");
    int none = child.add(open("/dev/null", O_RDWR | O_CLOEXEC), "/dev/null");
    // The supervisor goes in as a copy, so that no mount of the run names
    // where the machine keeps it.
    int supervisor = child.add(open(state.supervisor.c_str(), O_RDONLY | O_CLOEXEC), state.supervisor);
    Launch launch;
    launch.limits = Limits{1e7, 0, 1LL << 40};  // each run has its own limits
    pid_ = startProcess(command(), {none, none, errors, ends[1], supervisor}, launch, false);
    supervisor::Report ready{};
    if (!receive(ready, std::chrono::seconds(30))) {
      char text[512] = {};
      ssize_t size = pread(errors, text, sizeof text - 1, 0);
      std::string message(text, size > 0 ? static_cast<size_t>(size) : 0);
      stop();
      message = message.substr(0, message.find('\n'));
      throw SandboxUnavailable(message.empty() ? "bubblewrap ended at once" : message);
    }
  }

  ~Server() { stop(); }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  bool send(const std::string& message, const std::vector<int>& fds) {
    iovec data{const_cast<char*>(message.data()), message.size()};
    std::vector<char> control(CMSG_SPACE(sizeof(int) * fds.size()));
    msghdr header{};
    header.msg_iov = &data;
    header.msg_iovlen = 1;
    header.msg_control = control.data();
    header.msg_controllen = control.size();
    cmsghdr* part = CMSG_FIRSTHDR(&header);
    part->cmsg_level = SOL_SOCKET;
    part->cmsg_type = SCM_RIGHTS;
    part->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
    std::memcpy(CMSG_DATA(part), fds.data(), sizeof(int) * fds.size());
    return sendmsg(socket_, &header, MSG_NOSIGNAL) == static_cast<ssize_t>(message.size());
  }

  // Waits up to `wait` for the report; false when none came.
  bool receive(supervisor::Report& report, std::chrono::milliseconds wait) {
    pollfd watched{socket_, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(wait.count())) <= 0) return false;
    return recv(socket_, &report, sizeof report, 0) == sizeof report;
  }

  // Closing the socket tells the supervisor to end every run and leave;
  // bubblewrap then ends, once nothing is left in the sandbox.
  void stop() {
    if (pid_ <= 0) return;
    close(socket_);
    stopProcess(pid_, std::chrono::seconds(5));
    pid_ = 0;
  }

  bool alive() const { return pid_ > 0; }

 private:
  static std::vector<std::string> command() {
    // No --die-with-parent: it ties bubblewrap to the thread that started it,
    // and a sandbox serves many threads. The supervisor leaves when the
    // judge's end of the socket closes, however the judge ended, and the
    // sandbox's PID namespace ends with it.
    std::vector<std::string> command;
    if (!state.setpriv.empty()) {
      std::string id = std::to_string(runUser);
      command = {state.setpriv, "--reuid=" + id, "--regid=" + id, "--clear-groups", "--no-new-privs"};
    }
    command.insert(command.end(), {state.bwrap, "--unshare-user", "--unshare-pid", "--unshare-net", "--unshare-ipc",
                                   "--unshare-uts", "--new-session", "--uid", "65534", "--gid", "65534"});
    addSystemView(command);
    command.insert(command.end(), {"--proc", "/proc", "--dev", "/dev", "--remount-ro", "/dev", "--dir", "/tmp",
                                   "--ro-bind", "/proc", hostProc, "--perms", "0555", "--ro-bind-data", "4",
                                   "/judge-supervisor"});
    addEnvironment(command);
    command.insert(command.end(), {"--remount-ro", "/", "--", "/judge-supervisor"});
    return command;
  }

  int socket_ = -1;
  pid_t pid_ = 0;
};

// What a program is given to read: a sealed copy in memory of the file
// open at `from`, not the file. A descriptor of the file itself, read-only as
// it is, reopens for writing through /proc/self/fd, and the file may be a
// published test or a cache's; the copy takes no write, and nothing else is
// reached through it.
int sealedCopy(int from, const std::string& path, Descriptors& owner) {
  int copy = owner.add(memfd_create("input", MFD_CLOEXEC | MFD_ALLOW_SEALING), "a memory file for " + path);
  for (ssize_t sent; (sent = sendfile(copy, from, nullptr, 1 << 30)) != 0;) {
    if (sent < 0 && errno != EINTR) throw std::runtime_error("cannot copy " + path + ": " + strerror(errno));
  }
  if (fcntl(copy, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0 ||
      lseek(copy, 0, SEEK_SET) != 0) {
    throw std::runtime_error("cannot seal the copy of " + path + ": " + strerror(errno));
  }
  return copy;
}

// Sandboxes not in use now, for the next run.
std::mutex idleMutex;
std::vector<std::unique_ptr<Server>> idle;

std::unique_ptr<Server> takeServer() {
  {
    std::lock_guard<std::mutex> lock(idleMutex);
    if (!idle.empty()) {
      std::unique_ptr<Server> server = std::move(idle.back());
      idle.pop_back();
      return server;
    }
  }
  return std::make_unique<Server>();
}

void giveBack(std::unique_ptr<Server> server) {
  std::lock_guard<std::mutex> lock(idleMutex);
  idle.push_back(std::move(server));
}

// The request: limits, then the arguments, where one that names a file the
// program may read becomes the path of its descriptor.
std::string request(const Launch& launch, bool cgroupBound, int joins) {
  std::vector<std::string> words = launch.command;
  for (size_t i = 1; i < words.size(); i++) {
    auto file = std::find(launch.files.begin(), launch.files.end(), words[i]);
    if (file != launch.files.end()) words[i] = "/dev/fd/" + std::to_string(3 + (file - launch.files.begin()));
  }
  supervisor::Request header{launch.limits.seconds,  launch.limits.outputBytes,
                             cgroupBound ? 0 : launch.limits.memoryMiB * 1024, launch.limits.stackMiB,
                             static_cast<int>(launch.files.size()), joins, static_cast<int>(words.size())};
  std::string message(reinterpret_cast<const char*>(&header), sizeof header);
  for (const std::string& word : words) message.append(word.c_str(), word.size() + 1);
  if (message.size() > supervisor::maxRequestBytes || words.size() > supervisor::maxWords) {
    throw std::runtime_error("command line too long for the sandbox: " + words[0]);
  }
  return message;
}

}  // namespace

void configureSandbox(bool wanted) {
  state = State{};
  if (!wanted) return;
  try {
    state.bwrap = findProgram("bwrap", "bubblewrap");
    if (geteuid() == 0) state.setpriv = findProgram("setpriv", "util-linux");
  } catch (const std::runtime_error& error) {
    throw SandboxUnavailable(error.what());
  }
  state.supervisor = supervisorPath();
  state.cgroups = findCgroups();
  state.enabled = true;

  // A trial run: where user namespaces are off, bubblewrap or the
  // supervisor says so here.
  char errors[] = "/tmp/judge-trial-XXXXXX";
  int fd = mkstemp(errors);
  if (fd < 0) throw SandboxUnavailable(std::string("cannot make a scratch file in /tmp: ") + strerror(errno));
  close(fd);
  Launch trial{{findProgram("true", "coreutils")}, "", "", errors, Limits{}};
  Outcome outcome;
  try {
    outcome = executeInSandbox(trial);
  } catch (const SandboxUnavailable&) {
    state.enabled = false;
    unlink(errors);
    throw;
  }
  std::string message = readFile(errors);
  unlink(errors);
  if (!outcome.exitedCleanly()) {
    state.enabled = false;
    message = message.substr(0, message.find('\n'));
    throw SandboxUnavailable("a trial run ended with " + describe(outcome) + (message.empty() ? "" : ": " + message));
  }
}

bool sandboxEnabled() { return state.enabled; }

bool wallClockSparesWaiting() { return state.enabled && state.cgroups.has_value(); }

std::string sandboxDescription() {
  if (!state.enabled) return "none (--no-sandbox): the programs ran as the user's own processes";
  if (!state.cgroups) return "bubblewrap; no cgroups here, so memory is polled and processes are not bounded";
  std::string bounds = "bubblewrap; " + state.cgroups->name + " bounds memory and processes";
  if (state.cgroups->cpuRoot.empty()) return bounds + " (CPU time: the program's and the children it waited for)";
  return bounds + " and counts every process's CPU time";
}

std::string sandboxFingerprint() {
  return sandboxDescription() + (state.enabled ? " " + programDigest(state.supervisor) : "");
}

namespace {

// The program's descriptors: its standard input (a sealed copy), output and
// error, itself, the files it may read (sealed copies), and the process
// lists of its cgroups.
std::vector<int> runDescriptors(const Launch& launch, const RunCgroup& cgroup, Descriptors& owned) {
  std::vector<int> fds = openStandard(launch, owned);
  if (!launch.input.empty()) fds[0] = sealedCopy(fds[0], launch.input, owned);
  fds.push_back(owned.add(open(launch.command[0].c_str(), O_RDONLY | O_CLOEXEC), launch.command[0]));
  for (const std::string& file : launch.files) {
    fds.push_back(sealedCopy(owned.add(open(file.c_str(), O_RDONLY | O_CLOEXEC), file), file, owned));
  }
  for (int fd : cgroup.processLists()) fds.push_back(fd);
  return fds;
}

std::chrono::steady_clock::duration asClock(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// What the judge saw of a run while it waited for the supervisor's report.
struct Watched {
  bool reported = false;
  supervisor::Report report{};
  bool wallTimeout = false, processKill = false;
  bool overCpu = false;  // by the cgroup's count: children the program never waited for included
  double wallSeconds = 0;
};

// Sends the request and waits for the report, stopping the run at its wall
// clock, its process bound or its CPU time as the cgroup counts it.
Watched watch(Server& server, const RunCgroup& cgroup, const Limits& limits, const std::string& message,
              const std::vector<int>& fds) {
  Watched seen;
  const auto wallLimit = asClock(timeRules::wallSeconds(limits.seconds));
  auto start = std::chrono::steady_clock::now();
  auto deadline = start + wallLimit;
  if (server.send(message, fds)) {
    bool stopped = false;
    // The report wakes this at once; the limits are looked at every 10 ms.
    while (!(seen.reported = server.receive(seen.report, std::chrono::milliseconds(10))) && server.alive()) {
      auto now = std::chrono::steady_clock::now();
      if (stopped) {
        if (now > deadline) server.stop();  // the supervisor did not answer: the sandbox goes
        continue;
      }
      // The wall clock stops a program that sleeps, not one that waits for
      // a CPU on a busy machine: its waiting moves the deadline on.
      if (now > deadline && cgroup.active()) {
        deadline = std::max(deadline, start + wallLimit + asClock(cgroup.waitedForCpu()));
      }
      seen.wallTimeout = now > deadline;
      seen.processKill = cgroup.overProcessLimit();
      seen.overCpu = cgroup.cpuSeconds() >= limits.seconds;
      if (!seen.wallTimeout && !seen.processKill && !seen.overCpu) continue;
      // Stopped from here: in a cgroup, the run's processes end and the
      // supervisor still reports, CPU time included; without one, the whole
      // sandbox goes, and the run with it.
      stopped = true;
      if (cgroup.active()) {
        cgroup.killAll();
        deadline = now + std::chrono::seconds(5);
      } else {
        server.stop();
      }
    }
  }
  seen.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return seen;
}

// How the run ended, from the supervisor's report (where one came) and the
// cgroup's counts.
Outcome outcomeOf(const Watched& seen, const RunCgroup& cgroup) {
  Outcome outcome;
  outcome.wallSeconds = seen.wallSeconds;
  outcome.wallTimeout = seen.wallTimeout;
  outcome.processKill = seen.processKill;
  if (seen.reported) {
    const supervisor::Report& report = seen.report;
    outcome.exitCode = report.exitCode;
    outcome.signal = report.signal;
    outcome.cpuSeconds = static_cast<double>(report.cpuMicros) / 1e6;
    outcome.peakKiB = report.peakKiB;
    outcome.memoryKill = report.memoryKill != 0;
    outcome.cpuKill = report.cpuKill != 0;
    outcome.startFailed = report.started == 0 || report.exitCode == 127;
  } else if (!outcome.wallTimeout && !outcome.processKill) {
    outcome.startFailed = true;  // the sandbox itself failed
  }
  if (cgroup.active()) {
    // A program that gave up when it met the bound may have ended before the watch saw it.
    outcome.processKill = outcome.processKill || cgroup.overProcessLimit();
    outcome.cpuSeconds = std::max(outcome.cpuSeconds, cgroup.cpuSeconds());
    outcome.cpuKill = outcome.cpuKill || seen.overCpu;
    outcome.memoryKill = outcome.memoryKill || cgroup.memoryKilled();
    outcome.peakKiB = std::max(outcome.peakKiB, cgroup.peakKiB());
  }
  return outcome;
}

}  // namespace

Outcome executeInSandbox(const Launch& launch) {
  RunCgroup cgroup(state.cgroups, launch.limits);
  Descriptors owned;
  std::vector<int> fds = runDescriptors(launch, cgroup, owned);
  std::string message = request(launch, cgroup.active(), static_cast<int>(cgroup.processLists().size()));
  std::unique_ptr<Server> server = takeServer();
  Watched seen = watch(*server, cgroup, launch.limits, message, fds);
  // A sandbox that did not report goes; a new one serves the next run.
  if (seen.reported) giveBack(std::move(server));
  return outcomeOf(seen, cgroup);
}

}  // namespace judge
