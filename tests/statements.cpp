// The statements: placeholders become the validators' own bounds, samples are
// the tests tagged [sample] with the reference's answers, byte for byte, and
// the rendering writes every page and a booklet that holds every problem;
// an unchanged statement is taken from the cache, not rendered again.
#include "package/manifest.h"
#include "run.h"
#include "documents/statement.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using judge::Sample;
using judge::StatementError;

// --- the text of one statement ---

TEST(StatementText, ReadsTheConstantsOfASource) {
  std::string source =
      "#include <climits>\n"
      "const int MAX_N = 100010;\n"
      "const long long MAX_A = INT_MAX / 2;\n"
      "constexpr long long MAX_SUM = (MAX_N + 1) * 1'000'000LL;\n"
      "static const size_t MAX_LENGTH = 10;\n"
      "constexpr long double TOLERANCE = 1e-12L;\n"  // not an integer: left out
      "const long long HALF = undefinedName / 2;\n"   // unknown name: left out
      "const validator::Bound MAX_M{\"MAX_M\", MAX_N * 2};\n"  // a named bound of a validator
      "const validator::Bound MAX_K{\"MAX_Q\", 7};\n"           // two names that differ: left out
      "int main() {\n"
      "  const int local = 5;\n"                       // inside a function: left out
      "}\n";
  std::map<std::string, long long> expected{{"MAX_N", 100010},
                                            {"MAX_A", 1073741823},
                                            {"MAX_SUM", 100011000000LL},
                                            {"MAX_LENGTH", 10},
                                            {"MAX_M", 200020}};
  EXPECT_EQ(judge::sourceConstants(source), expected);
  EXPECT_EQ(judge::sourceBounds(source), std::vector<std::string>{"MAX_M"});
}

TEST(StatementText, WritesNumbersAsMathematics) {
  std::vector<std::pair<long long, std::string>> cases{
      {0, "0"},          {5000, "5000"},        {10000, "10^{4}"},           {100010, "100\\,010"},
      {1000000, "10^{6}"}, {4000000, "4 \\cdot 10^{6}"}, {INT_MAX, "2^{31}-1"}, {INT_MIN, "-2^{31}"},
      {LLONG_MAX, "2^{63}-1"}, {LLONG_MIN, "-2^{63}"}, {INT_MAX / 2, "2^{30}-1"}, {-1000000000, "-10^{9}"},
      {1LL << 20, "2^{20}"},  {123456789, "123\\,456\\,789"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(judge::mathNumber(value), text) << value;
}

TEST(StatementText, ReplacesPlaceholdersAndShowsSamplesInOrder) {
  std::string text =
      "# Sum\n"
      "Read $n$ ($1 \\le n \\le {{MAX_N}}$) within {{TIME_LIMIT}} s.\n"
      "{{sample 1}}\n"
      "First.\n"
      "{{sample 2}}\n";
  std::vector<Sample> samples{{"1 2\n", "3\n"}, {"a<b&c\n", "```\n"}};
  auto statement = judge::expandStatement(text, "sum.md", {{"MAX_N", "10^{6}"}, {"TIME_LIMIT", "2"}}, samples);
  EXPECT_EQ(statement.title, "Sum");
  // Each sample and its note are one block; the next sample ends it.
  EXPECT_EQ(statement.body, "Read $n$ ($1 \\le n \\le 10^{6}$) within 2 s.\n::: example\n" +
                                judge::sampleTable(samples[0]) + "First.\n:::\n\n::: example\n" +
                                judge::sampleTable(samples[1]) + ":::\n\n");
  // The second sample's answer holds a fence of three backticks: the raw block's own fence is longer.
  EXPECT_NE(judge::sampleTable(samples[1]).find("a&lt;b&amp;c\n</pre>"), std::string::npos);
  EXPECT_TRUE(judge::sampleTable(samples[1]).starts_with("````{=html}\n"));
}

// A heading ends a sample's block; a sample too long for a page may break;
// where the judging system shows the samples, a label stands in their place.
TEST(StatementText, KeepsEachSampleWithItsNote) {
  std::string text = "# Sum\n## Examples\n{{sample 1}}\nIts note.\n## Notes\nMore.\n";
  Sample shortSample{"1\n", "1\n"}, longSample{std::string(41, '\n'), "1\n"};
  EXPECT_EQ(judge::expandStatement(text, "s.md", {}, {shortSample}).body,
            "## Examples\n::: example\n" + judge::sampleTable(shortSample) + "Its note.\n:::\n\n## Notes\nMore.\n");
  EXPECT_TRUE(judge::expandStatement(text, "s.md", {}, {longSample}).body.starts_with(
      "## Examples\n::: {.example .long}\n"));
  EXPECT_EQ(judge::expandStatement(text, "s.md", {}, {shortSample}, judge::SampleView::label).body,
            "## Examples\n**Sample 1.**\nIts note.\n## Notes\nMore.\n");
}

// pandoc's MathML as a printed page sets it: punctuation stays with its
// formula, named operators are not spaced as unknown ones, and only fences
// around something taller than a line stretch.
TEST(StatementText, TypesetsMathematicsAsPrinted) {
  const std::string x = "<math display=\"inline\"><mi>x</mi></math>";
  const std::string flat = "<mrow><mo stretchy=\"true\" form=\"prefix\">(</mo><mi>C</mi>"
                           "<mo stretchy=\"true\" form=\"postfix\">)</mo></mrow>";
  const std::string flattened = "<mrow><mo stretchy=\"false\" form=\"prefix\">(</mo><mi>C</mi>"
                                "<mo stretchy=\"false\" form=\"postfix\">)</mo></mrow>";
  const std::string tall = "<mrow><mo stretchy=\"true\" form=\"prefix\">⌊</mo><mfrac><mi>N</mi><mi>K</mi></mfrac>"
                           "<mo stretchy=\"true\" form=\"postfix\">⌋</mo></mrow>";
  std::vector<std::pair<std::string, std::string>> cases{
      {"a " + x + ", b", "a <span class=\"formula\">" + x + ",</span> b"},
      {x + ").", "<span class=\"formula\">" + x + ").</span>"},
      {x + " and", x + " and"},
      {"<math display=\"block\"><mi>x</mi></math>,", "<math display=\"block\"><mi>x</mi></math>,"},
      {"<mo>min</mo><mo>+</mo><mo>mod</mo>",
       "<mo lspace=\"0em\" rspace=\"0em\">min</mo><mo>+</mo><mo lspace=\"0em\" rspace=\"0em\">mod</mo>"},
      {flat, flattened},
      {tall, tall},
      // The outer pair holds a fraction and stretches; the inner one does not.
      {"<mrow><mo stretchy=\"true\" form=\"prefix\">(</mo>" + flat + "<mfrac><mn>1</mn><mn>2</mn></mfrac>"
       "<mo stretchy=\"true\" form=\"postfix\">)</mo></mrow>",
       "<mrow><mo stretchy=\"true\" form=\"prefix\">(</mo>" + flattened + "<mfrac><mn>1</mn><mn>2</mn></mfrac>"
       "<mo stretchy=\"true\" form=\"postfix\">)</mo></mrow>"},
  };
  for (const auto& [html, expected] : cases) EXPECT_EQ(judge::typesetMathml(html), expected) << html;
}

TEST(StatementText, RefusesWhatItCannotFill) {
  std::vector<Sample> two{{"1\n", "1\n"}, {"2\n", "2\n"}};
  std::vector<std::tuple<std::string, std::vector<Sample>, std::string>> cases{
      {"Sum\n", {}, "s.md:1: the first line must be the title"},
      {"", {}, "s.md: empty"},
      {"# Sum\n$n \\le {{MAX_Q}}$\n", {}, "s.md:2: {{MAX_Q}} names no constant"},
      {"# Sum\nsee {{sample 1}} here\n", two, "s.md:2: {{sample 1}} must stand alone"},
      {"# Sum\n{{sample 2}}\n", two, "s.md:2: {{sample 2}} out of place"},
      {"# Sum\n{{sample 1}}\n{{sample 1}}\n", two, "s.md:3: {{sample 1}} out of place"},
      {"# Sum\n{{sample 1}}\n", two, "s.md: shows 1 of the 2 samples"},
      {"# Sum\n{{sample 1}}\n", {}, "s.md:2: {{sample 1}} out of place: the test script tags 0 samples"},
  };
  for (const auto& [text, samples, message] : cases) {
    try {
      judge::expandStatement(text, "s.md", {{"MAX_N", "10"}}, samples);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const StatementError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(message)) << error.what();
    }
  }
}

// --- the package's statements, rendered once for all the tests below ---

// A problem's title, the first line of its statement.
std::string title(const judge::Problem& problem) {
  std::string first = package::readFile(fs::path(problem.dir) / "statement.md");
  return first.substr(2, first.find('\n') - 2);
}

class PackageStatements : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new package::Scratch;
    rendering_ = new package::RunResult(package::run(
        PACKAGE_JUDGE, "", {.args = {"statements", "--out", out().string()}, .timeout = std::chrono::seconds(300)}));
  }
  static void TearDownTestSuite() {
    delete rendering_;
    delete scratch_;
  }

  void SetUp() override { ASSERT_TRUE(rendering_->exitedCleanly()) << rendering_->err; }

  static fs::path out() { return scratch_->path() / "statements"; }
  static judge::Package package() { return judge::loadPackage(PACKAGE_MANIFEST); }
  static package::Scratch* scratch_;
  static package::RunResult* rendering_;
};

package::Scratch* PackageStatements::scratch_ = nullptr;
package::RunResult* PackageStatements::rendering_ = nullptr;

std::string unescape(std::string text) {
  for (auto [from, to] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += std::string(to).size()) {
      text.replace(at, std::string(from).size(), to);
    }
  }
  return text;
}

// The contents of every <pre class="kind"> of a page, unescaped.
std::vector<std::string> preformatted(const std::string& page, const std::string& kind) {
  std::string open = "<pre class=\"" + kind + "\">";
  std::vector<std::string> found;
  for (size_t at = 0; (at = page.find(open, at)) != std::string::npos;) {
    at += open.size();
    size_t end = page.find("</pre>", at);
    found.push_back(unescape(page.substr(at, end - at)));
    at = end;
  }
  return found;
}

// Runs of whitespace made one blank, for text taken back out of a PDF.
std::string squeezed(const std::string& text) {
  std::string result;
  for (char c : text) {
    bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!blank) result += c;
    else if (!result.empty() && result.back() != ' ') result += ' ';
  }
  while (!result.empty() && result.back() == ' ') result.pop_back();
  return result;
}

TEST_F(PackageStatements, EveryProblemHasAPageOnTheIndex) {
  std::string index = package::readFile(out() / "index.html");
  for (const auto& problem : package().problems) {
    SCOPED_TRACE(problem.name);
    std::string page = package::readFile(out() / (problem.name + ".html"));
    EXPECT_NE(page.find(title(problem)), std::string::npos);
    EXPECT_NE(page.find("<math"), std::string::npos);  // the mathematics as MathML
    EXPECT_EQ(page.find("{{"), std::string::npos);
    EXPECT_NE(index.find("href=\"" + problem.name + ".html\">" + title(problem) + "</a>"), std::string::npos);
  }
}

TEST_F(PackageStatements, SamplesAreTheTaggedTestsWithTheReferenceAnswers) {
  for (const auto& problem : package().problems) {
    SCOPED_TRACE(problem.name);
    std::string page = package::readFile(out() / (problem.name + ".html"));
    auto inputs = preformatted(page, "input"), outputs = preformatted(page, "output");
    std::vector<std::string> expectedInputs, expectedOutputs;
    for (const auto& test : problem.tests) {
      if (!test.sample) continue;
      ASSERT_FALSE(test.file.empty()) << "the samples are test files";
      expectedInputs.push_back(package::readFile(test.file));
      auto answer = package::runProgram(problem.reference().name, expectedInputs.back());
      ASSERT_TRUE(answer.exitedCleanly());
      expectedOutputs.push_back(answer.out);
    }
    EXPECT_FALSE(expectedInputs.empty());
    EXPECT_EQ(inputs, expectedInputs);
    EXPECT_EQ(outputs, expectedOutputs);
  }
}

TEST_F(PackageStatements, BookletHoldsEveryTitleAndSample) {
  auto text = package::run("/usr/bin/pdftotext", "", {.args = {"-raw", (out() / "booklet.pdf").string(), "-"}});
  ASSERT_TRUE(text.exitedCleanly()) << text.err;
  std::string booklet = squeezed(text.out);
  for (const auto& problem : package().problems) {
    SCOPED_TRACE(problem.name);
    EXPECT_NE(booklet.find(title(problem)), std::string::npos);
    std::string page = package::readFile(out() / (problem.name + ".html"));
    for (const auto& kind : {"input", "output"}) {
      for (const auto& sample : preformatted(page, kind)) EXPECT_NE(booklet.find(squeezed(sample)), std::string::npos) << sample;
    }
  }
}

// --- the booklet as a printed problem set ---

// A program of poppler-utils on the booklet; its standard output.
std::string poppler(const std::string& tool, std::vector<std::string> args) {
  auto result = package::run("/usr/bin/" + tool, "", {.args = args});
  EXPECT_TRUE(result.exitedCleanly()) << tool << ": " << result.err;
  return result.out;
}

int pageCount(const fs::path& pdf) {
  std::string info = poppler("pdfinfo", {pdf.string()});
  size_t at = info.find("\nPages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 8));
}

std::string pageText(const fs::path& pdf, int page) {
  return poppler("pdftotext", {"-raw", "-f", std::to_string(page), "-l", std::to_string(page), pdf.string(), "-"});
}

// Each problem's title with its letter, as its header and heading show it.
std::vector<std::string> letteredTitles(const judge::Package& package) {
  std::vector<std::string> titles;
  for (const auto& problem : package.problems) {
    titles.push_back(std::string(1, static_cast<char>('A' + titles.size())) + ". " + title(problem));
  }
  return titles;
}

// Every font is embedded, and each is a face of a family the style sheet
// names: nothing stood in for a missing font or glyph.
TEST_F(PackageStatements, BookletIsSetInTheNamedFonts) {
  std::istringstream lines(poppler("pdffonts", {(out() / "booklet.pdf").string()}));
  std::set<std::string> families;
  std::string line;
  std::getline(lines, line), std::getline(lines, line);  // the table's heading
  while (std::getline(lines, line)) {
    std::istringstream columns(line);
    std::string name, word;
    columns >> name;
    std::vector<std::string> rest;
    while (columns >> word) rest.push_back(word);
    ASSERT_GE(rest.size(), 5u) << line;
    EXPECT_EQ(rest[rest.size() - 5], "yes") << "not embedded: " << line;
    std::string face = name.substr(name.find('+') + 1);  // after the subset's tag
    families.insert(face.substr(0, face.find('-')));
  }
  EXPECT_EQ(families, (std::set<std::string>{"DejaVuSerif", "DejaVuSans", "DejaVuSansMono", "DejaVuMathTeXGyre"}));
}

// The title page, then each problem from the top of a page of its own: every
// page has the header of the problem it belongs to and its number.
TEST_F(PackageStatements, EveryPageHasItsHeaderAndNumber) {
  fs::path booklet = out() / "booklet.pdf";
  int pages = pageCount(booklet);
  std::vector<std::string> titles = letteredTitles(package());
  ASSERT_GT(pages, static_cast<int>(titles.size()));
  size_t problem = 0;
  for (int page = 1; page <= pages; page++) {
    SCOPED_TRACE("page " + std::to_string(page));
    std::string text = pageText(booklet, page);
    EXPECT_NE(text.find("Page " + std::to_string(page) + " of " + std::to_string(pages)), std::string::npos) << text;
    if (page == 1) {
      EXPECT_NE(text.find(package().contest.title), std::string::npos) << text;
      continue;
    }
    // The header, the problem's on the left and the contest's on the right,
    // names the problem of the page before, or the next one, whose heading
    // then stands on this page too: its first.
    std::string header = text.substr(0, text.find('\n'));
    auto heads = [&](size_t i) { return header == titles[i] + " " + package().contest.title; };
    if (problem < titles.size() && heads(problem)) {
      EXPECT_NE(text.find(titles[problem], header.size()), std::string::npos) << "no heading on its first page";
      problem++;
    } else {
      EXPECT_TRUE(problem > 0 && heads(problem - 1)) << text;
    }
  }
  EXPECT_EQ(problem, titles.size()) << "problems without a page";
}

// The PDF's outline: the title page and each problem at the top level.
TEST_F(PackageStatements, BookmarksNameEveryProblem) {
  std::string pdf = package::readFile(out() / "booklet.pdf");
  size_t root = pdf.find("/Type /Outlines");
  ASSERT_NE(root, std::string::npos);
  size_t objectStart = pdf.rfind(" 0 obj", root);
  std::string number = pdf.substr(pdf.rfind('\n', objectStart) + 1, objectStart - pdf.rfind('\n', objectStart) - 1);
  std::vector<std::string> topLevel;
  const std::string parent = "/Parent " + number + " 0 R";
  for (size_t at = pdf.find(parent); at != std::string::npos; at = pdf.find(parent, at + 1)) {
    size_t title = pdf.rfind("<</Title (", at);
    ASSERT_NE(title, std::string::npos);
    title += 10;
    topLevel.push_back(pdf.substr(title, pdf.find(")\n", title) - title));
  }
  std::vector<std::string> expected{package().contest.title};
  for (const auto& title : letteredTitles(package())) expected.push_back(title);
  EXPECT_EQ(topLevel, expected);
}

// The words of a sample's note (its first paragraph after {{sample N}}),
// without its formulas and code: the text that pdftotext gives back as typed.
std::vector<std::string> noteWords(const std::string& statement, int sample) {
  std::string marker = "{{sample " + std::to_string(sample) + "}}\n\n";
  size_t start = statement.find(marker);
  if (start == std::string::npos) return {};
  start += marker.size();
  std::string note = statement.substr(start, statement.find("\n\n", start) - start), plain;
  char inside = 0;
  for (char c : note) {
    if (inside != 0) inside = c == inside ? 0 : inside;
    else if (c == '$' || c == '`') inside = c;
    else plain += std::isalpha(static_cast<unsigned char>(c)) ? c : ' ';
  }
  std::istringstream words(plain);
  std::vector<std::string> result;
  for (std::string word; words >> word;) {
    if (word.size() >= 4) result.push_back(word);
  }
  return result;
}

TEST_F(PackageStatements, EverySampleSharesItsPageWithItsNote) {
  fs::path booklet = out() / "booklet.pdf";
  std::vector<std::string> pages;
  for (int page = 1, count = pageCount(booklet); page <= count; page++) pages.push_back(squeezed(pageText(booklet, page)));
  judge::Package whole = package();
  std::vector<std::string> titles = letteredTitles(whole);
  for (size_t index = 0; index < titles.size(); index++) {
    const judge::Problem& problem = whole.problems[index];
    std::string statement = package::readFile(fs::path(problem.dir) / "statement.md");
    std::string html = package::readFile(out() / (problem.name + ".html"));
    auto inputs = preformatted(html, "input"), outputs = preformatted(html, "output");
    for (size_t sample = 1; sample <= inputs.size(); sample++) {
      SCOPED_TRACE(problem.name + ", sample " + std::to_string(sample));
      std::string table = "Input Output " + squeezed(inputs[sample - 1]) + " " + squeezed(outputs[sample - 1]);
      auto page = std::find_if(pages.begin(), pages.end(), [&](const std::string& text) {
        return text.starts_with(titles[index] + " ") && text.find(table) != std::string::npos;
      });
      ASSERT_NE(page, pages.end()) << "the sample is not on one page of its problem";
      std::vector<std::string> words = noteWords(statement, static_cast<int>(sample));
      EXPECT_FALSE(words.empty());
      for (const auto& word : words) EXPECT_NE(page->find(word), std::string::npos) << word << " on another page";
    }
  }
}

// Without a font of the style sheet the rendering stops, names the font and
// writes nothing, where Chromium would take whatever font the machine has.
TEST(StatementFonts, AMissingFontStopsTheRendering) {
  package::Scratch scratch;
  std::string config = scratch.write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" +
                                                       (scratch.path() / "no-fonts").string() + "</dir><cachedir>" +
                                                       (scratch.path() / "cache").string() + "</cachedir></fontconfig>\n");
  fs::path out = scratch.path() / "statements";
  auto result = package::run("/usr/bin/env", "",
                             {.args = {"FONTCONFIG_FILE=" + config, PACKAGE_JUDGE, "statements", "--out", out.string()}});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("the font \"DejaVu Serif\" is not installed"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(out));
}

// --- the cache: a rendering of what was rendered before runs no tool ---

// A machine program on the PATH.
std::string onPath(const std::string& name) {
  std::string folders = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = std::min(folders.find(':', start), folders.size());
    fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return "";
}

// Every file of a folder, by name.
std::map<std::string, std::string> folderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = package::readFile(entry.path());
  }
  return files;
}

// Success when both folders hold the same files with the same bytes; the
// failure names the files that differ, not their contents.
testing::AssertionResult sameFiles(const std::map<std::string, std::string>& a,
                                   const std::map<std::string, std::string>& b) {
  std::string differ;
  for (const auto& [name, bytes] : a) {
    if (!b.contains(name) || b.at(name) != bytes) differ += " " + name;
  }
  for (const auto& [name, bytes] : b) {
    if (!a.contains(name)) differ += " " + name;
  }
  if (differ.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "these files differ:" << differ;
}

// One problem, its statement and sources copied into a scratch folder, in a
// manifest of its own: the rendering keeps its results in a cache beside it,
// empty at first. pandoc and Chromium are launchers that log each rendering
// they do (not the --version that names them) and start the real programs.
TEST(CachedStatements, RenderOnlyWhatChanged) {
  package::Scratch scratch;
  judge::Package whole = judge::loadPackage(PACKAGE_MANIFEST);
  const judge::Problem& problem = whole.problems.front();
  fs::path dir = scratch.path() / problem.name, bin = scratch.path() / "bin", log = scratch.path() / "calls";
  fs::create_directories(dir);
  fs::create_directories(bin);
  fs::create_directories(scratch.path() / "build");
  for (const char* source : {"statement.md", "validator.cpp", "checker.cpp"}) {
    if (fs::exists(fs::path(problem.dir) / source)) fs::copy_file(fs::path(problem.dir) / source, dir / source);
  }
  nlohmann::json manifest = nlohmann::json::parse(package::readFile(PACKAGE_MANIFEST));
  nlohmann::json entry = manifest["problems"][0];
  entry["dir"] = dir.string();
  manifest["problems"] = nlohmann::json::array({entry});
  std::string manifestFile = scratch.write("build/package.json", manifest.dump());
  for (const char* tool : {"pandoc", "chromium"}) {
    std::string real = onPath(tool);
    ASSERT_FALSE(real.empty()) << tool;
    std::string launcher = scratch.write("bin/" + std::string(tool), "#!/bin/sh\n[ \"$1\" = --version ] || echo " +
                                                                          std::string(tool) + " >>" + log.string() +
                                                                          "\nexec " + real + " \"$@\"\n");
    fs::permissions(launcher, fs::perms::owner_all);
  }

  // Renders into a fresh folder; the tools it ran, one line each.
  int renderings = 0;
  auto render = [&](std::vector<std::string> options) {
    fs::path out = scratch.path() / ("out-" + std::to_string(++renderings));
    const char* path = std::getenv("PATH");
    std::vector<std::string> args{"PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin"), PACKAGE_JUDGE,
                                  "--manifest",
                                  manifestFile};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"statements", "--out", out.string()});
    fs::remove(log);
    auto result = package::run("/usr/bin/env", "", {.args = args, .timeout = std::chrono::seconds(300)});
    EXPECT_TRUE(result.exitedCleanly()) << result.err;
    std::string calls = fs::exists(log) ? package::readFile(log) : "";
    return std::pair{folderFiles(out), calls};
  };

  auto [first, firstCalls] = render({});
  EXPECT_EQ(firstCalls, "pandoc\npandoc\npandoc\nchromium\n");  // the page, the index, the booklet; its PDF
  auto [again, againCalls] = render({});
  EXPECT_EQ(againCalls, "");
  EXPECT_TRUE(sameFiles(again, first));  // the very bytes, the booklet's too

  auto [fresh, freshCalls] = render({"--no-cache"});
  EXPECT_EQ(freshCalls, firstCalls);
  EXPECT_TRUE(sameFiles(fresh, first));  // rendered again, to the same bytes: no date of the day in the PDF

  std::ofstream(dir / "statement.md", std::ios::app) << "\nA sentence added later.\n";
  auto [changed, changedCalls] = render({});
  EXPECT_EQ(changedCalls, "pandoc\npandoc\nchromium\n");  // the index stays as it was
  EXPECT_NE(changed.at(problem.name + ".html").find("A sentence added later."), std::string::npos);
  EXPECT_EQ(changed.at("index.html"), first.at("index.html"));
}

// The bounds of the input are named, never typed: what the Input section
// says comes from the validator through its placeholders.
TEST(PackageStatementSources, InputSectionsTypeNoBound) {
  for (const auto& problem : judge::loadPackage(PACKAGE_MANIFEST).problems) {
    std::string text = package::readFile(fs::path(problem.dir) / "statement.md");
    size_t start = text.find("\n## Input\n");
    ASSERT_NE(start, std::string::npos) << problem.name;
    std::string input = text.substr(start, text.find("\n## ", start + 1) - start);
    // A negative power of ten is a scale (15 \\cdot 10^{-10}), never a bound.
    for (size_t at = input.find('^'); at != std::string::npos; at = input.find('^', at + 1)) {
      EXPECT_EQ(input.compare(at, 3, "^{-"), 0) << problem.name << ": a power in its Input section";
    }
    size_t digits = 0;
    for (char c : input) {
      digits = std::isdigit(static_cast<unsigned char>(c)) ? digits + 1 : 0;
      EXPECT_LT(digits, 4u) << problem.name << ": a number of four digits or more in its Input section";
      if (digits >= 4) break;
    }
  }
}

}  // namespace
