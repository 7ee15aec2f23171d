// The integer constants of a C++ source, read as a validator declares them.
#include "package/constants.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <optional>
#include <sstream>

namespace judge {

namespace {

// Evaluates the expression of a constant's definition; nullopt when it is not
// one of integers this reads (a call, a floating literal, an unknown name) or
// when it overflows.
class Expression {
 public:
  // The text is copied but the map is only referred to, so the map must outlive the object.
  // sourceConstants reads the value before it adds the new name to that same map.
  Expression(const std::string& text, const std::map<std::string, long long>& names) : text_(text), names_(names) {}

  // The whole text must be used up: "3 4" reads 3, stops at the 4 and gives nullopt. The position
  // is never reset, so an object evaluates once.
  std::optional<long long> value() {
    auto result = sum();
    skipBlanks();
    if (!result || at_ != text_.size()) return std::nullopt;
    return result;
  }

 private:
  // Precedence comes from the nesting: sum asks product for its operands, and product asks factor.
  // For "2 + 3 * 4" the right operand is already 12, giving 14. The loop groups from the left, so
  // "10 - 3 - 2" is 7, then 5.
  std::optional<long long> sum() {
    auto left = product();
    while (left && (peek('+') || peek('-'))) {
      char op = text_[at_++];
      auto right = product();
      if (!right) return std::nullopt;
      long long result;
      bool overflow = op == '+' ? __builtin_add_overflow(*left, *right, &result)
                                : __builtin_sub_overflow(*left, *right, &result);
      if (overflow) return std::nullopt;
      left = result;
    }
    return left;
  }

  std::optional<long long> product() {
    auto left = factor();
    while (left && (peek('*') || peek('/'))) {
      char op = text_[at_++];
      auto right = factor();
      if (!right) return std::nullopt;
      long long result;
      if (op == '*') {
        if (__builtin_mul_overflow(*left, *right, &result)) return std::nullopt;
      } else {
        // Both cases are undefined in C++: division by zero, and LLONG_MIN / -1, whose result is
        // one more than LLONG_MAX.
        if (*right == 0 || (*left == LLONG_MIN && *right == -1)) return std::nullopt;
        result = *left / *right;
      }
      left = result;
    }
    return left;
  }

  std::optional<long long> factor() {
    if (peek('-')) {
      at_++;
      auto inner = factor();
      // LLONG_MIN has no positive counterpart in a long long, so negating it would overflow.
      if (!inner || *inner == LLONG_MIN) return std::nullopt;
      return -*inner;
    }
    if (peek('(')) {
      at_++;
      auto inner = sum();
      // sum stops at the first character it cannot use, which must be the closing parenthesis
      // here.
      if (!inner || !peek(')')) return std::nullopt;
      at_++;
      return inner;
    }
    // The peeks above have already skipped blanks, so the current character starts the operand.
    if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) return literal();
    return name();
  }

  // Decimal digits, with ' between them and an integer suffix (LL, U...) after.
  std::optional<long long> literal() {
    long long result = 0;
    for (; at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '\''); at_++) {
      if (text_[at_] == '\'') continue;
      // Each digit is added with overflow checks: "1'000" goes 1, 10, 100, 1000, with the quote
      // skipped. The minus sign is handled in factor, so the lowest long long cannot be written as
      // one negative literal; it needs LLONG_MIN or a subtraction.
      if (__builtin_mul_overflow(result, 10LL, &result) || __builtin_add_overflow(result, text_[at_] - '0', &result)) {
        return std::nullopt;
      }
    }
    while (at_ < text_.size() && std::strchr("uUlL", text_[at_]) != nullptr) at_++;
    if (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) {
      return std::nullopt;  // 1e9, 0x10, 2.5: not read here
    }
    return result;
  }

  std::optional<long long> name() {
    size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) at_++;
    // Only the word is looked up. A call such as f(3) fails here when f is unknown, and otherwise
    // at the leftover parenthesis in value().
    auto known = names_.find(text_.substr(start, at_ - start));
    if (known == names_.end()) return std::nullopt;
    return known->second;
  }

  // Moves past blanks but not past the character it finds; the caller advances after a match. At
  // the end of the text it gives false.
  bool peek(char c) {
    skipBlanks();
    return at_ < text_.size() && text_[at_] == c;
  }

  void skipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) at_++;
  }

  std::string text_;
  const std::map<std::string, long long>& names_;
  size_t at_ = 0;
};

bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The name and expression of a named bound of a validator,
// `const validator::Bound NAME{"NAME", EXPRESSION};`, whose two names agree.
std::optional<std::pair<std::string, std::string>> boundDefinition(const std::string& line) {
  const std::string type = "const validator::Bound ";
  // For `const validator::Bound MAX_N{"MAX_N", 1000};` the name lies between the type and the
  // brace, and the expression " 1000" between the first comma and the last "};".
  size_t open = line.find('{'), comma = line.find(','), close = line.rfind("};");
  if (!line.starts_with(type) || open == std::string::npos || comma == std::string::npos ||
      close == std::string::npos || !(open < comma && comma < close)) {
    return std::nullopt;
  }
  std::string name = line.substr(type.size(), open - type.size());
  // The quoted name must follow the brace and meet the comma with no blanks between, or the line
  // is not taken as a bound.
  if (line.substr(open + 1, comma - open - 1) != "\"" + name + "\"") return std::nullopt;
  return std::pair{name, line.substr(comma + 1, close - comma - 1)};
}

// The name and expression of a line "[static] const[expr] TYPE NAME = EXPRESSION;"
// or of a named bound, starting at the line's start: constants inside
// functions are indented.
std::optional<std::pair<std::string, std::string>> constantDefinition(std::string line) {
  // Tried first because a bound also starts with "const " but normally has no equals sign for the
  // code below to find.
  if (auto bound = boundDefinition(line)) return bound;
  if (line.starts_with("static ")) line.erase(0, 7);
  if (!line.starts_with("const ") && !line.starts_with("constexpr ")) return std::nullopt;
  size_t equals = line.find('='), end = line.find(';');
  if (equals == std::string::npos || end == std::string::npos || end < equals) return std::nullopt;
  // Walks back from the equals sign, over blanks and then over the word, so a type of several
  // words needs no parsing: "const long long MAX = 5;" gives MAX. An array's "]" before the sign
  // leaves no word and is refused.
  size_t last = equals;
  while (last > 0 && std::isspace(static_cast<unsigned char>(line[last - 1]))) last--;
  size_t first = last;
  while (first > 0 && isWordCharacter(line[first - 1])) first--;
  if (first == last || std::isdigit(static_cast<unsigned char>(line[first]))) return std::nullopt;
  return std::pair{line.substr(first, last - first), line.substr(equals + 1, end - equals - 1)};
}

}  // namespace

std::map<std::string, long long> sourceConstants(const std::string& source) {
  // Two maps, because expressions may use the <climits> names but the result must hold only what
  // the source defines.
  std::map<std::string, long long> names = climitsBounds(), constants;
  std::istringstream lines(source);
  for (std::string line; std::getline(lines, line);) {
    if (auto definition = constantDefinition(line)) {
      // A definition that cannot be evaluated is dropped, and so are later ones that use it, as
      // its name stays unknown. With N = 1000 stored, a later 2 * N gives 2000.
      if (auto value = Expression(definition->second, names).value()) {
        names[definition->first] = *value;
        constants[definition->first] = *value;
      }
    }
  }
  return constants;
}

std::vector<std::string> sourceBounds(const std::string& source) {
  std::vector<std::string> names;
  std::istringstream lines(source);
  for (std::string line; std::getline(lines, line);) {
    // The expression is not evaluated here, so a bound is listed even when sourceConstants leaves
    // it out.
    if (auto definition = boundDefinition(line)) names.push_back(definition->first);
  }
  return names;
}

const std::map<std::string, long long>& climitsBounds() {
  // Built once on first use and kept for the program's life, so the returned reference stays
  // valid.
  static const std::map<std::string, long long> bounds{
      {"INT_MIN", INT_MIN}, {"INT_MAX", INT_MAX}, {"LLONG_MIN", LLONG_MIN}, {"LLONG_MAX", LLONG_MAX}};
  return bounds;
}

}  // namespace judge
