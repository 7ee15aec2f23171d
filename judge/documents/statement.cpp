// A statement's placeholders replaced, its samples set as tables, and
// pandoc's MathML set as a printed page sets it.
#include "documents/statement.h"
#include "package/constants.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <optional>
#include <sstream>

namespace judge {

namespace {

bool isPowerOfTwo(unsigned long long v) { return v != 0 && (v & (v - 1)) == 0; }

int log2Exact(unsigned long long v) { return 63 - __builtin_clzll(v); }

std::string grouped(unsigned long long v) {
  std::string digits = std::to_string(v);
  std::string result;
  for (size_t i = 0; i < digits.size(); i++) {
    if (i > 0 && (digits.size() - i) % 3 == 0) result += "\\,";
    result += digits[i];
  }
  return result;
}

std::string positiveNumber(unsigned long long v) {
  // Powers of two near the integer types' ends read best as such.
  if (v >= (1ULL << 16) - 1 && isPowerOfTwo(v + 1)) return "2^{" + std::to_string(log2Exact(v + 1)) + "}-1";
  int zeros = 0;
  unsigned long long lead = v;
  while (lead >= 10 && lead % 10 == 0) lead /= 10, zeros++;
  if (zeros >= 4 && lead < 10) return (lead == 1 ? "" : std::to_string(lead) + " \\cdot ") + "10^{" + std::to_string(zeros) + "}";
  if (v >= (1ULL << 16) && isPowerOfTwo(v)) return "2^{" + std::to_string(log2Exact(v)) + "}";
  return v >= 10000 ? grouped(v) : std::to_string(v);
}

// A fence of backticks longer than any run of them in the text.
std::string fenceFor(const std::string& text) {
  size_t longest = 0, run = 0;
  for (char c : text) {
    run = c == '`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return std::string(std::max<size_t>(3, longest + 1), '`');
}

// A printed page holds about fifty lines of a sample beside its note: a
// longer sample may start on the page its heading is on and go on to the next.
bool exampleFitsAPage(const Sample& sample) {
  auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  return std::max(lines(sample.input), lines(sample.answer)) <= 40;
}

// The number of "{{sample N}}" when the line is only that (blanks may follow).
std::optional<std::string> sampleNumber(const std::string& line) {
  const std::string open = "{{sample ";
  size_t close = line.find("}}");
  if (!line.starts_with(open) || close == std::string::npos || close == open.size()) return std::nullopt;
  std::string number = line.substr(open.size(), close - open.size());
  bool digits = number.find_first_not_of("0123456789") == std::string::npos;
  bool alone = line.find_first_not_of(" \t", close + 2) == std::string::npos;
  return digits && alone ? std::optional(number) : std::nullopt;
}

// An inline formula and the punctuation right after it, as one span that
// does not break: a comma never starts a line.
std::string formulaSpans(const std::string& html) {
  const std::string open = "<math display=\"inline\"", close = "</math>", punctuation = ",.;:!?)";
  std::string result;
  size_t at = 0;
  for (size_t start; (start = html.find(open, at)) != std::string::npos;) {
    size_t end = html.find(close, start);
    if (end == std::string::npos) break;
    end += close.size();
    size_t after = end;
    while (after < html.size() && punctuation.find(html[after]) != std::string::npos) after++;
    std::string formula = html.substr(start, after - start);
    result += html.substr(at, start - at) + (after > end ? "<span class=\"formula\">" + formula + "</span>" : formula);
    at = after;
  }
  return result + html.substr(at);
}

// <mo>min</mo>, <mo>mod</mo>: a named operator, which MathML would space as
// an unknown one, gets no space of its own; the spaces pandoc puts around
// mod stay.
std::string namedOperators(const std::string& html) {
  const std::string open = "<mo>", close = "</mo>";
  std::string result;
  size_t at = 0;
  for (size_t start; (start = html.find(open, at)) != std::string::npos;) {
    size_t end = html.find(close, start);
    std::string name = end == std::string::npos ? "" : html.substr(start + open.size(), end - start - open.size());
    bool named = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
    result += html.substr(at, start - at) + (named ? "<mo lspace=\"0em\" rspace=\"0em\">" : open);
    at = start + open.size();
  }
  return result + html.substr(at);
}

// pandoc makes every matched pair of parentheses, brackets or bars stretchy,
// as if written \left( and \right), and a stretchy fence takes a larger
// glyph than its content needs. A pair stays stretchy only around content
// taller than a line: a fraction, a root, limits, a table.
std::string flatFences(const std::string& html) {
  const std::string pair = "<mrow><mo stretchy=\"true\" form=\"prefix\">", stretchy = "stretchy=\"true\"";
  const std::string closing = "<mo stretchy=\"true\" form=\"postfix\">";
  std::string result = html;
  for (size_t start = result.find(pair); start != std::string::npos; start = result.find(pair, start + 1)) {
    // The end of this mrow, past the mrows inside it.
    size_t end = start + 6;
    for (int depth = 1; depth > 0;) {
      size_t open = result.find("<mrow>", end), close = result.find("</mrow>", end);
      if (close == std::string::npos) return result;
      if (open != std::string::npos && open < close) depth++, end = open + 6;
      else depth--, end = close + 7;
    }
    std::string inside = result.substr(start, end - start);
    bool tall = false;
    for (const char* element : {"<mfrac", "<msqrt", "<mroot", "<munder", "<mover", "<mtable"}) {
      tall = tall || inside.find(element) != std::string::npos;
    }
    size_t last = inside.rfind(closing);
    if (tall || last == std::string::npos || last + closing.size() + 1 > inside.size()) continue;
    size_t lastEnd = inside.find("</mo>", last);
    if (lastEnd == std::string::npos || lastEnd + 5 + 7 != inside.size()) continue;  // not the mrow's last child
    result.replace(start + last + 4, stretchy.size(), "stretchy=\"false\"");
    result.replace(start + 10, stretchy.size(), "stretchy=\"false\"");
  }
  return result;
}

}  // namespace

std::string mathNumber(long long value) {
  if (value >= 0) return positiveNumber(static_cast<unsigned long long>(value));
  auto magnitude = 0ULL - static_cast<unsigned long long>(value);
  if (magnitude >= (1ULL << 16) && isPowerOfTwo(magnitude)) return "-2^{" + std::to_string(log2Exact(magnitude)) + "}";
  return "-" + positiveNumber(magnitude);
}

std::string escapeHtml(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '&') result += "&amp;";
    else if (c == '<') result += "&lt;";
    else if (c == '>') result += "&gt;";
    else result += c;
  }
  return result;
}

std::string sampleTable(const Sample& sample) {
  std::string fence = fenceFor(sample.input + sample.answer);
  return fence + "{=html}\n<table class=\"sample\">\n<thead><tr><th>Input</th><th>Output</th></tr></thead>\n"
         "<tbody><tr><td><pre class=\"input\">" + escapeHtml(sample.input) + "</pre></td><td><pre class=\"output\">" +
         escapeHtml(sample.answer) + "</pre></td></tr></tbody>\n</table>\n" + fence + "\n";
}

std::string typesetMathml(const std::string& html) {
  return flatFences(namedOperators(formulaSpans(html)));
}

Statement expandStatement(const std::string& text, const std::string& path,
                          const std::map<std::string, std::string>& values, const std::vector<Sample>& samples,
                          SampleView view) {
  std::istringstream lines(text);
  Statement statement;
  size_t shown = 0;
  int number = 0;
  // In a table view each sample and its note, up to the next sample or
  // heading, make one block, which the booklet keeps on one page.
  bool inExample = false;
  auto endExample = [&] {
    if (inExample) statement.body += ":::\n\n";
    inExample = false;
  };
  for (std::string line; std::getline(lines, line);) {
    number++;
    auto fault = [&](const std::string& message) {
      return StatementError(path + ":" + std::to_string(number) + ": " + message);
    };
    if (number == 1) {
      if (!line.starts_with("# ") || line.size() == 2) throw fault("the first line must be the title: \"# Title\"");
      statement.title = line.substr(2);
      continue;
    }
    if (auto written = sampleNumber(line)) {
      size_t which = std::stoul(*written);
      if (which != shown + 1 || which > samples.size()) {
        throw fault("{{sample " + *written + "}} out of place: the test script tags " +
                    std::to_string(samples.size()) + " samples, to be shown once each in order, and " +
                    std::to_string(shown) + " came before");
      }
      shown++;
      if (view == SampleView::label) {
        statement.body += "**Sample " + std::to_string(shown) + ".**\n";
        continue;
      }
      endExample();
      statement.body += std::string(exampleFitsAPage(samples[shown - 1]) ? "::: example\n" : "::: {.example .long}\n") +
                        sampleTable(samples[shown - 1]);
      inExample = true;
      continue;
    }
    if (line.starts_with("#")) endExample();
    std::string expanded;
    size_t from = 0;
    for (size_t open, close; (open = line.find("{{", from)) != std::string::npos &&
                             (close = line.find("}}", open + 2)) != std::string::npos;) {
      std::string name = line.substr(open + 2, close - open - 2);
      name.erase(0, name.find_first_not_of(' '));
      name.erase(name.find_last_not_of(' ') + 1);
      auto value = values.find(name);
      if (value == values.end()) {
        throw fault(name.starts_with("sample") ? "{{" + name + "}} must stand alone on its line"
                                               : "{{" + name + "}} names no constant of the validator or checker, "
                                                 "no <climits> bound and no limit of the problem");
      }
      expanded += line.substr(from, open - from) + value->second;
      from = close + 2;
    }
    expanded += line.substr(from);
    statement.body += expanded + "\n";
  }
  endExample();
  if (statement.title.empty()) throw StatementError(path + ": empty; the first line must be the title: \"# Title\"");
  if (shown < samples.size()) {
    throw StatementError(path + ": shows " + std::to_string(shown) + " of the " + std::to_string(samples.size()) +
                         " samples the test script tags; {{sample " + std::to_string(shown + 1) + "}} is missing");
  }
  return statement;
}

}  // namespace judge
