// Where a problem's tests are, how they are made (file or generator, from
// the cache where made before) and validated, and how they are published.
#include "judging/tests.h"
#include "files/folders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>

namespace judge {

namespace fs = std::filesystem;

// Turns a zero-based index into the one-based number used in file names: index 6 gives "07", index
// 99 gives "100".
std::string testName(int index) {
  std::string number = std::to_string(index + 1);
  // The size is unsigned, so the comparison comes first: for "100", 2 - 3 would wrap to a huge
  // count of zeros.
  return std::string(number.size() < 2 ? 2 - number.size() : 0, '0') + number;
}

namespace {

// "7" and "7-9" as the first and last test index; nullopt for anything else.
std::optional<std::pair<int, int>> testRange(const std::string& choice) {
  size_t dash = choice.find('-');
  // Without a dash, substr(0, npos) is the whole choice and serves as both ends, so "7" is read as
  // "7-7".
  std::string first = choice.substr(0, dash), last = dash == std::string::npos ? first : choice.substr(dash + 1);
  auto number = [](const std::string& text) {
    // At most six digits keep std::stoi within int; other text becomes -1, which the check below
    // turns down.
    bool digits = !text.empty() && text.size() <= 6 &&
                  std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    return digits ? std::stoi(text) : -1;
  };
  // "0", "9-7" and "7-" all end here, and chooseTests then tries them as file names. "7-9" passes
  // and gives the indices 6 and 8.
  if (number(first) < 1 || number(last) < number(first)) return std::nullopt;
  return std::pair{number(first) - 1, number(last) - 1};
}

}  // namespace

// The choices add up, so overlapping or repeated ones do no harm; with no choices every flag stays
// false.
std::vector<bool> chooseTests(const Problem& problem, const std::vector<std::string>& choices) {
  std::vector<bool> chosen(problem.tests.size(), false);
  int tests = static_cast<int>(problem.tests.size());
  for (const std::string& choice : choices) {
    if (std::optional<std::pair<int, int>> range = testRange(choice)) {
      // Only the upper end needs checking, as testRange gives 0 <= first <= last. With 10 tests,
      // "7-11" ends at index 10 and is refused before a flag is set for it.
      if (range->second >= tests) {
        throw std::runtime_error("--test " + choice + ": " + problem.name + " has " + std::to_string(tests) +
                                 " tests");
      }
      for (int test = range->first; test <= range->second; test++) chosen[test] = true;
      continue;
    }
    bool found = false;
    for (int test = 0; test < tests; test++) {
      // The search goes on after a match, so every test made from a file of that name is chosen.
      if (fs::path(problem.tests[test].file).filename() == choice) chosen[test] = found = true;
    }
    if (!found) {
      throw std::runtime_error("--test " + choice + ": " + problem.name +
                               " has no such test (a number, a range like 7-9, or a test file's name)");
    }
  }
  return chosen;
}

// Keeps a reference to the problem, which must outlive the layout, but copies its tests so that
// the wide ones can be appended. Their place after the script's tests is what wide() relies on.
TestLayout::TestLayout(const Problem& problem, int wideTests, const std::string& outDir, const std::string& workDir)
    : problem_(problem),
      sources_(problem.tests),
      outDir_(outDir + "/" + problem.name),
      stagingDir_(outDir + "/." + problem.name + ".part"),
      workDir_(workDir + "/" + problem.name) {
  if (problem.wide.empty()) return;
  for (int round = 1; round <= wideTests; round++) {
    TestSource wide;
    wide.generator = problem.wide;
    // The seed word counts rounds, the file name counts tests: after 10 script tests, wide-1 has
    // index 10 and its input is "wide-11.in" in the scratch folder.
    wide.generator.push_back("wide-" + std::to_string(round));
    wide.text = commandText(wide.generator);
    sources_.push_back(wide);
  }
}

std::string TestLayout::file(int test) const {
  return (wide(test) ? workDir_ + "/wide-" : stagingDir_ + "/") + testName(test);
}

std::string TestLayout::scratch(const std::string& what, int test) const {
  return workDir_ + "/" + what + "." + testName(test);
}

std::string TestLayout::where(int test) const {
  if (wide(test)) return "the wide test `" + sources_[test].text + "`";
  return "test " + testName(test) + " (" + sources_[test].text + ")";
}

TestFiles TestLayout::files(int test, const std::string& inputDigest) const {
  // The last field is only a prefix: Trial adds the program's file name to it.
  return {input(test), answer(test), inputDigest, where(test), workDir_ + "/" + testName(test)};
}

std::string TestLayout::keepFailingOutput(const std::string& output, const std::string& solution, int test) const {
  std::ifstream in(output, std::ios::binary);
  if (!in) return "";
  std::string head(keptOutputBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A shorter output ends the read early; cutting to the bytes read drops the unused zero bytes.
  head.resize(static_cast<size_t>(in.gcount()));
  std::string name = "failed/" + solution + "." + testName(test) + ".out";
  writeFile(stagingDir_ + "/" + name, head);  // makes the folder too
  return problem_.name + "/" + name;
}

// Tests and answers are made beside the problem's folder (one an
// interrupted run left goes first) and take its place once complete.
void TestLayout::prepare() const {
  removeOutputFolder(stagingDir_, toolStamp);
  makeOutputFolder(stagingDir_, toolStamp);
  fs::create_directories(workDir_);
}

std::string TestLayout::make(int test, const Cache& cache) const {
  const TestSource& source = sources_[test];
  if (!source.file.empty()) {
    if (!fs::is_regular_file(source.file)) throw ProblemStop(where(test) + ": no such test file");
    copyFile(source.file, input(test));
    return cache.fileDigestIfKept(input(test));
  }
  Cache::Key key = cache.key("test");
  if (cache.enabled()) {
    key << programKey(source.generator[0]);
    for (size_t i = 1; i < source.generator.size(); i++) key << source.generator[i];
  }
  std::optional<std::string> kept = cache.find(key);
  // The record alone is not enough: if the kept input can't be copied out, the generator runs
  // again.
  if (kept && cache.copyOut(*kept, input(test))) return *kept;
  std::string errors = scratch("generator-errors", test);
  Outcome outcome = execute({source.generator, "", input(test), errors, toolLimits});
  if (!outcome.exitedCleanly()) {
    throw ProblemStop(where(test) + ": the generator failed: " + describe(outcome) + ": " + firstLine(errors));
  }
  // The input is stored before the record that names its digest.
  std::string digest = cache.keepFile(input(test));
  cache.keep(key, digest);
  return digest;
}

std::string TestLayout::validate(int test, const std::string& inputDigest, const Cache& cache) const {
  Cache::Key key = cache.key("valid");
  if (cache.enabled()) key << programKey(problem_.validator) << inputDigest;
  std::optional<std::string> kept = cache.find(key);
  // The prefix, six characters with its newline, marks a valid test even when the validator
  // printed nothing.
  if (kept && kept->starts_with("valid\n")) return kept->substr(6);
  std::string output = scratch("validator-output", test), errors = scratch("validator-errors", test);
  Outcome outcome = execute({{problem_.validator}, input(test), output, errors, toolLimits});
  if (!outcome.exitedCleanly()) {
    // Thrown before anything is kept, so a refused test goes to the validator again next time.
    throw TestRefused(where(test) + ": the validator refused it: " + firstLine(errors));
  }
  std::string reached = readFile(output);
  fs::remove(output);
  cache.keep(key, "valid\n" + reached);
  return reached;
}

void TestLayout::withdraw(int test) const {
  std::error_code ignored;
  fs::remove(input(test), ignored);
  fs::remove(answer(test), ignored);
}

void TestLayout::publish() const {
  for (const auto& file : fs::recursive_directory_iterator(stagingDir_)) {
    // Done before the folders are swapped, and recursively, so that the outputs under failed/ are
    // covered too.
    if (file.is_regular_file()) makeReadOnly(file.path());
  }
  replaceOutputFolder(stagingDir_, outDir_, toolStamp);
}

void TestLayout::discard() const {
  removeOutputFolder(stagingDir_, toolStamp);
  removeOutputFolder(outDir_, toolStamp);
}

void TestLayout::cleanUp() const {
  std::error_code ignored;
  fs::remove_all(workDir_, ignored);
}

}  // namespace judge
