// Reading a test strictly, for the problems' input validators. A validator
// reads the test on standard input and either accepts it or refuses it with
// one line on standard error that says what is wrong and where:
//
//   FAIL line 2, token 3: n = 0 is outside [1, 1003]
//
// The exit codes are those of the protocol the program speaks, which is the
// file linked in beside the validator: package-protocol.cpp, the package's
// own (0 accepted, 3 refused), or format-protocol.cpp, the problem package
// format's (42 accepted, 43 refused), in an export. One source, two protocols.
//
// The canonical layout of the package's tests is checked byte by byte: tokens
// separated by single blanks, every line ended by "\n", nothing after the
// last line end.
//
//   int main() {
//     validator::Input in;
//     int n = in.integer("n", 1, 1003);
//     in.eoln();
//     ...
//     in.eof();
//     return validator::valid();
//   }
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

namespace validator {

// Exit codes of the protocol linked in.
struct Protocol {
  int valid;
  int invalid;
};
extern const Protocol protocol;

// What main returns once the whole test is read and found valid.
inline int valid() { return protocol.valid; }

class Input {
 public:
  Input() : text_(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()) {}

  // Refuses the test, naming the line and token where reading stands.
  [[noreturn]] void fail(const std::string& message) const { failAt(line_, token_, message); }

  // Refuses the test, naming a line and token found earlier (see `place`).
  [[noreturn]] static void failAt(int line, int token, const std::string& message) {
    std::fprintf(stderr, "FAIL line %d, token %d: %s\n", line, token, message.c_str());
    std::exit(protocol.invalid);
  }

  struct Place {
    int line;
    int token;
  };

  // Where the next token starts, for messages about it written later.
  Place place() const { return {line_, token_ + 1}; }

  // A maximal run of visible characters: anything but blanks, line ends and
  // other control bytes, which the message after the token then names.
  std::string token(const std::string& what) {
    token_++;
    size_t start = at_;
    while (at_ < text_.size() && visible(text_[at_])) at_++;
    if (at_ == start) {
      fail(at_ == text_.size() ? "expected " + what + ", found the end of the test"
                               : "expected " + what + ", found " + describe(text_[at_]));
    }
    return text_.substr(start, at_ - start);
  }

  // A decimal integer in [low, high]: an optional minus sign, then digits
  // without leading zeros ("-0" is refused too).
  long long integer(const std::string& what, long long low, long long high) {
    std::string text = token(what);
    size_t digits = text[0] == '-' ? 1 : 0;
    bool wellFormed = digits < text.size() && text.size() - digits <= 19 &&
                      text.find_first_not_of("0123456789", digits) == std::string::npos &&
                      (text[digits] != '0' || text.size() == digits + 1) && text != "-0";
    if (!wellFormed) fail("expected " + what + " as an integer, found \"" + shorten(text) + "\"");
    errno = 0;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || value < low || value > high) {
      fail(what + " = " + text + " is outside [" + std::to_string(low) + ", " + std::to_string(high) + "]");
    }
    return value;
  }

  void space() { expect(' ', "a single blank"); }

  void eoln() { expect('\n', "a line end"); }

  // Nothing may follow.
  void eof() {
    if (at_ != text_.size()) fail("expected the end of the test, found " + describe(text_[at_]));
  }

 private:
  void expect(char c, const std::string& what) {
    if (at_ == text_.size()) fail("expected " + what + ", found the end of the test");
    if (text_[at_] != c) fail("expected " + what + ", found " + describe(text_[at_]));
    at_++;
    if (c == '\n') {
      line_++;
      token_ = 0;
    }
  }

  static bool visible(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte > ' ' && byte != 127;
  }

  static std::string describe(char c) {
    if (c == ' ') return "a blank";
    if (c == '\n') return "a line end";
    if (c == '\r') return "a carriage return";
    if (c == '\t') return "a tab";
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) {
      return "the byte " + std::to_string(static_cast<unsigned char>(c));
    }
    return std::string("\"") + c + "\"";
  }

  static std::string shorten(const std::string& text) {
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
  }

  std::string text_;
  size_t at_ = 0;
  int line_ = 1;
  int token_ = 0;  // tokens read on the current line
};

}  // namespace validator
