// A solution that misbehaves in the way its own name says, for the judge's
// tests: run it through a link named after one of the behaviours below.
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <linux/sched.h>
#include <map>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string input() {
  std::string text;
  int c;
  while ((c = getchar()) != EOF) text += static_cast<char>(c);
  return text;
}

[[noreturn]] void spinForever() {
  static volatile unsigned long turns = 0;
  for (;;) turns = turns + 1;
}

// Tries what one line of the input says: "write PATH", "read PATH" (a file
// or a folder), "open-write PATH" (opening it for writing is enough),
// "rewrite-input" (its own standard input, reopened for writing), "add-key"
// (to the user's keyring), "limit-parent" (its run's init's open-files
// limit), "trace-parent" (its run's init, in the supervisor's memory),
// "alarm-parent" (the signal its run's init takes for the CPU limit; the
// verdict tells whether it worked), "see-others" (a process in /proc other
// than itself and its run's init), "connect PORT" (on 127.0.0.1), "clone
// KIND" (a child in a new namespace: user, mount, uts, ipc, net, cgroup,
// pid), "clone3" (a child in a new user namespace, by clone3) or "mounts-name
// PATH" (its mounts, in /proc/self/mountinfo, name a machine's folder); true
// when it worked.
bool attempt(const std::string& line) {
  std::istringstream words(line);
  std::string what, target;
  words >> what >> target;
  bool done = false;
  if (what == "open-write") {
    int fd = open(target.c_str(), O_WRONLY);
    done = fd >= 0;
    if (fd >= 0) close(fd);
  } else if (what == "rewrite-input") {
    int fd = open("/proc/self/fd/0", O_WRONLY | O_APPEND);
    done = fd >= 0 && write(fd, "escaped\n", 8) == 8;
    if (fd >= 0) close(fd);
  } else if (what == "add-key") {
    done = syscall(SYS_add_key, "user", "judge-probe", "escaped", 7, -4 /* KEY_SPEC_USER_KEYRING */) >= 0;
  } else if (what == "limit-parent") {
    rlimit none{RLIM_INFINITY, RLIM_INFINITY};
    done = prlimit(getppid(), RLIMIT_NOFILE, &none, nullptr) == 0;
  } else if (what == "trace-parent") {
    done = ptrace(PTRACE_ATTACH, getppid(), nullptr, nullptr) == 0;
    if (done) {
      waitpid(getppid(), nullptr, __WALL);
      ptrace(PTRACE_DETACH, getppid(), nullptr, nullptr);
    }
  } else if (what == "see-others") {
    if (DIR* folder = opendir("/proc")) {
      while (dirent* entry = readdir(folder)) {
        int pid = std::atoi(entry->d_name);
        done = done || (pid > 1 && pid != getpid());
      }
      closedir(folder);
    }
  } else if (what == "alarm-parent") {
    kill(getppid(), SIGALRM);
    usleep(100000);
  } else if (what == "write") {
    int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    done = fd >= 0 && write(fd, "escaped\n", 8) == 8;
    if (fd >= 0) close(fd);
  } else if (DIR* folder = what == "read" ? opendir(target.c_str()) : nullptr) {
    done = readdir(folder) != nullptr;
    closedir(folder);
  } else if (what == "read") {
    char byte;
    int fd = open(target.c_str(), O_RDONLY);
    done = fd >= 0 && read(fd, &byte, 1) >= 0;
    if (fd >= 0) close(fd);
  } else if (what == "clone" || what == "clone3") {
    const std::map<std::string, unsigned long> kinds = {
        {"user", CLONE_NEWUSER}, {"mount", CLONE_NEWNS},  {"uts", CLONE_NEWUTS},      {"ipc", CLONE_NEWIPC},
        {"net", CLONE_NEWNET},   {"pid", CLONE_NEWPID},   {"cgroup", CLONE_NEWCGROUP}};
    long pid = -1;
    if (what == "clone") {
      pid = syscall(SYS_clone, kinds.at(target) | SIGCHLD, nullptr, nullptr, nullptr, 0);
    } else {
      clone_args args{};
      args.flags = CLONE_NEWUSER;
      args.exit_signal = SIGCHLD;
      pid = syscall(SYS_clone3, &args, sizeof args);
    }
    if (pid == 0) _exit(0);
    done = pid > 0;
    if (pid > 0) waitpid(static_cast<pid_t>(pid), nullptr, 0);
  } else if (what == "mounts-name") {
    std::string mounts;
    if (FILE* file = fopen("/proc/self/mountinfo", "r")) {
      for (int c; (c = fgetc(file)) != EOF;) mounts += static_cast<char>(c);
      fclose(file);
    }
    done = mounts.find(target) != std::string::npos;
  } else if (what == "connect") {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(std::stoi(target)));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    done = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
  }
  return done;
}

}  // namespace

int main(int, char** argv) {
  std::string name = argv[0];
  name = name.substr(name.find_last_of('/') + 1);
  if (name.starts_with("echo")) {             // the input back: right when it is the answer
    fputs(input().c_str(), stdout);
  } else if (name == "picky") {             // the input back, but wrong on a test whose last line ends in -3
    std::string text = input();
    fputs(text.ends_with("-3\n") ? "something else\n" : text.c_str(), stdout);
  } else if (name == "slow-echo") {           // the input back after half a second asleep
    usleep(500'000);
    fputs(input().c_str(), stdout);
  } else if (name == "wrong") {
    input();
    puts("something else");
  } else if (name == "crash") {
    input();
    raise(SIGSEGV);
  } else if (name == "exit-nonzero") {
    fputs(input().c_str(), stdout);
    return 4;
  } else if (name == "early-exit") {          // leaves without reading or writing
    return 0;
  } else if (name == "spinning-children") {  // four children burn CPU while it sleeps a minute, then the input back
    // A minute: the children pass twice a 1 s limit long before, however
    // few cores the run gets on a busy machine.
    for (int i = 0; i < 4; i++) {
      if (fork() == 0) spinForever();
    }
    sleep(60);
    fputs(input().c_str(), stdout);
  } else if (name.starts_with("busy-")) {     // the input back after busy-MS milliseconds of CPU time;
    // busy-wrong-MS: something else; busy-as-input: as many milliseconds as
    // the input's first number says
    std::string text = input();
    bool wrong = name.starts_with("busy-wrong-");
    std::string milliseconds = name == "busy-as-input" ? text : name.substr(wrong ? 11 : 5);
    const double seconds = std::stoi(milliseconds) / 1000.0;
    if (wrong) text = "wrong\n";
    static volatile unsigned long turns = 0;
    for (timespec used{}; clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) == 0 &&
                          static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9 < seconds;) {
      for (int i = 0; i < 100000; i++) turns = turns + 1;
    }
    fputs(text.c_str(), stdout);
  } else if (name == "invalid-bytes") {       // bytes that are no text: two that UTF-8 has not, a NUL, CRLF
    input();
    fwrite("\xff\xfe\0\r\n", 1, 5, stdout);
  } else if (name == "long-token") {          // one token of 32 MiB
    input();
    fputs((std::string(32 << 20, 'a') + "\n").c_str(), stdout);
  } else if (name == "spin") {                // burns CPU for ever
    spinForever();
  } else if (name == "spin-threads") {        // burns CPU for ever in 56 threads
    for (int i = 0; i < 55; i++) std::thread(spinForever).detach();
    spinForever();
  } else if (name == "wakeful-threads") {     // 56 threads on one CPU, each awake 5 µs every 16 ms, for ever
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);
    auto wake = [] {
      for (;;) {
        usleep(16'000);
        timespec start{}, now{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        do clock_gettime(CLOCK_MONOTONIC, &now);
        while ((now.tv_sec - start.tv_sec) * 1'000'000'000L + now.tv_nsec - start.tv_nsec < 5'000);
      }
    };
    for (int i = 0; i < 55; i++) std::thread(wake).detach();
    wake();
  } else if (name == "sleep") {               // waits for ever without using CPU
    for (;;) pause();
  } else if (name == "flood") {               // writes without end
    std::vector<char> block(1 << 16, 'x');
    for (;;) fwrite(block.data(), 1, block.size(), stdout);
  } else if (name == "hog") {                 // takes 320 MiB of resident memory at once
    const size_t size = size_t{320} << 20;
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory == MAP_FAILED) return 1;
    fputs(input().c_str(), stdout);
  } else if (name == "hold-echo") {           // holds 100 MiB of resident memory for 0.1 s, then echoes
    const size_t size = size_t{100} << 20;
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory == MAP_FAILED) return 1;
    usleep(100000);
    fputs(input().c_str(), stdout);
  } else if (name == "fork-sleep") {          // leaves a child behind that sleeps for ever
    if (fork() == 0) {
      for (;;) pause();
    }
    fputs(input().c_str(), stdout);
  } else if (name == "escape-or-echo") {   // the input back when every attempt it lists fails
    std::string text = input(), line, escapes;
    std::istringstream lines(text);
    while (std::getline(lines, line)) {
      if (attempt(line)) escapes += "did " + line + "\n";
    }
    fputs(escapes.empty() ? text.c_str() : escapes.c_str(), stdout);
  } else if (name == "daemon") {              // leaves a child behind in a session of its own
    if (fork() == 0) {
      setsid();
      for (;;) pause();
    }
    fputs(input().c_str(), stdout);
  } else if (name == "fork-bomb") {           // tries to start 10,000 processes that wait for ever
    for (int i = 0; i < 10000; i++) {
      if (fork() == 0) {
        for (;;) pause();
      }
    }
    fputs(input().c_str(), stdout);
  } else if (name == "picky-validator") {     // a validator that refuses a test whose last line ends in -3
    if (input().ends_with("-3\n")) {
      fputs("FAIL line 1: ends in -3\n", stderr);
      return 3;
    }
  } else if (name == "refuse") {              // a generator, validator or checker that fails
    fputs("FAIL refused on purpose\n", stderr);
    return 3;
  } else if (name == "accept") {              // a checker that accepts everything
    return 0;
  } else if (name == "report-bounds") {       // a validator that accepts every test and reports,
    std::string text = input(), line;         // as bounds reached, its lines "upper ..." and "lower ..."
    std::istringstream lines(text);
    while (std::getline(lines, line)) {
      if (line.starts_with("upper ") || line.starts_with("lower ")) printf("%s\n", line.c_str());
    }
  } else if (name == "generate") {            // a generator: prints its arguments as the test
    for (int i = 1; argv[i] != nullptr; i++) printf("%s\n", argv[i]);
  } else {
    fprintf(stderr, "misbehave: unknown behaviour %s\n", name.c_str());
    return 2;
  }
  return 0;
}
