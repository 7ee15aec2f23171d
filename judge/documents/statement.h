// One problem's statement, from its statement.md to the Markdown that pandoc
// renders. The statement never types a bound of the input: it names the
// constant that the validator (or the checker) checks it with, and the
// rendering puts the value in:
//
//   # Recipe Cost                          the first line: the title
//   ... $1 \le n \le {{MAX_NAMES}}$ ...    a file-scope integer constant of
//                                          validator.cpp or checker.cpp, a
//                                          <climits> bound (INT_MAX, ...), or
//                                          TIME_LIMIT / MEMORY_LIMIT; always
//                                          inside $...$, as it becomes mathematics
//   {{sample 1}}                           alone on its line: the first test
//                                          the test script tags [sample], with
//                                          the reference's answer, as a table
#pragma once

#include "package/constants.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace judge {

// A fault of a statement or of what it names; the message starts with the
// file and line where it is.
struct StatementError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An integer as mathematics: 10^{6}, 4 \cdot 10^{6}, 2^{31}-1, 100\,010, 5000.
std::string mathNumber(long long value);

struct Sample {
  std::string input;
  std::string answer;
};

struct Statement {
  std::string title;
  std::string body;  // Markdown after the title line, placeholders replaced
};

// How {{sample N}} is shown: as the table of the sample (web pages, booklet)
// or as a "Sample N" line before its note, where the judging system shows
// the samples itself.
enum class SampleView { table, label };

// Replaces the placeholders of statement.md (its text, and its path for
// messages): `values` for the names, `samples` in order for {{sample N}}.
// Every sample must be shown once, in order; an unknown name is an error.
Statement expandStatement(const std::string& text, const std::string& path,
                          const std::map<std::string, std::string>& values, const std::vector<Sample>& samples,
                          SampleView view = SampleView::table);

// Text with &, < and > escaped, for HTML.
std::string escapeHtml(const std::string& text);

// The table of one sample, as a raw HTML block of pandoc's Markdown.
std::string sampleTable(const Sample& sample);

// pandoc's HTML with its MathML set as a printed page sets it: an inline
// formula and the punctuation right after it are one unbreakable span
// (class "formula"), and a named operator (min, max, mod) gets no space of
// its own, where MathML would space it as an unknown operator.
std::string typesetMathml(const std::string& html);

}  // namespace judge
