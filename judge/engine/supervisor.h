// What the judge and the supervisor inside a sandbox say to each other. The
// supervisor lives as long as its sandbox and runs one program at a time for
// the judge: a request over the socket at descriptor 3, with the run's
// descriptors attached, and a report back when the program has ended.
#pragma once

namespace supervisor {

constexpr int socketFd = 3;
constexpr int maxDescriptors = 32;
constexpr int maxRequestBytes = 1 << 16;
constexpr int maxWords = 1024;

// Followed by `words` NUL-terminated words: the program's arguments, its
// name first. Attached: standard input, output and error, the program
// itself, `files` files it may read (its descriptors 3, 4, ...), and `joins`
// cgroup process lists it enters.
struct Request {
  double seconds;         // CPU time limit
  long long outputBytes;  // largest file it may write, and its /tmp
  long memoryKiB;         // resident memory to stop it at; 0 where a cgroup bounds it
  long stackMiB;          // 0 keeps the sandbox's own
  int files;
  int joins;
  int words;
};

struct Report {
  int started;  // 0: the run's namespaces or the program could not be set up
  int exitCode;
  int signal;
  long long cpuMicros;
  long peakKiB;
  int memoryKill;
  int cpuKill;  // stopped when its CPU time reached the limit
};

}  // namespace supervisor
