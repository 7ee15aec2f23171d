#include "sandbox.h"
#include "cache.h"
#include "supervisor.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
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
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace judge {

namespace {

namespace fs = std::filesystem;

// Where a cgroup hierarchy keeps what the judge reads and writes; v1 keeps
// memory, pids and CPU time in three hierarchies, v2 all in one.
struct CgroupLayout {
  std::string name;  // for the report
  std::string memoryRoot, pidsRoot;
  std::string cpuRoot;  // "" where the machine counts no CPU time by cgroup
  const char* memoryLimit;
  const char* swapLimit;
  const char* memoryPeak;
  const char* memoryEvents;  // counts "oom_kill"
};

const CgroupLayout version1{"cgroup v1",
                            "/sys/fs/cgroup/memory",
                            "/sys/fs/cgroup/pids",
                            "/sys/fs/cgroup/cpuacct",
                            "memory.limit_in_bytes",
                            "memory.memsw.limit_in_bytes",
                            "memory.max_usage_in_bytes",
                            "memory.oom_control"};
const CgroupLayout version2{"cgroup v2",      "/sys/fs/cgroup",  "/sys/fs/cgroup", "/sys/fs/cgroup",
                            "memory.max",     "memory.swap.max", "memory.peak",    "memory.events"};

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
// (judge/supervisor.cpp). Every run's /tmp covers it.
const char* const hostProc = "/tmp/.machine-proc";

std::atomic<long> runsMade{0};

std::string readText(const std::string& path) { return readBytes(path).value_or(""); }

bool writeText(const std::string& path, const std::string& text) {
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

// The number after `key` in a cgroup's "key value" lines, 0 when absent.
long long counter(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  std::string word;
  long long value = 0;
  while (lines >> word >> value) {
    if (word == key) return value;
  }
  return 0;
}

// The hierarchies' roots, each once.
std::vector<std::string> roots(const CgroupLayout& layout) {
  std::vector<std::string> all;
  for (const std::string& root : {layout.memoryRoot, layout.pidsRoot, layout.cpuRoot}) {
    if (!root.empty() && std::find(all.begin(), all.end(), root) == all.end()) all.push_back(root);
  }
  return all;
}

std::string prefix() { return "judge-" + std::to_string(getpid()) + "-"; }

// Folders of runs whose judge is gone (killed before it could clean up).
void removeStale(const CgroupLayout& layout) {
  for (const std::string& root : roots(layout)) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root, error)) {
      std::string name = entry.path().filename().string();
      if (!name.starts_with("judge-")) continue;
      long pid = std::atol(name.c_str() + 6);
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) rmdir(entry.path().c_str());
    }
  }
}

// The tool's own cgroup in the v1 hierarchy of `controller`, from its line
// of /proc/self/cgroup ("4:memory:/a/b"); "" at the top.
std::string ownCgroup(const std::string& controller) {
  std::istringstream lines(readText("/proc/self/cgroup"));
  for (std::string line; std::getline(lines, line);) {
    size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
    if (controllers.find("," + controller + ",") == std::string::npos) continue;
    std::string path = line.substr(second + 1);
    return path == "/" ? "" : path;
  }
  return "";
}

// A layout is usable when a run's folders can be made in it and take limits.
bool usable(const CgroupLayout& layout) {
  std::string probe = prefix() + "probe";
  std::vector<std::string> made;
  bool ok = true;
  for (const std::string& root : roots(layout)) {
    std::string dir = root + "/" + probe;
    if (mkdir(dir.c_str(), 0755) != 0) {
      ok = false;
      break;
    }
    made.push_back(dir);
  }
  ok = ok && writeText(layout.memoryRoot + "/" + probe + "/" + layout.memoryLimit, "1073741824") &&
       writeText(layout.pidsRoot + "/" + probe + "/pids.max", "64");
  for (const std::string& dir : made) rmdir(dir.c_str());
  return ok;
}

std::optional<CgroupLayout> findCgroups() {
  std::string controllers = readText("/sys/fs/cgroup/cgroup.controllers");
  if (controllers.find("memory") != std::string::npos && controllers.find("pids") != std::string::npos &&
      writeText("/sys/fs/cgroup/cgroup.subtree_control", "+memory +pids") && usable(version2)) {
    removeStale(version2);
    return version2;
  }
  if (!fs::is_directory(version1.memoryRoot) || !fs::is_directory(version1.pidsRoot)) return std::nullopt;
  // Below the tool's own cgroups where it may make folders there (so that
  // the limits of whoever started it hold its runs too), else at the top;
  // with CPU time where the machine has that hierarchy.
  CgroupLayout below = version1;
  below.memoryRoot += ownCgroup("memory");
  below.pidsRoot += ownCgroup("pids");
  below.cpuRoot += ownCgroup("cpuacct");
  for (bool cpu : {true, false}) {
    for (CgroupLayout layout : {below, version1}) {
      if (!cpu || !fs::is_directory(layout.cpuRoot)) layout.cpuRoot.clear();
      if (!usable(layout)) continue;
      removeStale(layout);
      return layout;
    }
  }
  return std::nullopt;
}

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

// The cgroups of one run, made with its limits and removed when it is over.
// Inactive where the machine offers none.
class RunCgroup {
 public:
  explicit RunCgroup(const Limits& limits) {
    if (!state.cgroups) return;
    const CgroupLayout& layout = *state.cgroups;
    std::string name = prefix() + std::to_string(runsMade++);
    for (const std::string& root : roots(layout)) {
      std::string dir = root + "/" + name;
      if (mkdir(dir.c_str(), 0755) != 0) throw std::runtime_error("cannot make the cgroup " + dir + ": " + strerror(errno));
      dirs_.push_back(dir);
      processLists_.add(open((dir + "/cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC), dir + "/cgroup.procs");
    }
    memory_ = layout.memoryRoot + "/" + name;
    std::string pids = layout.pidsRoot + "/" + name;
    if (!layout.cpuRoot.empty()) cpu_ = layout.cpuRoot + "/" + name;
    std::string bytes = std::to_string(limits.memoryMiB << 20);
    if (!writeText(memory_ + "/" + layout.memoryLimit, bytes)) {
      throw std::runtime_error("cannot limit memory in " + memory_);
    }
    writeText(memory_ + "/" + layout.swapLimit, layout.name == version2.name ? "0" : bytes);  // where swap is counted
    if (!writeText(pids + "/pids.max", std::to_string(limits.processes))) {
      throw std::runtime_error("cannot bound processes in " + pids);
    }
    pidsEvents_ = open((pids + "/pids.events").c_str(), O_RDONLY | O_CLOEXEC);
  }

  ~RunCgroup() {
    if (pidsEvents_ >= 0) close(pidsEvents_);
    // The run's last processes may still be on their way out.
    for (const std::string& dir : dirs_) {
      for (int attempt = 0; rmdir(dir.c_str()) != 0 && errno == EBUSY && attempt < 1000; attempt++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

  bool active() const { return !dirs_.empty(); }
  // Open process lists, one per hierarchy, for the program to enter.
  const std::vector<int>& processLists() const { return processLists_.fds; }

  // The program tried to start more processes or threads than allowed.
  bool overProcessLimit() const {
    if (pidsEvents_ < 0) return false;
    char text[128];
    ssize_t size = pread(pidsEvents_, text, sizeof text - 1, 0);
    return size > 0 && counter(std::string(text, static_cast<size_t>(size)), "max") > 0;
  }

  // Ends every process of the run; its supervisor then reports as usual.
  void killAll() const {
    for (int round = 0; round < 100; round++) {
      std::istringstream pids(readText(memory_ + "/cgroup.procs"));
      pid_t pid = 0;
      bool any = false;
      while (pids >> pid) {
        kill(pid, SIGKILL);
        any = true;
      }
      if (!any) return;
    }
  }

  // The kernel killed a process of the run for passing the memory limit.
  bool memoryKilled() const {
    return active() && counter(readText(memory_ + "/" + state.cgroups->memoryEvents), "oom_kill") > 0;
  }

  // Seconds the run's processes, those alive now, have spent ready to run
  // but waiting for a CPU (the kernel's run delay of each of their threads):
  // the part of the run's wall time that belongs to a busy machine.
  double waitedForCpu() const {
    if (!active()) return 0;
    std::istringstream pids(readText(memory_ + "/cgroup.procs"));
    unsigned long long nanos = 0;
    for (pid_t pid = 0; pids >> pid;) {
      std::string tasks = "/proc/" + std::to_string(pid) + "/task";
      DIR* folder = opendir(tasks.c_str());
      if (folder == nullptr) continue;
      while (dirent* task = readdir(folder)) {
        if (task->d_name[0] == '.') continue;
        std::istringstream fields(readText(tasks + "/" + task->d_name + "/schedstat"));
        unsigned long long running = 0, waiting = 0;
        if (fields >> running >> waiting) nanos += waiting;
      }
      closedir(folder);
    }
    return static_cast<double>(nanos) / 1e9;
  }

  // CPU seconds of every process the run has had, whether or not the
  // program waited for it; -1 where no cgroup counts them.
  double cpuSeconds() const {
    if (cpu_.empty()) return -1;
    if (state.cgroups->name == version2.name) {
      return static_cast<double>(counter(readText(cpu_ + "/cpu.stat"), "usage_usec")) / 1e6;
    }
    return static_cast<double>(std::atoll(readText(cpu_ + "/cpuacct.usage").c_str())) / 1e9;
  }

  // The run's peak memory in KiB; 0 where the kernel does not keep it.
  long peakKiB() const {
    if (!active()) return 0;
    std::string text = readText(memory_ + "/" + state.cgroups->memoryPeak);
    return text.empty() ? 0 : static_cast<long>(std::atoll(text.c_str()) / 1024);
  }

 private:
  std::vector<std::string> dirs_;  // one per hierarchy
  std::string memory_, cpu_;      // the run's memory and CPU cgroups ("" where none counts CPU time)
  Descriptors processLists_;
  int pidsEvents_ = -1;
};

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
    Launch launch;
    launch.limits = Limits{1e7, 0, 1LL << 40};  // each run has its own limits
    pid_ = startProcess(command(), {none, none, errors, ends[1]}, launch, false);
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
                                   "--ro-bind", "/proc", hostProc, "--ro-bind", state.supervisor, "/judge-supervisor"});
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
  std::string message = readText(errors);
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

Outcome executeInSandbox(const Launch& launch) {
  RunCgroup cgroup(launch.limits);
  Descriptors owned;
  std::vector<int> fds = openStandard(launch, owned);
  if (!launch.input.empty()) fds[0] = sealedCopy(fds[0], launch.input, owned);
  fds.push_back(owned.add(open(launch.command[0].c_str(), O_RDONLY | O_CLOEXEC), launch.command[0]));
  for (const std::string& file : launch.files) {
    fds.push_back(sealedCopy(owned.add(open(file.c_str(), O_RDONLY | O_CLOEXEC), file), file, owned));
  }
  for (int fd : cgroup.processLists()) fds.push_back(fd);
  std::string message = request(launch, cgroup.active(), static_cast<int>(cgroup.processLists().size()));

  std::unique_ptr<Server> server = takeServer();
  auto asClock = [](double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  };
  const auto wallLimit = asClock(2 * launch.limits.seconds + 1);
  auto start = std::chrono::steady_clock::now();
  auto deadline = start + wallLimit;
  Outcome outcome;
  supervisor::Report report{};
  bool reported = false;
  bool overCpu = false;  // by the cgroup's count: children the program never waited for included
  if (server->send(message, fds)) {
    bool stopped = false;
    // The report wakes this at once; the limits are looked at every 10 ms.
    while (!(reported = server->receive(report, std::chrono::milliseconds(10))) && server->alive()) {
      auto now = std::chrono::steady_clock::now();
      if (stopped) {
        if (now > deadline) server->stop();  // the supervisor did not answer: the sandbox goes
        continue;
      }
      // The wall clock stops a program that sleeps, not one that waits for
      // a CPU on a busy machine: its waiting moves the deadline on.
      if (now > deadline && cgroup.active()) {
        deadline = std::max(deadline, start + wallLimit + asClock(cgroup.waitedForCpu()));
      }
      outcome.wallTimeout = now > deadline;
      outcome.processKill = cgroup.overProcessLimit();
      overCpu = cgroup.cpuSeconds() >= launch.limits.seconds;
      if (!outcome.wallTimeout && !outcome.processKill && !overCpu) continue;
      // Stopped from here: in a cgroup, the run's processes end and the
      // supervisor still reports, CPU time included; without one, the whole
      // sandbox goes, and the run with it.
      stopped = true;
      if (cgroup.active()) {
        cgroup.killAll();
        deadline = now + std::chrono::seconds(5);
      } else {
        server->stop();
      }
    }
  }
  outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (reported) {
    outcome.exitCode = report.exitCode;
    outcome.signal = report.signal;
    outcome.cpuSeconds = static_cast<double>(report.cpuMicros) / 1e6;
    outcome.peakKiB = report.peakKiB;
    outcome.memoryKill = report.memoryKill != 0;
    outcome.cpuKill = report.cpuKill != 0;
    outcome.startFailed = report.started == 0 || report.exitCode == 127;
    giveBack(std::move(server));
  } else if (!outcome.wallTimeout && !outcome.processKill) {
    outcome.startFailed = true;  // the sandbox itself failed; a new one serves the next run
  }
  if (cgroup.active()) {
    // A program that gave up when it met the bound may have ended before the watch saw it.
    outcome.processKill = outcome.processKill || cgroup.overProcessLimit();
    outcome.cpuSeconds = std::max(outcome.cpuSeconds, cgroup.cpuSeconds());
    outcome.cpuKill = outcome.cpuKill || overCpu;
    outcome.memoryKill = outcome.memoryKill || cgroup.memoryKilled();
    outcome.peakKiB = std::max(outcome.peakKiB, cgroup.peakKiB());
  }
  return outcome;
}

}  // namespace judge
