// The statements: placeholders become the validators' own bounds, samples are
// the tests tagged [sample] with the reference's answers, byte for byte, and
// the rendering writes every page and a booklet that holds every problem;
// an unchanged statement is taken from the cache, not rendered again.
#include "manifest.h"
#include "run.h"
#include "statement.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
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
  EXPECT_EQ(fresh.at(problem.name + ".html"), first.at(problem.name + ".html"));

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
