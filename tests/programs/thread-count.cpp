// Prints how many threads the process has while main runs, as the kernel
// counts them.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 1;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "Threads:", 8) == 0) std::printf("%d\n", std::atoi(line + 8));
  }
  std::fclose(status);
  return 0;
}
