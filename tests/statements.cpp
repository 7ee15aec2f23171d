// The statements: placeholders become the validators' own bounds, samples are
// the tests tagged [sample] with the reference's answers, byte for byte, and
// the rendering writes every page and a booklet that holds every problem.
#include "manifest.h"
#include "run.h"
#include "statement.h"

#include <climits>
#include <filesystem>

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
  EXPECT_EQ(statement.body, "Read $n$ ($1 \\le n \\le 10^{6}$) within 2 s.\n" + judge::sampleTable(samples[0]) +
                                "First.\n" + judge::sampleTable(samples[1]));
  // The second sample's answer holds a fence of three backticks: the raw block's own fence is longer.
  EXPECT_NE(judge::sampleTable(samples[1]).find("a&lt;b&amp;c\n</pre>"), std::string::npos);
  EXPECT_TRUE(judge::sampleTable(samples[1]).starts_with("````{=html}\n"));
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
  static std::string title(const judge::Problem& problem) {
    std::string first = package::readFile(fs::path(problem.dir) / "statement.md");
    return first.substr(2, first.find('\n') - 2);
  }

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

// The bounds of the input are named, never typed: what the Input section
// says comes from the validator through its placeholders.
TEST(PackageStatementSources, InputSectionsTypeNoBound) {
  for (const auto& problem : judge::loadPackage(PACKAGE_MANIFEST).problems) {
    std::string text = package::readFile(fs::path(problem.dir) / "statement.md");
    size_t start = text.find("\n## Input\n");
    ASSERT_NE(start, std::string::npos) << problem.name;
    std::string input = text.substr(start, text.find("\n## ", start + 1) - start);
    EXPECT_EQ(input.find('^'), std::string::npos) << problem.name << ": a power in its Input section";
    size_t digits = 0;
    for (char c : input) {
      digits = std::isdigit(static_cast<unsigned char>(c)) ? digits + 1 : 0;
      EXPECT_LT(digits, 4u) << problem.name << ": a number of four digits or more in its Input section";
      if (digits >= 4) break;
    }
  }
}

}  // namespace
