// What every input builder shares. A builder prints one large test of its
// problem on standard output, always the same one: all randomness comes from
// a std::mt19937 with a fixed seed. Run with `--describe`, it prints a
// one-line description of that test instead, for the benchmark's table.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

namespace builder {

// The test is assembled here and written in one piece.
inline std::string out;

inline void put(int value) { out += std::to_string(value); }
inline void put(long long value) { out += std::to_string(value); }
inline void put(const std::string& text) { out += text; }
inline void put(char c) { out += c; }

// True when the caller asked for the description: it has been printed and
// the builder should stop.
inline bool describe(int argc, char** argv, const char* description) {
  if (argc > 1 && std::strcmp(argv[1], "--describe") == 0) {
    std::printf("%s\n", description);
    return true;
  }
  return false;
}

inline int finish() {
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace builder
