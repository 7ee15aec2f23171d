// Runs one program once and measures it:
//
//   bench-measure SECONDS MIB INPUT OUTPUT PROGRAM [ARGUMENTS...]
//
// The program reads INPUT on standard input and writes standard output to
// OUTPUT (standard error is discarded). On standard output this prints one
// line: the wall-clock seconds from start to exit, the CPU seconds (user and
// system), the peak resident memory in KiB, and how the run ended: "exit N",
// "signal N", "timeout" (still running after SECONDS of wall clock, killed)
// or "memory" (resident memory above MIB, killed).
//
// The program is started from this small process rather than from the
// benchmark itself because Linux counts the resident memory of the process
// that forks into the child's peak: a fork of this one adds well under a MiB.
// So this file uses no iostreams and no containers.
#include "engine/engine.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

[[noreturn]] void usage() {
  std::fprintf(stderr, "usage: bench-measure SECONDS MIB INPUT OUTPUT PROGRAM [ARGUMENTS...]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) usage();
  double seconds = std::atof(argv[1]);
  long capKiB = std::atol(argv[2]) * 1024;
  if (seconds <= 0 || capKiB <= 0) usage();

  int in = open(argv[3], O_RDONLY | O_CLOEXEC);
  int out = open(argv[4], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (in < 0 || out < 0 || null < 0) {
    std::perror("bench-measure: open");
    return 2;
  }

  double start = now();
  pid_t pid = fork();
  if (pid < 0) {
    std::perror("bench-measure: fork");
    return 2;
  }
  if (pid == 0) {
    setpgid(0, 0);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // Only a backstop for a runaway that outgrows the polling below: the
    // address space of every program holds a 256 MiB stack reserve, and the
    // allocator reserves more than it touches.
    rlim_t space = (static_cast<rlim_t>(capKiB) + (rlim_t{2048} << 10)) << 10;
    rlimit limit{space, space};
    setrlimit(RLIMIT_AS, &limit);
    rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    execv(argv[5], argv + 5);
    _exit(127);
  }
  setpgid(pid, pid);

  // Wait without reaping, so that the process stays there to be killed. The
  // wait returns the moment the program ends; a 2 ms timer interrupts it to
  // look at the clock and at the resident memory.
  struct sigaction tick{};
  tick.sa_handler = [](int) {};
  sigaction(SIGALRM, &tick, nullptr);  // no SA_RESTART: the wait is interrupted
  itimerval every{{0, 2000}, {0, 2000}};
  setitimer(ITIMER_REAL, &every, nullptr);
  bool timedOut = false, overMemory = false;
  double end = start;
  while (true) {
    siginfo_t info{};
    int done = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    end = now();
    if (done == 0) break;
    if (errno != EINTR) {
      std::perror("bench-measure: waitid");
      return 2;
    }
    if (timedOut || overMemory) continue;
    if (end - start > seconds) {
      timedOut = true;
      kill(-pid, SIGKILL);
    } else if (residentKiB(pid) > capKiB) {
      overMemory = true;
      kill(-pid, SIGKILL);
    }
  }
  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);

  int status = 0;
  rusage used{};
  wait4(pid, &status, 0, &used);
  kill(-pid, SIGKILL);  // whatever it left running in its group

  double cpu = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
               static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
  std::printf("%.6f %.6f %ld ", end - start, cpu, used.ru_maxrss);
  if (timedOut) std::printf("timeout\n");
  else if (overMemory) std::printf("memory\n");
  else if (WIFSIGNALED(status)) std::printf("signal %d\n", WTERMSIG(status));
  else std::printf("exit %d\n", WEXITSTATUS(status));
  return 0;
}
