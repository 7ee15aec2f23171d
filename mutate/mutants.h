// Mutants of a contest solution: small source changes, each a plausible bug,
// found with a real C++ front end (libclang), so that only operators and
// literals of the program's own code change, never text inside strings,
// character literals, comments or preprocessor lines.
//
//   relational    <  <=, >  >=, == !=, each way, on built-in binary operators
//   arithmetic    + -, * /, += -=, *= /=, each way, likewise
//   logical       && ||, each way
//   literal       a decimal integer literal n becomes n+1 and n-1 (0 and 1
//                 become each other), keeping its suffix
//   narrow        a 64-bit integer type becomes a 32-bit one: long long -> int,
//                 unsigned long long -> unsigned, (u)int64_t -> (u)int32_t
//   remove-break  the keyword of a `break;` or `continue;` is removed
//   remove-if     an `if`'s condition becomes `false` (a special case skipped),
//                 and an `else` becomes `else if (false)` (its branch skipped)
//   precision     `long double` becomes `double`, a floating literal loses its
//                 `L`, and a long double function (`sqrtl`) its `l`
//   narrow-literal an integer literal loses its `LL` (or `L`), so that the
//                 expression it widens is computed in 32 bits
//   loop-bound    a `for` loop's start or end moves by one: `i = a` becomes
//                 `i = (a) + 1` and `(a) - 1`, `i < n` becomes `i < (n) - 1`
//                 and `(n) + 1` (a literal start or end is the literal's)
//   container     an ordered container becomes an unordered one and the
//                 reverse (map, set, multimap, multiset), with the #include
//                 it needs
//   min-max       a call of min becomes one of max and the reverse
//
// Preprocessor lines are skipped, a #define's body included: it is no
// expression until it is used, and one change there would change every use.
// What is written at a macro's use, its arguments, is code like any other.
// Lines that #if leaves out are skipped, and so are main's `return 0;`,
// static_assert declarations and assert uses.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mutate {

struct Mutant {
  std::string op;         // relational, arithmetic, ..., min-max: the operators above
  int line = 0;           // 1-based, of the changed text's first byte
  int column = 0;         // 1-based, in bytes
  std::size_t offset = 0; // byte range of the source that is replaced
  std::size_t length = 0;
  std::string original;     // the source text of that range
  std::string replacement;  // what takes its place; empty: removed
  std::string sourceLine;   // the whole line of the change, as in the source
  std::string header;       // an #include the change needs, put before the source; "" for none

  // One line: "12:9 relational: `if (a < b) {` -> `if (a <= b) {`", the
  // source line before and after the change, trimmed.
  std::string describe() const;

  bool operator==(const Mutant&) const = default;
};

// Every mutant of the source file, in source order. `arguments` are compiler
// flags (-std=c++20, -I...). Throws std::runtime_error with a one-line message
// when the file cannot be read or parsed.
std::vector<Mutant> findMutants(const std::string& sourcePath, const std::vector<std::string>& arguments);

// The source text with one mutant applied. Throws std::invalid_argument when
// the source does not read the mutant's original text at its offset.
std::string apply(const std::string& source, const Mutant& mutant);

}  // namespace mutate
