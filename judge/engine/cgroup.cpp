// A run's cgroups: found once per machine, made per run with its limits,
// read while it runs, removed after it.
#include "engine/cgroup.h"
#include "files/files.h"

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
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace judge {

namespace {

namespace fs = std::filesystem;

// Initialised by position, so the order must match CgroupLayout's fields, ending with the limit,
// swap, peak and events file names. The swap file here counts memory and swap together, unlike
// version2's, which counts swap alone; RunCgroup's constructor writes a different value for each.
const CgroupLayout version1{"cgroup v1",
                            false,
                            "/sys/fs/cgroup/memory",
                            "/sys/fs/cgroup/pids",
                            "/sys/fs/cgroup/cpuacct",
                            "memory.limit_in_bytes",
                            "memory.memsw.limit_in_bytes",
                            "memory.max_usage_in_bytes",
                            "memory.oom_control"};
// All three roots are the same folder, which roots() reduces to one, so a run gets a single cgroup
// here.
const CgroupLayout version2{"cgroup v2",      true,              "/sys/fs/cgroup",  "/sys/fs/cgroup", "/sys/fs/cgroup",
                            "memory.max",     "memory.swap.max", "memory.peak",    "memory.events"};

// Numbers the runs of this process so that each gets its own folder name; atomic, so runs started
// from several threads never share a number.
std::atomic<long> runsMade{0};

// Writes a cgroup's control file, which exists already; false when the kernel refuses.
bool writeControl(const std::string& path, const std::string& text) {
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The value must go in with one write; a short count is treated as a refusal.
  bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

// The number after `key` in a cgroup's "key value" lines, 0 when absent.
long long counter(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  std::string word;
  long long value = 0;
  // Keys are compared as whole words, so with "oom_kill_disable 0", "under_oom 0", "oom_kill 3" a
  // search for "oom_kill" passes the first line and gives 3. Reading stops at the first pair whose
  // second word is not a number.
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

// removeStale() reads the process id back out of this name, so the two must change together.
std::string prefix() { return "judge-" + std::to_string(getpid()) + "-"; }

// Folders of runs whose judge is gone (killed before it could clean up).
void removeStale(const CgroupLayout& layout) {
  for (const std::string& root : roots(layout)) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root, error)) {
      std::string name = entry.path().filename().string();
      if (!name.starts_with("judge-")) continue;
      // Skips the six characters of "judge-" and stops at the next hyphen: "judge-4242-7" gives
      // 4242. A name without a number gives 0 and is left alone.
      long pid = std::atol(name.c_str() + 6);
      // Signal 0 only asks whether the process exists. ESRCH alone proves it gone; a refusal for
      // lack of permission means a living judge of another user, whose folders must stay.
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) rmdir(entry.path().c_str());
    }
  }
}

// The tool's own cgroup in the v1 hierarchy of `controller`, from its line
// of /proc/self/cgroup ("4:memory:/a/b"); "" at the top.
std::string ownCgroup(const std::string& controller) {
  std::istringstream lines(readFile("/proc/self/cgroup"));
  for (std::string line; std::getline(lines, line);) {
    size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    // Commas on both sides make the match exact: in "cpu,cpuacct" a search for "cpuacct" succeeds,
    // while "cpu" would not match a lone "cpuacct".
    std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
    if (controllers.find("," + controller + ",") == std::string::npos) continue;
    std::string path = line.substr(second + 1);
    // The caller appends this to a hierarchy's root, so the top must add nothing.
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
      // Leaves the loop rather than the function, so that the probe folders already made are still
      // removed below.
      break;
    }
    made.push_back(dir);
  }
  ok = ok && writeControl(layout.memoryRoot + "/" + probe + "/" + layout.memoryLimit, "1073741824") &&
       writeControl(layout.pidsRoot + "/" + probe + "/pids.max", "64");
  for (const std::string& dir : made) rmdir(dir.c_str());
  return ok;
}

}  // namespace

std::optional<CgroupLayout> findCgroups() {
  std::string controllers = readFile("/sys/fs/cgroup/cgroup.controllers");
  // The order matters: a child cgroup has memory and pids files only once its parent's
  // subtree_control enables them, so this write comes before the probe in usable().
  if (controllers.find("memory") != std::string::npos && controllers.find("pids") != std::string::npos &&
      writeControl("/sys/fs/cgroup/cgroup.subtree_control", "+memory +pids") && usable(version2)) {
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
  // Tries four layouts in order: below with CPU time, top with CPU time, then both without it.
  // Counting CPU time is thus preferred to staying below the tool's own cgroups.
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

RunCgroup::RunCgroup(const std::optional<CgroupLayout>& layout, const Limits& limits) {
  if (!layout) return;
  // Points into the caller's optional, which must outlive this object because the later readings
  // use its file names.
  layout_ = &*layout;
  std::string name = prefix() + std::to_string(runsMade++);
  for (const std::string& root : roots(*layout)) {
    std::string dir = root + "/" + name;
    if (mkdir(dir.c_str(), 0755) != 0) {
      throw std::runtime_error("cannot make the cgroup " + dir + ": " + strerror(errno));
    }
    dirs_.push_back(dir);
    processLists_.add(open((dir + "/cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC), dir + "/cgroup.procs");
  }
  memory_ = layout->memoryRoot + "/" + name;
  std::string pids = layout->pidsRoot + "/" + name;
  if (!layout->cpuRoot.empty()) cpu_ = layout->cpuRoot + "/" + name;
  // MiB to bytes: 256 becomes 268435456.
  std::string bytes = std::to_string(limits.memoryMiB << 20);
  if (!writeControl(memory_ + "/" + layout->memoryLimit, bytes)) {
    throw std::runtime_error("cannot limit memory in " + memory_);
  }
  // Written after the memory limit, since v1 refuses a combined limit smaller than the memory one.
  // The same number of bytes leaves v1 no room for swap; v2 gets 0. A failure is tolerated, as the
  // file is missing where swap is not counted.
  writeControl(memory_ + "/" + layout->swapLimit, layout->unified ? "0" : bytes);  // where swap is counted
  if (!writeControl(pids + "/pids.max", std::to_string(limits.processes))) {
    throw std::runtime_error("cannot bound processes in " + pids);
  }
  pidsEvents_ = open((pids + "/pids.events").c_str(), O_RDONLY | O_CLOEXEC);
}

RunCgroup::~RunCgroup() {
  if (pidsEvents_ >= 0) close(pidsEvents_);
  // The run's last processes may still be on their way out.
  for (const std::string& dir : dirs_) {
    // Only EBUSY is worth another try; at 1 ms a try, the wait for each folder ends after about a
    // second.
    for (int attempt = 0; rmdir(dir.c_str()) != 0 && errno == EBUSY && attempt < 1000; attempt++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

bool RunCgroup::overProcessLimit() const {
  if (pidsEvents_ < 0) return false;
  char text[128];
  // Reading at offset 0 gives fresh contents from the one open descriptor at each call. The "max"
  // line counts the forks refused by the limit, so anything above 0 means it was hit.
  ssize_t size = pread(pidsEvents_, text, sizeof text - 1, 0);
  return size > 0 && counter(std::string(text, static_cast<size_t>(size)), "max") > 0;
}

void RunCgroup::killAll() const {
  // A process may fork between the reading of the list and its kill, so the list is read again
  // until it comes back empty, for 100 rounds at most.
  for (int round = 0; round < 100; round++) {
    std::istringstream pids(readFile(memory_ + "/cgroup.procs"));
    pid_t pid = 0;
    bool any = false;
    while (pids >> pid) {
      kill(pid, SIGKILL);
      any = true;
    }
    if (!any) return;
  }
}

bool RunCgroup::memoryKilled() const {
  return active() && counter(readFile(memory_ + "/" + layout_->memoryEvents), "oom_kill") > 0;
}

double RunCgroup::waitedForCpu() const {
  if (!active()) return 0;
  std::istringstream pids(readFile(memory_ + "/cgroup.procs"));
  unsigned long long nanos = 0;
  for (pid_t pid = 0; pids >> pid;) {
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    // The process ended after the list was read; the others still count.
    if (folder == nullptr) continue;
    while (dirent* task = readdir(folder)) {
      if (task->d_name[0] == '.') continue;
      std::istringstream fields(readFile(tasks + "/" + task->d_name + "/schedstat"));
      unsigned long long running = 0, waiting = 0;
      // The second field of schedstat is the run delay in nanoseconds. The largest is kept, not
      // the sum: threads that waited 3 s and 2 s give 3.
      if (fields >> running >> waiting) nanos = std::max(nanos, waiting);
    }
    closedir(folder);
  }
  return static_cast<double>(nanos) / 1e9;
}

double RunCgroup::cpuSeconds() const {
  // Empty both for an inactive run and for a layout without a CPU hierarchy.
  if (cpu_.empty()) return -1;
  // v2 counts microseconds, v1 nanoseconds: 1500000 here and 1500000000 below both give 1.5
  // seconds.
  if (layout_->unified) return static_cast<double>(counter(readFile(cpu_ + "/cpu.stat"), "usage_usec")) / 1e6;
  return static_cast<double>(std::atoll(readFile(cpu_ + "/cpuacct.usage").c_str())) / 1e9;
}

long RunCgroup::peakKiB() const {
  if (!active()) return 0;
  std::string text = readFile(memory_ + "/" + layout_->memoryPeak);
  return text.empty() ? 0 : static_cast<long>(std::atoll(text.c_str()) / 1024);
}

}  // namespace judge
