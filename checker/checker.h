// The checker interface of the package: `checker INPUT OUTPUT ANSWER`.
// INPUT is the test, OUTPUT the answer under judgement, ANSWER the reference
// solution's answer. The checker ends with exit code 0 (accepted), 1 (wrong
// answer) or 3 (checker failure: the test or the reference answer is broken),
// and writes a one-line reason to standard error.
//
//   int main(int argc, char** argv) {
//     return checker::run(argc, argv, [](checker::Stream& input, checker::Stream& output,
//                                        checker::Stream& answer) { ... });
//   }
//
// A malformed OUTPUT is a wrong answer; a malformed INPUT or ANSWER a failure.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace checker {

enum class Verdict { accepted = 0, wrong = 1, fail = 3 };

[[noreturn]] inline void finish(Verdict verdict, const std::string& reason) {
  static const char* const names[] = {"ok", "wrong answer", "", "FAIL"};
  std::fprintf(stderr, "%s %s\n", names[static_cast<int>(verdict)], reason.c_str());
  std::exit(static_cast<int>(verdict));
}

[[noreturn]] inline void accept(const std::string& reason) { finish(Verdict::accepted, reason); }
[[noreturn]] inline void wrong(const std::string& reason) { finish(Verdict::wrong, reason); }
[[noreturn]] inline void fail(const std::string& reason) { finish(Verdict::fail, reason); }

// The whitespace-separated tokens of one file. A token that is missing or of
// the wrong kind ends the check with the stream's own verdict.
class Stream {
 public:
  Stream(const char* path, const char* name, Verdict onError) : name_(name), onError_(onError) {
    std::ifstream file(path, std::ios::binary);
    if (!file) fail(std::string("cannot open ") + name + " file " + path);
    std::ostringstream text;
    text << file.rdbuf();
    text_ = text.str();
  }

  // True when only whitespace is left.
  bool atEnd() {
    skipBlanks();
    return at_ == text_.size();
  }

  std::string token(const std::string& what) {
    skipBlanks();
    if (at_ == text_.size()) error("expected " + what + ", found the end");
    size_t start = at_;
    while (at_ < text_.size() && !isBlank(text_[at_])) at_++;
    count_++;
    return text_.substr(start, at_ - start);
  }

  // A decimal integer in [low, high], written without a plus sign or extra zeros.
  long long integer(const std::string& what, long long low, long long high) {
    std::string text = token(what);
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    bool canonical = !text.empty() && *end == '\0' && errno == 0 && text[0] != '+' &&
                     std::to_string(value) == text;
    if (!canonical) error("expected " + what + ", found \"" + text + "\"");
    if (value < low || value > high) {
      error(what + " " + text + " is outside [" + std::to_string(low) + ", " + std::to_string(high) + "]");
    }
    return value;
  }

  // A finite decimal number.
  long double real(const std::string& what) {
    std::string text = token(what);
    char* end = nullptr;
    errno = 0;
    long double value = std::strtold(text.c_str(), &end);
    bool plain = !text.empty() && *end == '\0' && errno == 0 && text.find_first_of("nNiIxXpP") == std::string::npos;
    if (!plain) error("expected " + what + ", found \"" + text + "\"");
    return value;
  }

  // Nothing but whitespace may follow.
  void end() {
    if (!atEnd()) error("extra token \"" + token("a token") + "\" after the answer");
  }

  [[noreturn]] void error(const std::string& message) {
    finish(onError_, name_ + " token " + std::to_string(count_ + 1) + ": " + message);
  }

 private:
  static bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
  void skipBlanks() {
    while (at_ < text_.size() && isBlank(text_[at_])) at_++;
  }

  std::string name_;
  Verdict onError_;
  std::string text_;
  size_t at_ = 0;
  long long count_ = 0;
};

template <class Check>
int run(int argc, char** argv, Check check) {
  if (argc != 4) fail(std::string("usage: ") + argv[0] + " INPUT OUTPUT ANSWER");
  Stream input(argv[1], "input", Verdict::fail);
  Stream output(argv[2], "output", Verdict::wrong);
  Stream answer(argv[3], "answer", Verdict::fail);
  check(input, output, answer);
  accept("");
}

}  // namespace checker
