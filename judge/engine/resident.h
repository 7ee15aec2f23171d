// Resident memory of a running process, read from /proc: the judge and the
// supervisor watch memory this way where no cgroup measures it.
#pragma once

#include <cstdio>
#include <sys/types.h>
#include <unistd.h>

// In KiB; 0 when the process is gone.
inline long residentKiB(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(pid));
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return 0;
  long pages = 0, resident = 0;
  int read = std::fscanf(file, "%ld %ld", &pages, &resident);
  std::fclose(file);
  return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}
