// Command-line options of the package's own generators, testlib style: every
// word of the command line seeds rnd (registerGen), and the words of the form
// name=value are also options. Words without '=' only change the seed, so
// "gen-x n=10 1" and "gen-x n=10 2" are two tests of the same kind.
//
//   Options options(argc, argv);
//   int n = int(options.number("n", 1, 100000));      // required
//   int depth = int(options.number("depth", 1, n, 1)); // 1 when not given
//   std::string shape = options.choice("shape", {"path", "star"}, "path");
//   options.done();                                     // refuses unknown names
//
// Every fault is testlib's failure verdict: "FAIL ..." on standard error,
// exit code 3, nothing on standard output.
#pragma once

#include "testlib.h"

#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>

class Options {
 public:
  Options(int argc, char* argv[]) {
    for (int i = 1; i < argc; i++) {
      std::string word = argv[i];
      size_t equals = word.find('=');
      if (equals == std::string::npos) continue;
      std::string name = word.substr(0, equals);
      if (name.empty()) quitf(_fail, "option '%s' has no name", word.c_str());
      if (values_.count(name)) quitf(_fail, "option %s given twice", name.c_str());
      values_[name] = word.substr(equals + 1);
    }
  }

  // An integer option in low .. high; without a fallback it must be given.
  long long number(const std::string& name, long long low, long long high,
                   std::optional<long long> fallback = std::nullopt) {
    asked_.insert(name);
    auto found = values_.find(name);
    if (found == values_.end()) {
      if (!fallback) quitf(_fail, "option %s=... is required", name.c_str());
      return *fallback;
    }
    const std::string& text = found->second;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE)
      quitf(_fail, "option %s=%s is not an integer", name.c_str(), text.c_str());
    if (value < low || value > high)
      quitf(_fail, "option %s=%lld is outside [%lld, %lld]", name.c_str(), value, low, high);
    return value;
  }

  // One of a few words; the fallback when not given.
  std::string choice(const std::string& name, std::initializer_list<std::string> allowed,
                     const std::string& fallback) {
    asked_.insert(name);
    auto found = values_.find(name);
    if (found == values_.end()) return fallback;
    for (const auto& word : allowed)
      if (word == found->second) return word;
    std::string list;
    for (const auto& word : allowed) list += (list.empty() ? "" : ", ") + word;
    quitf(_fail, "option %s=%s is not one of: %s", name.c_str(), found->second.c_str(), list.c_str());
  }

  // Refuses options that no call asked for: a misspelt name must not pass
  // silently as a seed word.
  void done() const {
    for (const auto& [name, value] : values_)
      if (!asked_.count(name)) quitf(_fail, "unknown option %s=%s", name.c_str(), value.c_str());
  }

 private:
  std::map<std::string, std::string> values_;
  std::set<std::string> asked_;
};
