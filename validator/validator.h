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
// The bounds that the statement states are declared as named bounds, and the
// statement's {{MAX_N}} reads the value from the declaration:
//
//   const validator::Bound MAX_N{"MAX_N", 1003};
//
//   int main() {
//     validator::Input in;
//     int n = in.integer("n", 1, MAX_N);
//     in.eoln();
//     ...
//     in.eof();
//     return validator::valid();
//   }
//
// Every check against a named bound is noted: on a valid test the package's
// protocol prints, on standard output, one line per named bound with the
// extreme value the test takes against it,
//
//   upper MAX_N 1003 17         (n = 17 was the greatest value checked)
//
// so that the package run can show how close its tests come to each bound.
#pragma once

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace validator {

// Exit codes of the protocol linked in, and whether it prints the bounds
// reached (the package's protocol does; a judging system's has no use for them).
struct Protocol {
  int valid;
  int invalid;
  bool reportsBounds;
};
extern const Protocol protocol;

// A bound of the test format. A named one is a bound the statement states,
// declared once as `const validator::Bound MAX_N{"MAX_N", 1003};`; a plain
// number (0, n - 1) is an unnamed one. It reads as its value in arithmetic.
struct Bound {
  Bound(long long bound) : value(bound) {}
  Bound(std::string boundName, long long bound) : name(std::move(boundName)), value(bound) {}
  operator long long() const { return value; }

  std::string name;  // empty: unnamed
  long long value;
};

// The <climits> bounds by their own names, for a statement that states them.
inline const Bound intMin{"INT_MIN", INT_MIN};
inline const Bound intMax{"INT_MAX", INT_MAX};
inline const Bound llongMax{"LLONG_MAX", LLONG_MAX};

// The lower bound -MAX_COORDINATE of an upper bound MAX_COORDINATE.
inline Bound operator-(const Bound& bound) {
  return bound.name.empty() ? Bound(-bound.value) : Bound("-" + bound.name, -bound.value);
}

// The extreme value checked against each named bound so far: the greatest
// against an upper bound, the least against a lower one.
struct Reached {
  long long bound;
  long long extreme;
};
inline std::map<std::pair<std::string, std::string>, Reached>& reached() {
  static std::map<std::pair<std::string, std::string>, Reached> all;  // by name and side
  return all;
}

// Notes that the test takes `value` up to the upper bound `high`.
inline void noteUpper(const Bound& high, long long value) {
  if (high.name.empty()) return;
  auto [entry, added] = reached().try_emplace({high.name, "upper"}, Reached{high.value, value});
  if (!added && value > entry->second.extreme) entry->second.extreme = value;
}

// Notes that the test takes `value` down to the lower bound `low`.
inline void noteLower(const Bound& low, long long value) {
  if (low.name.empty()) return;
  auto [entry, added] = reached().try_emplace({low.name, "lower"}, Reached{low.value, value});
  if (!added && value < entry->second.extreme) entry->second.extreme = value;
}

// What main returns once the whole test is read and found valid; prints the
// bounds reached first, where the protocol asks for them.
inline int valid() {
  if (protocol.reportsBounds) {
    for (const auto& [key, reach] : reached()) {
      std::printf("%s %s %lld %lld\n", key.second.c_str(), key.first.c_str(), reach.bound, reach.extreme);
    }
    std::fflush(stdout);
  }
  return protocol.valid;
}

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
  long long integer(const std::string& what, const Bound& low, const Bound& high) {
    std::string text = token(what);
    size_t digits = text[0] == '-' ? 1 : 0;
    bool wellFormed = digits < text.size() && text.size() - digits <= 19 &&
                      text.find_first_not_of("0123456789", digits) == std::string::npos &&
                      (text[digits] != '0' || text.size() == digits + 1) && text != "-0";
    if (!wellFormed) fail("expected " + what + " as an integer, found \"" + shorten(text) + "\"");
    errno = 0;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || value < low || value > high) {
      fail(what + " = " + text + " is outside [" + std::to_string(low.value) + ", " + std::to_string(high.value) + "]");
    }
    noteLower(low, value);
    noteUpper(high, value);
    return value;
  }

  // A quantity the test implies (a sum, a product of counts) at most `high`;
  // refused at the place where reading stands.
  void atMost(const std::string& what, long long value, const Bound& high) const {
    if (value > high.value) fail(what + " = " + std::to_string(value) + " is more than " + std::to_string(high.value));
    noteUpper(high, value);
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
