// The checker interface. INPUT is the test, OUTPUT the answer under
// judgement, ANSWER the reference solution's answer. The checker speaks the
// protocol of the file linked in beside it:
//
// - package-protocol.cpp, the package's own: `checker INPUT OUTPUT ANSWER`,
//   exit code 0 (accepted), 1 (wrong answer) or 3 (checker failure: the test
//   or the reference answer is broken), a one-line reason on standard error;
// - format-protocol.cpp, the problem package format's output validator, in an
//   export: `checker INPUT ANSWER FEEDBACK_DIR [flags] < OUTPUT`, exit code 42
//   (accepted), 43 (wrong answer) or 1 (failure), the reason also in
//   FEEDBACK_DIR/judgemessage.txt.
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
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace checker {

enum class Verdict { accepted, wrong, fail };

// The protocol linked in: its exit code for each verdict, and whether the
// output comes on standard input with a feedback folder as third argument.
struct Protocol {
  int exitCodes[3];
  bool feedbackFolder;
};
extern const Protocol protocol;

// Where the reason goes besides standard error, when the protocol has one.
inline std::string& feedbackFile() {
  static std::string path;
  return path;
}

[[noreturn]] inline void finish(Verdict verdict, const std::string& reason) {
  static const char* const names[] = {"ok", "wrong answer", "FAIL"};
  std::string line = std::string(names[static_cast<int>(verdict)]) + " " + reason + "\n";
  std::fputs(line.c_str(), stderr);
  if (!feedbackFile().empty()) std::ofstream(feedbackFile(), std::ios::app) << line;
  std::exit(protocol.exitCodes[static_cast<int>(verdict)]);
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
    // In large blocks, into room made once where the size is known: an
    // output may be a single token of a hundred megabytes.
    std::error_code unknown;
    auto size = std::filesystem::file_size(path, unknown);
    if (!unknown) text_.reserve(static_cast<size_t>(size));
    std::vector<char> block(1 << 20);
    while (file.read(block.data(), static_cast<std::streamsize>(block.size())) || file.gcount() > 0) {
      text_.append(block.data(), static_cast<size_t>(file.gcount()));
    }
  }

  // True when only whitespace is left.
  bool atEnd() {
    skipBlanks();
    return at_ == text_.size();
  }

  // The next token, where it stands in the stream (no copy: an output may be
  // one token of a hundred megabytes). Tokens count from 1: the one an error
  // names is the one being read.
  std::string_view next(const std::string& what) {
    skipBlanks();
    count_++;
    if (at_ == text_.size()) error("expected " + what + ", found the end");
    size_t start = at_;
    while (at_ < text_.size() && !isBlank(text_[at_])) at_++;
    return std::string_view(text_).substr(start, at_ - start);
  }

  std::string token(const std::string& what) { return std::string(next(what)); }

  // A decimal integer in [low, high], written without a plus sign or extra zeros.
  long long integer(const std::string& what, long long low, long long high) {
    std::string_view read = next(what);
    if (read.size() > 20) error("expected " + what + ", found " + quoted(read));  // no 64-bit integer is longer
    std::string text(read);
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    bool whole = end == text.c_str() + text.size();  // a NUL inside the token ends no number
    bool canonical = !text.empty() && whole && errno == 0 && text[0] != '+' &&
                     std::to_string(value) == text;
    if (!canonical) error("expected " + what + ", found " + quoted(text));
    if (value < low || value > high) {
      error(what + " " + text + " is outside [" + std::to_string(low) + ", " + std::to_string(high) + "]");
    }
    return value;
  }

  // A finite decimal number.
  long double real(const std::string& what) {
    std::string_view read = next(what);
    // No one writes a number of thousands of digits: such a token is refused
    // before strtold, which would take seconds over it.
    if (read.size() > maxNumberLength) error("expected " + what + ", found " + quoted(read));
    std::string text(read);
    char* end = nullptr;
    errno = 0;
    long double value = std::strtold(text.c_str(), &end);
    bool whole = end == text.c_str() + text.size();
    bool plain = !text.empty() && whole && errno == 0 && text.find_first_of("nNiIxXpP") == std::string::npos;
    if (!plain) error("expected " + what + ", found " + quoted(text));
    return value;
  }

  // Nothing but whitespace may follow.
  void end() {
    if (!atEnd()) error("extra token " + quoted(next("a token")) + " after the answer");
  }

  [[noreturn]] void error(const std::string& message) {
    finish(onError_, name_ + " token " + std::to_string(count_) + ": " + message);
  }

  // A token in a message, in quotes: at most its first 100 bytes.
  static std::string quoted(std::string_view text) {
    if (text.size() <= 100) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, 100)) + "...\" (" + std::to_string(text.size()) + " bytes)";
  }

 private:
  static constexpr size_t maxNumberLength = 1000;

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
  const char *inputPath, *outputPath, *answerPath;
  if (protocol.feedbackFolder) {
    if (argc < 4) fail(std::string("usage: ") + argv[0] + " INPUT ANSWER FEEDBACK_DIR [flags] < OUTPUT");
    feedbackFile() = std::string(argv[3]) + "/judgemessage.txt";
    inputPath = argv[1], outputPath = "/dev/stdin", answerPath = argv[2];
  } else {
    if (argc != 4) fail(std::string("usage: ") + argv[0] + " INPUT OUTPUT ANSWER");
    inputPath = argv[1], outputPath = argv[2], answerPath = argv[3];
  }
  Stream input(inputPath, "input", Verdict::fail);
  Stream output(outputPath, "output", Verdict::wrong);
  Stream answer(answerPath, "answer", Verdict::fail);
  check(input, output, answer);
  accept("");
}

}  // namespace checker
