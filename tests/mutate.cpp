// The mutant finder: which small changes it lists for a solution's source,
// where they are, what they read as, and how one is applied.
#include "package/manifest.h"
#include "mutants.h"
#include "run.h"

#include <set>
#include <stdexcept>
#include <tuple>

namespace {

using mutate::Mutant;

const std::string fixture = std::string(PACKAGE_SOURCE_DIR) + "/tests/fixtures/mutate/sum.cpp";
const std::vector<std::string> cpp20 = {"-std=c++20"};

const std::vector<Mutant>& fixtureMutants() {
  static const std::vector<Mutant> mutants = mutate::findMutants(fixture, cpp20);
  return mutants;
}

const Mutant& fixtureMutant(int line, int column) {
  for (const Mutant& mutant : fixtureMutants())
    if (mutant.line == line && mutant.column == column) return mutant;
  throw std::runtime_error("no mutant at " + std::to_string(line) + ":" + std::to_string(column));
}

using Row = std::tuple<std::string, int, int, std::string, std::string>;  // op, line, column, before, after

TEST(Mutate, EveryMutantOfTheFixture) {
  const std::vector<Row> expected = {
      {"narrow", 9, 1, "long long", "int"},
      {"narrow", 9, 49, "long long", "int"},
      {"narrow", 10, 3, "long long", "int"},
      {"literal", 10, 19, "0", "1"},
      {"literal", 11, 24, "0", "1"},
      {"relational", 11, 29, "<", "<="},
      {"loop-bound", 11, 31, "values.size()", "(values.size()) - 1"},
      {"loop-bound", 11, 31, "values.size()", "(values.size()) + 1"},
      {"remove-if", 12, 9, "values[i] == 7", "false"},
      {"relational", 12, 19, "==", "!="},
      {"literal", 12, 22, "7", "8"},
      {"literal", 12, 22, "7", "6"},
      {"remove-break", 12, 25, "continue", ""},
      {"remove-if", 13, 9, "values[i] > 100 && sum >= cap", "false"},
      {"relational", 13, 19, ">", ">="},
      {"literal", 13, 21, "100", "101"},
      {"literal", 13, 21, "100", "99"},
      {"logical", 13, 25, "&&", "||"},
      {"relational", 13, 32, ">=", ">"},
      {"remove-break", 13, 40, "break", ""},
      {"arithmetic", 14, 9, "+=", "-="},
      {"arithmetic", 14, 22, "*", "/"},
      {"literal", 14, 24, "2", "3"},
      {"literal", 14, 24, "2", "1"},
      {"arithmetic", 14, 26, "+", "-"},
      {"literal", 14, 28, "1", "0"},
      {"literal", 20, 30, "5", "6"},
      {"literal", 20, 30, "5", "4"},
      {"literal", 20, 33, "250", "251"},
      {"literal", 20, 33, "250", "249"},
      {"narrow", 21, 8, "int64_t", "int32_t"},
      {"literal", 21, 23, "40", "41"},
      {"literal", 21, 23, "40", "39"},
  };
  std::vector<Row> found;
  for (const Mutant& m : fixtureMutants()) found.emplace_back(m.op, m.line, m.column, m.original, m.replacement);
  EXPECT_EQ(found, expected);
}

// Text that looks like code but is not, or code whose operators are not the
// built-in ones: no mutant may touch any byte of it.
TEST(Mutate, NothingInStringsCommentsCharsTemplatesStreamsOrMacros) {
  const std::string source = package::readFile(fixture);
  const char* untouchable[] = {
      "// The mutant finder's fixture. Nothing here changes: a < b + 1 && c, 1 == 2.",
      "/* Nor here: x <= y || z * 2 - 1 */",
      "#include <",
      "#define LIMIT (3 + 4 < 9)",
      "LIMIT",
      "std::vector<int>",
      "<<",
      "\" a<b+1 && 'c' \"",
      "'<'",
      "'+'",
      "'1'",
      "std::size_t",
      " -",  // unary minus: `= -40` and `-cap`
      "++i",
      "return 0;",
  };
  for (const char* text : untouchable) {
    std::size_t at = source.find(text);
    ASSERT_NE(at, std::string::npos) << text;
    for (; at != std::string::npos; at = source.find(text, at + 1)) {
      for (const Mutant& m : fixtureMutants()) {
        bool overlaps = m.offset < at + std::string_view(text).size() && at < m.offset + m.length;
        EXPECT_FALSE(overlaps) << "`" << text << "` at byte " << at << " touched by " << m.describe();
      }
    }
  }
}

// What each operator finds in one line of code.
struct OperatorCase {
  const char* code;
  std::vector<std::string> mutants;  // "op original -> replacement"
};

std::string summary(const Mutant& m) { return m.op + " " + m.original + " -> " + m.replacement; }

TEST(Mutate, EachOperatorOnOneLine) {
  const OperatorCase cases[] = {
      {"bool f(int a, int b) { return a <= b || a != b; }",
       {"relational <= -> <", "logical || -> &&", "relational != -> =="}},
      {"int f(int a, int b) { return a - b / a; }", {"arithmetic - -> +", "arithmetic / -> *"}},
      {"void f(int& a) { a -= 3; a /= 4; }",
       {"arithmetic -= -> +=", "literal 3 -> 4", "literal 3 -> 2", "arithmetic /= -> *=", "literal 4 -> 5",
        "literal 4 -> 3"}},
      // Not binary operators: unary minus, dereference, increment, shifts.
      {"int f(int* p, int a) { ++a; a--; return -*p << (a >> 2); }", {"literal 2 -> 3", "literal 2 -> 1"}},
      // Suffixes stay; the largest value has no +1.
      {"auto a = 1u; auto b = 9LL; auto c = 18446744073709551615ULL;",
       {"literal 1u -> 0u", "literal 9LL -> 10LL", "literal 9LL -> 8LL", "narrow-literal 9LL -> 9",
        "literal 18446744073709551615ULL -> 18446744073709551614ULL"}},
      // A widening literal in 32 bits; one that needs 64 bits keeps them.
      {"long long f(int a) { return 1ULL * a * a + 4294967296LL; }",
       {"narrow long long -> int", "literal 1ULL -> 0ULL", "narrow-literal 1ULL -> 1U", "arithmetic * -> /",
        "arithmetic * -> /", "arithmetic + -> -", "literal 4294967296LL -> 4294967297LL",
        "literal 4294967296LL -> 4294967295LL"}},
      // Other bases and digit separators are left alone, as are floating,
      // character and string literals.
      {"int a = 0x10, b = 010, c = 0b1, d = 1'000; double e = 1.0; char g = '1'; auto h = \"1\";", {}},
      {"unsigned long long a; long long int b; unsigned long long int c; signed long long d;",
       {"narrow unsigned long long -> unsigned", "narrow long long int -> int",
        "narrow unsigned long long int -> unsigned", "narrow long long -> int"}},
      {"std::uint64_t a; int64_t b = (int64_t)a; std::size_t c; long d; long double e;",
       {"narrow uint64_t -> uint32_t", "narrow int64_t -> int32_t", "narrow int64_t -> int32_t",
        "precision long double -> double"}},
      {"long double f(long double x) { return std::sqrt(x) + sqrtl(x) * 1.5L + 2.5; }",
       {"precision long double -> double", "precision long double -> double", "arithmetic + -> -",
        "precision sqrtl -> sqrt", "arithmetic * -> /", "precision 1.5L -> 1.5", "arithmetic + -> -"}},
      // A special case skipped, an else branch never taken; not an if with
      // an init statement, nor if constexpr.
      {"int f(int a) { if (a) return 1; else if (a < 0) return 2; else return 3; }",
       {"remove-if a -> false", "literal 1 -> 0", "remove-if else -> else if (false)", "remove-if a < 0 -> false",
        "relational < -> <=", "literal 0 -> 1", "literal 2 -> 3", "literal 2 -> 1",
        "remove-if else -> else if (false)", "literal 3 -> 4", "literal 3 -> 2"}},
      {"int f(int a) { if (int b = a; b) return b; if constexpr (sizeof(int) == 4) return 0; return a; }",
       {"relational == -> !=", "literal 4 -> 5", "literal 4 -> 3", "literal 0 -> 1"}},
      // A loop's start and end one off; a literal bound is the literal's,
      // and a range-based for has none.
      {"void f(int* a, int n) { for (int i = n / 2; i < n && a[i]; i++) a[i] = 7; for (int x : {n}) a[x] = 0; }",
       {"loop-bound n / 2 -> (n / 2) + 1", "loop-bound n / 2 -> (n / 2) - 1", "arithmetic / -> *", "literal 2 -> 3",
        "literal 2 -> 1", "relational < -> <=", "loop-bound n -> (n) - 1", "loop-bound n -> (n) + 1",
        "logical && -> ||", "literal 7 -> 8", "literal 7 -> 6", "literal 0 -> 1"}},
      // Ordered and unordered containers swapped; std::min and std::max,
      // not a member of that name.
      {"std::map<int, int> m; std::unordered_set<int> s; std::multiset<int> t;",
       {"container map -> unordered_map", "container unordered_set -> set", "container multiset -> unordered_multiset"}},
      {"int f(int a, int b) { return std::min(a, b) - std::max({a, b}) + std::numeric_limits<int>::max(); }",
       {"min-max min -> max", "arithmetic - -> +", "min-max max -> min", "arithmetic + -> -"}},
      {"void f(int a) { switch (a) { case 1: break; } while (a) { continue; } }",
       {"literal 1 -> 0", "remove-break break -> ", "remove-break continue -> "}},
      // Overloaded operators are calls: comparing strings is left alone.
      {"bool f(std::string a) { return a < \"b\" && a.size() > 1; }",
       {"logical && -> ||", "relational > -> >=", "literal 1 -> 0"}},
      // An operator's name in its declaration is no operator.
      {"struct P { int x; bool operator<(const P& o) const { return x < o.x; } };", {"relational < -> <="}},
      // Lines #if leaves out and macros are not code of their own.
      {"#if 0\nlong long a = 1 + 2;\n#endif\n#define B (3 < 4)\nbool c = B;", {}},
      // main's exit code and the checks are left alone; another function's
      // result is not.
      {"#include <cassert>\nstatic_assert(sizeof(long long) == 8);\nint f(int n) { assert(n < 2 && n != 1); return 0; }\n"
       "int main() { return 0; }",
       {"literal 0 -> 1"}},
  };
  package::Scratch scratch;
  for (const OperatorCase& c : cases) {
    SCOPED_TRACE(c.code);
    std::string path = scratch.write("case.cpp", std::string("#include <algorithm>\n#include <cmath>\n#include <cstdint>\n"
                                                             "#include <limits>\n#include <map>\n#include <set>\n"
                                                             "#include <string>\n#include <unordered_set>\n") +
                                                     c.code + "\n");
    std::vector<std::string> found;
    for (const Mutant& m : mutate::findMutants(path, cpp20)) found.push_back(summary(m));
    EXPECT_EQ(found, c.mutants);
  }
}

TEST(Mutate, ApplyGivesTheExactSource) {
  package::Scratch scratch;
  const std::string source = "int f(long long a, int b) {\n  while (a < b) { a += 2; break; }\n  return a;\n}\n";
  std::vector<Mutant> mutants = mutate::findMutants(scratch.write("f.cpp", source), cpp20);
  ASSERT_EQ(mutants.size(), 6u);
  EXPECT_EQ(mutate::apply(source, mutants[0]),
            "int f(int a, int b) {\n  while (a < b) { a += 2; break; }\n  return a;\n}\n");
  EXPECT_EQ(mutate::apply(source, mutants[1]),
            "int f(long long a, int b) {\n  while (a <= b) { a += 2; break; }\n  return a;\n}\n");
  EXPECT_EQ(mutate::apply(source, mutants[5]),
            "int f(long long a, int b) {\n  while (a < b) { a += 2; ; }\n  return a;\n}\n");
  // A container that needs another header gets it, before the source.
  const std::string counts = "#include <map>\nstd::map<int, int> counts;\n";
  std::vector<Mutant> swapped = mutate::findMutants(scratch.write("m.cpp", counts), cpp20);
  ASSERT_EQ(swapped.size(), 1u);
  EXPECT_EQ(mutate::apply(counts, swapped[0]),
            "#include <unordered_map>\n#include <map>\nstd::unordered_map<int, int> counts;\n");
  // A source that does not read the mutant's text where it says is refused.
  EXPECT_THROW(mutate::apply("int f(int a, int b) {\n", mutants[1]), std::invalid_argument);
  EXPECT_THROW(mutate::apply("int", mutants[5]), std::invalid_argument);
}

TEST(Mutate, DescribeShowsTheLineBeforeAndAfter) {
  EXPECT_EQ(fixtureMutant(11, 29).describe(),
            "11:29 relational: `for (std::size_t i = 0; i < values.size(); ++i) {` -> "
            "`for (std::size_t i = 0; i <= values.size(); ++i) {`");
  EXPECT_EQ(fixtureMutant(13, 40).describe(),
            "13:40 remove-break: `if (values[i] > 100 && sum >= cap) break;` -> "
            "`if (values[i] > 100 && sum >= cap) ;`");
  EXPECT_EQ(fixtureMutant(9, 49).describe(),
            "9:49 narrow: `long long total(const std::vector<int>& values, long long cap) {` -> "
            "`long long total(const std::vector<int>& values, int cap) {`");
}

// Line and column of a byte of the source, 1-based.
std::pair<int, int> place(const std::string& source, std::size_t offset) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (source[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// Each reference solution of the package: every mutant stands where it says,
// applies, changes the source, and no two are the same change.
TEST(Mutate, EveryMutantOfEachReferenceApplies) {
  judge::Package package = judge::loadPackage(PACKAGE_MANIFEST);
  ASSERT_FALSE(package.problems.empty());
  for (const judge::Problem& problem : package.problems) {
    const std::string& path = problem.reference().source;
    SCOPED_TRACE(path);
    const std::string source = package::readFile(path);
    std::vector<Mutant> mutants = mutate::findMutants(path, cpp20);
    EXPECT_FALSE(mutants.empty());
    std::set<std::tuple<std::size_t, std::size_t, std::string>> changes;
    for (const Mutant& m : mutants) {
      SCOPED_TRACE(m.describe());
      EXPECT_EQ(place(source, m.offset), std::make_pair(m.line, m.column));
      std::string mutated = mutate::apply(source, m);
      EXPECT_NE(mutated, source);
      EXPECT_TRUE(changes.emplace(m.offset, m.length, m.replacement).second) << "twice";
    }
  }
}

TEST(Mutate, AFileThatCannotBeParsedIsOneLineOfError) {
  package::Scratch scratch;
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {(scratch.path() / "missing.cpp").string(), "mutate: cannot read " + (scratch.path() / "missing.cpp").string() + ": no such file"},
      {scratch.write("bad.cpp", "int main() {\n  return x;\n}\n"),
       "mutate: cannot parse " + (scratch.path() / "bad.cpp").string() + ": " + (scratch.path() / "bad.cpp").string() +
           ":2:10: error: use of undeclared identifier 'x'"},
  };
  for (const Case& c : cases) {
    try {
      mutate::findMutants(c.path, cpp20);
      ADD_FAILURE() << c.path << " parsed";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

// An offset or length off by a byte would break the code: every mutant of the
// fixture must still compile with the system's compiler.
TEST(Mutate, EveryFixtureMutantCompiles) {
  package::Scratch scratch;
  const std::string source = package::readFile(fixture);
  for (const Mutant& m : fixtureMutants()) {
    std::string path = scratch.write("mutant.cpp", mutate::apply(source, m));
    auto result = package::run("g++", "", {.args = {"-std=c++20", "-fsyntax-only", path}});
    EXPECT_EQ(result.exitCode, 0) << m.describe() << "\n" << result.err;
  }
}

}  // namespace
