#include "mutants.h"

#include <clang-c/Index.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace mutate {

namespace {

struct IndexDeleter {
  void operator()(void* index) const { clang_disposeIndex(index); }
};
struct UnitDeleter {
  void operator()(CXTranslationUnitImpl* unit) const { clang_disposeTranslationUnit(unit); }
};
using Index = std::unique_ptr<void, IndexDeleter>;
using Unit = std::unique_ptr<CXTranslationUnitImpl, UnitDeleter>;

std::string take(CXString text) {
  const char* chars = clang_getCString(text);
  std::string result = chars ? chars : "";
  clang_disposeString(text);
  return result;
}

// A token of the main file and the innermost cursor it belongs to.
struct Token {
  CXTokenKind kind;
  std::string spelling;
  CXCursorKind cursor;
  std::string cursorSpelling;
  unsigned offset, line, column;
};

// The first error of the parse, as clang words it on one line.
std::optional<std::string> firstError(CXTranslationUnit unit) {
  for (unsigned i = 0; i < clang_getNumDiagnostics(unit); ++i) {
    CXDiagnostic diagnostic = clang_getDiagnostic(unit, i);
    std::optional<std::string> text;
    if (clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error)
      text = take(clang_formatDiagnostic(diagnostic, CXDiagnostic_DisplaySourceLocation | CXDiagnostic_DisplayColumn));
    clang_disposeDiagnostic(diagnostic);
    if (text) return text;
  }
  return std::nullopt;
}

// In code with errors a token may belong to a cursor that clang guessed, so a
// file with any error is refused rather than half mutated.
Unit parse(CXIndex index, const std::string& path, const std::vector<std::string>& arguments) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored))
    throw std::runtime_error("mutate: cannot read " + path + ": no such file");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  // The detailed record gives the ranges that #if left out; without it their
  // tokens would be annotated with the cursor around them.
  CXTranslationUnit unit = nullptr;
  CXErrorCode code = clang_parseTranslationUnit2(index, path.c_str(), argv.data(), static_cast<int>(argv.size()),
                                                 nullptr, 0, CXTranslationUnit_DetailedPreprocessingRecord, &unit);
  if (code != CXError_Success || !unit)
    throw std::runtime_error("mutate: cannot parse " + path + " (libclang error " + std::to_string(code) + ")");
  Unit owned(unit);
  if (std::optional<std::string> error = firstError(unit))
    throw std::runtime_error("mutate: cannot parse " + path + ": " + *error);
  return owned;
}

// A byte range of the main file.
struct Range {
  unsigned begin = 0, end = 0;
  bool contains(unsigned offset) const { return begin <= offset && offset < end; }
};

Range rangeOf(CXSourceRange extent) {
  Range range;
  clang_getFileLocation(clang_getRangeStart(extent), nullptr, nullptr, nullptr, &range.begin);
  clang_getFileLocation(clang_getRangeEnd(extent), nullptr, nullptr, nullptr, &range.end);
  return range;
}

bool skipped(const CXSourceRangeList& ranges, unsigned offset) {
  for (unsigned i = 0; i < ranges.count; ++i)
    if (rangeOf(ranges.ranges[i]).contains(offset)) return true;
  return false;
}

// Every token of the main file that the compiler sees, annotated. Tokens in
// parts that #if leaves out are dropped: nothing in them is compiled.
std::vector<Token> annotatedTokens(CXTranslationUnit unit, CXFile file, std::size_t size) {
  CXSourceRange extent = clang_getRange(clang_getLocationForOffset(unit, file, 0),
                                        clang_getLocationForOffset(unit, file, static_cast<unsigned>(size)));
  CXToken* tokens = nullptr;
  unsigned count = 0;
  clang_tokenize(unit, extent, &tokens, &count);
  std::vector<CXCursor> cursors(count);
  clang_annotateTokens(unit, tokens, count, cursors.data());
  CXSourceRangeList* skippedRanges = clang_getSkippedRanges(unit, file);

  std::vector<Token> result;
  for (unsigned i = 0; i < count; ++i) {
    Token token{clang_getTokenKind(tokens[i]), take(clang_getTokenSpelling(unit, tokens[i])),
                clang_getCursorKind(cursors[i]), take(clang_getCursorSpelling(cursors[i])), 0, 0, 0};
    clang_getFileLocation(clang_getTokenLocation(unit, tokens[i]), nullptr, &token.line, &token.column, &token.offset);
    if (!skipped(*skippedRanges, token.offset)) result.push_back(std::move(token));
  }
  clang_disposeSourceRangeList(skippedRanges);
  clang_disposeTokens(unit, tokens, count);
  return result;
}

// Collects mutants with their place in the source.
class Collector {
 public:
  explicit Collector(std::string_view source) : source_(source) {}

  void add(const char* op, const Token& first, std::size_t length, std::string replacement, std::string header = "") {
    std::size_t lineBegin = source_.rfind('\n', first.offset);
    lineBegin = lineBegin == std::string_view::npos ? 0 : lineBegin + 1;
    std::size_t lineEnd = source_.find('\n', first.offset);
    if (lineEnd == std::string_view::npos) lineEnd = source_.size();
    mutants_.push_back({op, static_cast<int>(first.line), static_cast<int>(first.column), first.offset, length,
                        std::string(source_.substr(first.offset, length)), std::move(replacement),
                        std::string(source_.substr(lineBegin, lineEnd - lineBegin)), std::move(header)});
  }

  // Replaces the tokens first..last (inclusive) by `replacement`.
  void addSpan(const char* op, const Token& first, const Token& last, std::string replacement) {
    add(op, first, last.offset + last.spelling.size() - first.offset, std::move(replacement));
  }

  // The source text of the tokens first..last (inclusive).
  std::string text(const Token& first, const Token& last) const {
    return std::string(source_.substr(first.offset, last.offset + last.spelling.size() - first.offset));
  }

  std::vector<Mutant> take() { return std::move(mutants_); }

 private:
  std::string_view source_;
  std::vector<Mutant> mutants_;
};

// An operator token and the one that takes its place, where the token is
// the operator of a built-in expression of the given kind. Overloaded
// operators (`cout << x`, comparing pairs) are calls, not these kinds.
struct Swap {
  std::string_view from, to;
  const char* op;
  CXCursorKind cursor;
};
constexpr Swap swaps[] = {
    {"<", "<=", "relational", CXCursor_BinaryOperator},  {"<=", "<", "relational", CXCursor_BinaryOperator},
    {">", ">=", "relational", CXCursor_BinaryOperator},  {">=", ">", "relational", CXCursor_BinaryOperator},
    {"==", "!=", "relational", CXCursor_BinaryOperator}, {"!=", "==", "relational", CXCursor_BinaryOperator},
    {"+", "-", "arithmetic", CXCursor_BinaryOperator},   {"-", "+", "arithmetic", CXCursor_BinaryOperator},
    {"*", "/", "arithmetic", CXCursor_BinaryOperator},   {"/", "*", "arithmetic", CXCursor_BinaryOperator},
    {"+=", "-=", "arithmetic", CXCursor_CompoundAssignOperator},
    {"-=", "+=", "arithmetic", CXCursor_CompoundAssignOperator},
    {"*=", "/=", "arithmetic", CXCursor_CompoundAssignOperator},
    {"/=", "*=", "arithmetic", CXCursor_CompoundAssignOperator},
    {"&&", "||", "logical", CXCursor_BinaryOperator},    {"||", "&&", "logical", CXCursor_BinaryOperator},
};

void swapOperator(Collector& out, const Token& token) {
  if (token.kind != CXToken_Punctuation) return;
  for (const Swap& swap : swaps)
    if (token.spelling == swap.from && token.cursor == swap.cursor)
      out.add(swap.op, token, token.spelling.size(), std::string(swap.to));
}

// A decimal integer literal: its value and its suffix. Hexadecimal, octal
// and binary literals, and ones with digit separators, are left alone: a
// changed value would be spelled in decimal or need the base's digits, and
// contest code rarely has them.
struct Decimal {
  unsigned long long value;
  std::string_view suffix;
};

std::optional<Decimal> decimalLiteral(const Token& token) {
  if (token.kind != CXToken_Literal || token.cursor != CXCursor_IntegerLiteral) return std::nullopt;
  const std::string& text = token.spelling;
  std::size_t digits = text.find_first_not_of("0123456789");
  if (digits == std::string::npos) digits = text.size();
  std::string_view suffix = std::string_view(text).substr(digits);
  if (digits == 0 || (digits > 1 && text[0] == '0') || suffix.find_first_not_of("uUlLzZ") != std::string_view::npos)
    return std::nullopt;
  unsigned long long value = 0;
  if (std::from_chars(text.data(), text.data() + digits, value).ec != std::errc()) return std::nullopt;
  return Decimal{value, suffix};
}

void shiftLiteral(Collector& out, const Token& token) {
  std::optional<Decimal> literal = decimalLiteral(token);
  if (!literal) return;
  auto spell = [&](unsigned long long shifted) { return std::to_string(shifted) + std::string(literal->suffix); };
  std::size_t length = token.spelling.size();
  // 0 and 1 swap: 1-1 is the 0 that 0+1 already reaches the other way, and
  // 0-1 is no literal.
  if (literal->value <= 1) {
    out.add("literal", token, length, spell(1 - literal->value));
    return;
  }
  if (literal->value != ~0ULL) out.add("literal", token, length, spell(literal->value + 1));
  out.add("literal", token, length, spell(literal->value - 1));
}

// A token of real code: macro definitions and uses, #include lines and the
// like have preprocessor cursors, and tokens that belong to no cursor (the
// `;` after a declaration, say) are invalid ones.
bool inCode(const Token& token) {
  return !clang_isPreprocessing(token.cursor) && !clang_isInvalid(token.cursor) &&
         token.cursor != CXCursor_TranslationUnit;
}

bool isKeyword(const std::vector<Token>& tokens, std::size_t i, std::string_view word) {
  return i < tokens.size() && tokens[i].kind == CXToken_Keyword && tokens[i].spelling == word;
}

// `long long`, `long long int`, `unsigned long long` or `unsigned long long
// int` starting at tokens[i], on one line: the index past its last token.
// `signed long long` narrows as `long long` does, to `signed int`.
std::optional<std::size_t> longLongEnd(const std::vector<Token>& tokens, std::size_t i) {
  std::size_t at = isKeyword(tokens, i, "unsigned") ? i + 1 : i;
  if (!isKeyword(tokens, at, "long") || !isKeyword(tokens, at + 1, "long")) return std::nullopt;
  std::size_t end = isKeyword(tokens, at + 2, "int") ? at + 3 : at + 2;
  if (tokens[end - 1].line != tokens[i].line || !inCode(tokens[i])) return std::nullopt;
  return end;
}

// Narrows the 64-bit type that starts at tokens[i]; returns the index of the
// next token to look at.
std::size_t narrowType(Collector& out, const std::vector<Token>& tokens, std::size_t i) {
  const Token& token = tokens[i];
  if (std::optional<std::size_t> end = longLongEnd(tokens, i)) {
    const Token& last = tokens[*end - 1];
    std::size_t length = last.offset + last.spelling.size() - token.offset;
    out.add("narrow", token, length, token.spelling == "unsigned" ? "unsigned" : "int");
    return *end;
  }
  // A typedef name, plain or std:: qualified; never a declaration of that
  // name itself.
  bool declares = clang_isDeclaration(token.cursor) && token.cursorSpelling == token.spelling;
  if (token.kind == CXToken_Identifier && inCode(token) && !declares) {
    if (token.spelling == "int64_t") out.add("narrow", token, token.spelling.size(), "int32_t");
    if (token.spelling == "uint64_t") out.add("narrow", token, token.spelling.size(), "uint32_t");
  }
  return i + 1;
}

// The keyword goes and its `;` stays, an empty statement in its place.
void removeBreak(Collector& out, const Token& token) {
  bool isBreak = token.spelling == "break" && token.cursor == CXCursor_BreakStmt;
  bool isContinue = token.spelling == "continue" && token.cursor == CXCursor_ContinueStmt;
  if (token.kind == CXToken_Keyword && (isBreak || isContinue)) out.add("remove-break", token, token.spelling.size(), "");
}

bool isPunctuation(const std::vector<Token>& tokens, std::size_t i, std::string_view text) {
  return i < tokens.size() && tokens[i].kind == CXToken_Punctuation && tokens[i].spelling == text;
}

// How a token changes the bracket depth: +1, -1 or 0.
int depthChange(const Token& token) {
  if (token.kind != CXToken_Punctuation) return 0;
  const std::string& p = token.spelling;
  return p == "(" || p == "[" || p == "{" ? 1 : p == ")" || p == "]" || p == "}" ? -1 : 0;
}

// The first index in [from, to) of a punctuation token among `texts` at the
// bracket depth of `from`; `to` when there is none. From just inside a `(`,
// its closing `)` is the first ")".
std::size_t findAtDepth(const std::vector<Token>& tokens, std::size_t from, std::size_t to,
                        std::initializer_list<std::string_view> texts) {
  int depth = 0;
  for (std::size_t i = from; i < to; ++i) {
    bool listed = std::find(texts.begin(), texts.end(), tokens[i].spelling) != texts.end();
    if (depth == 0 && tokens[i].kind == CXToken_Punctuation && listed) return i;
    depth += depthChange(tokens[i]);
  }
  return to;
}

// The index of the `)` that closes the `(` at tokens[open]; tokens.size()
// when the file ends first.
std::size_t closing(const std::vector<Token>& tokens, std::size_t open) {
  return findAtDepth(tokens, open + 1, tokens.size(), {")"});
}

// A special case skipped: the condition of an `if` becomes `false`, an
// `else` branch is never taken. An `if` with an init statement or
// `if constexpr` is left alone: `false` there would not compile or would
// change what is compiled rather than what runs.
void removeIf(Collector& out, const std::vector<Token>& tokens, std::size_t i) {
  const Token& token = tokens[i];
  if (token.kind != CXToken_Keyword || token.cursor != CXCursor_IfStmt) return;
  if (token.spelling == "else") {
    out.add("remove-if", token, token.spelling.size(), "else if (false)");
    return;
  }
  if (token.spelling != "if" || !isPunctuation(tokens, i + 1, "(")) return;
  std::size_t close = closing(tokens, i + 1);
  if (close == tokens.size() || close == i + 2 || findAtDepth(tokens, i + 2, close, {";"}) != close) return;
  out.addSpan("remove-if", tokens[i + 2], tokens[close - 1], "false");
}

// The long double functions of <cmath> whose double twin drops the `l`.
constexpr std::string_view longDoubleFunctions[] = {"sqrtl", "fabsl", "hypotl", "atan2l", "acosl", "asinl",
                                                     "atanl", "cosl",  "sinl",   "tanl",   "expl",  "logl",
                                                     "powl",  "floorl", "ceill", "roundl", "llroundl", "cbrtl"};

// Precision lowered at one place: a `long double` type, a literal's `L`, a
// function's `l`.
void lowerPrecision(Collector& out, const std::vector<Token>& tokens, std::size_t i) {
  const Token& token = tokens[i];
  if (isKeyword(tokens, i, "long") && isKeyword(tokens, i + 1, "double") && inCode(token) &&
      tokens[i + 1].line == token.line) {
    out.addSpan("precision", token, tokens[i + 1], "double");
  }
  if (token.kind == CXToken_Literal && token.cursor == CXCursor_FloatingLiteral &&
      (token.spelling.back() == 'L' || token.spelling.back() == 'l')) {
    out.add("precision", token, token.spelling.size(), token.spelling.substr(0, token.spelling.size() - 1));
  }
  bool isCall = token.cursor == CXCursor_DeclRefExpr || token.cursor == CXCursor_OverloadedDeclRef;
  if (token.kind == CXToken_Identifier && isCall &&
      std::find(std::begin(longDoubleFunctions), std::end(longDoubleFunctions), token.spelling) !=
          std::end(longDoubleFunctions)) {
    out.add("precision", token, token.spelling.size(), token.spelling.substr(0, token.spelling.size() - 1));
  }
}

// `1LL * a * b` computed in 32 bits: the literal loses the `LL` (or `L`)
// that widened the expression, and keeps a `u`. A value that needs the
// width anyway keeps it.
void narrowLiteral(Collector& out, const Token& token) {
  std::optional<Decimal> literal = decimalLiteral(token);
  if (!literal || literal->suffix.find_first_of("lL") == std::string_view::npos || literal->value > 2147483647ULL)
    return;
  std::string kept = std::to_string(literal->value);
  for (char c : literal->suffix)
    if (c == 'u' || c == 'U') kept += c;
  out.add("narrow-literal", token, token.spelling.size(), kept);
}

// A `for` loop that starts or ends one off: the value a counter starts
// from, and the bound of the loop's first comparison, each one more and one
// less. A lone integer literal is left to the literal operator.
void shiftLoopBounds(Collector& out, const std::vector<Token>& tokens, std::size_t i) {
  if (!isKeyword(tokens, i, "for") || tokens[i].cursor != CXCursor_ForStmt || !isPunctuation(tokens, i + 1, "("))
    return;
  std::size_t close = closing(tokens, i + 1);
  if (close == tokens.size()) return;
  std::size_t initEnd = findAtDepth(tokens, i + 2, close, {";"});
  if (initEnd == close) return;  // a range-based for
  std::size_t conditionEnd = findAtDepth(tokens, initEnd + 1, close, {";"});
  if (conditionEnd == close) return;
  auto shift = [&](std::size_t first, std::size_t end, std::string_view more, std::string_view less) {
    if (first >= end || tokens[end - 1].line != tokens[first].line) return;
    if (end - first == 1 && tokens[first].cursor == CXCursor_IntegerLiteral) return;
    std::string text = out.text(tokens[first], tokens[end - 1]);
    out.addSpan("loop-bound", tokens[first], tokens[end - 1], "(" + text + ")" + std::string(more));
    out.addSpan("loop-bound", tokens[first], tokens[end - 1], "(" + text + ")" + std::string(less));
  };
  std::size_t assign = findAtDepth(tokens, i + 2, initEnd, {"="});
  if (assign < initEnd) shift(assign + 1, findAtDepth(tokens, assign + 1, initEnd, {","}), " + 1", " - 1");
  std::size_t compare = findAtDepth(tokens, initEnd + 1, conditionEnd, {"<", "<=", ">", ">=", "!="});
  if (compare < conditionEnd && tokens[compare].cursor == CXCursor_BinaryOperator)
    shift(compare + 1, findAtDepth(tokens, compare + 1, conditionEnd, {"&&", "||", ","}), " - 1", " + 1");
}

// An ordered container and its unordered twin, with the header each needs.
struct Twin {
  std::string_view name, twin, header;
};
constexpr Twin twins[] = {
    {"map", "unordered_map", "<unordered_map>"}, {"unordered_map", "map", "<map>"},
    {"set", "unordered_set", "<unordered_set>"}, {"unordered_set", "set", "<set>"},
    {"multimap", "unordered_multimap", "<unordered_map>"}, {"unordered_multimap", "multimap", "<map>"},
    {"multiset", "unordered_multiset", "<unordered_set>"}, {"unordered_multiset", "multiset", "<set>"},
};

void swapContainer(Collector& out, const Token& token) {
  if (token.kind != CXToken_Identifier || token.cursor != CXCursor_TemplateRef) return;
  for (const Twin& twin : twins)
    if (token.spelling == twin.name)
      out.add("container", token, token.spelling.size(), std::string(twin.twin),
              "#include " + std::string(twin.header) + "\n");
}

// A call of std::min or std::max, or of either by its bare name: not a
// member (`limits::max()`, `v.max()`).
void swapMinMax(Collector& out, const std::vector<Token>& tokens, std::size_t i) {
  const Token& token = tokens[i];
  if (token.kind != CXToken_Identifier || (token.spelling != "min" && token.spelling != "max")) return;
  if (token.cursor != CXCursor_DeclRefExpr && token.cursor != CXCursor_OverloadedDeclRef) return;
  if (i > 0 && (isPunctuation(tokens, i - 1, ".") || isPunctuation(tokens, i - 1, "->"))) return;
  if (i > 0 && isPunctuation(tokens, i - 1, "::") && (i < 2 || tokens[i - 2].spelling != "std")) return;
  out.add("min-max", token, token.spelling.size(), token.spelling == "min" ? "max" : "min");
}

// Code where a change is no plausible bug: main's exit code, and the
// checks, static_assert and assert. A changed check only fails to compile,
// stops the program or never fires, which says nothing of the answers that
// the tests check.
struct Regions {
  Range main;
  std::vector<Range> checks;
};

// With the detailed preprocessing record, each macro use is a cursor of the
// translation unit, its extent spanning its arguments.
CXChildVisitResult collectRegions(CXCursor cursor, CXCursor parent, CXClientData data) {
  if (!clang_Location_isFromMainFile(clang_getCursorLocation(cursor))) return CXChildVisit_Continue;
  Regions& regions = *static_cast<Regions*>(data);
  CXCursorKind kind = clang_getCursorKind(cursor);
  bool isAssert = kind == CXCursor_MacroExpansion && take(clang_getCursorSpelling(cursor)) == "assert";
  if (kind == CXCursor_StaticAssert || isAssert) regions.checks.push_back(rangeOf(clang_getCursorExtent(cursor)));
  if (kind == CXCursor_FunctionDecl && clang_getCursorKind(parent) == CXCursor_TranslationUnit &&
      clang_isCursorDefinition(cursor) && take(clang_getCursorSpelling(cursor)) == "main")
    regions.main = rangeOf(clang_getCursorExtent(cursor));
  return CXChildVisit_Recurse;
}

Regions regionsOf(CXTranslationUnit unit) {
  Regions regions;
  clang_visitChildren(clang_getTranslationUnitCursor(unit), collectRegions, &regions);
  return regions;
}

bool inCheck(const Regions& regions, unsigned offset) {
  for (const Range& range : regions.checks)
    if (range.contains(offset)) return true;
  return false;
}

// `return 0;` in main: changed, it only makes the program's exit code wrong,
// which every test catches and which says nothing of the tests.
bool isExitCode(const std::vector<Token>& tokens, std::size_t i, Range main) {
  return main.contains(tokens[i].offset) && i > 0 && i + 1 < tokens.size() && tokens[i - 1].spelling == "return" &&
         tokens[i + 1].spelling == ";";
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blank = " \t\r\n\f\v";
  std::size_t begin = text.find_first_not_of(blank);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(blank) - begin + 1);
}

}  // namespace

std::vector<Mutant> findMutants(const std::string& sourcePath, const std::vector<std::string>& arguments) {
  Index index(clang_createIndex(0, 0));
  Unit unit = parse(index.get(), sourcePath, arguments);
  CXFile file = clang_getFile(unit.get(), sourcePath.c_str());
  std::size_t size = 0;
  const char* contents = clang_getFileContents(unit.get(), file, &size);
  if (!contents) throw std::runtime_error("mutate: cannot read " + sourcePath);

  std::vector<Token> tokens = annotatedTokens(unit.get(), file, size);
  Collector out(std::string_view(contents, size));
  Regions regions = regionsOf(unit.get());
  std::erase_if(tokens, [&](const Token& token) { return inCheck(regions, token.offset); });
  for (std::size_t i = 0; i < tokens.size();) {
    swapOperator(out, tokens[i]);
    if (!isExitCode(tokens, i, regions.main)) shiftLiteral(out, tokens[i]);
    removeBreak(out, tokens[i]);
    removeIf(out, tokens, i);
    lowerPrecision(out, tokens, i);
    narrowLiteral(out, tokens[i]);
    shiftLoopBounds(out, tokens, i);
    swapContainer(out, tokens[i]);
    swapMinMax(out, tokens, i);
    i = narrowType(out, tokens, i);
  }
  // In source order: a loop's bounds are found at its `for`.
  std::vector<Mutant> mutants = out.take();
  std::stable_sort(mutants.begin(), mutants.end(),
                   [](const Mutant& a, const Mutant& b) { return a.offset < b.offset; });
  return mutants;
}

std::string apply(const std::string& source, const Mutant& mutant) {
  if (mutant.offset > source.size() || source.compare(mutant.offset, mutant.length, mutant.original) != 0)
    throw std::invalid_argument("mutate: the source does not read `" + mutant.original + "` at " +
                                std::to_string(mutant.line) + ":" + std::to_string(mutant.column));
  std::string result = source;
  result.replace(mutant.offset, mutant.length, mutant.replacement);
  return mutant.header + result;
}

std::string Mutant::describe() const {
  std::size_t at = static_cast<std::size_t>(column - 1);
  std::string after = sourceLine;
  after.replace(at, length, replacement);
  return std::to_string(line) + ":" + std::to_string(column) + " " + op + ": `" + std::string(trimmed(sourceLine)) +
         "` -> `" + std::string(trimmed(after)) + "`";
}

}  // namespace mutate
