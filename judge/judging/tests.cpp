// Where a problem's tests are, how they are made (file or generator, from
// the cache where made before) and validated, and how they are published.
#include "judging/tests.h"
#include "files/folders.h"

#include <filesystem>
#include <optional>

namespace judge {

namespace fs = std::filesystem;

std::string testName(int index) {
  std::string number = std::to_string(index + 1);
  return std::string(number.size() < 2 ? 2 - number.size() : 0, '0') + number;
}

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
  return {input(test), answer(test), inputDigest, where(test), workDir_ + "/" + testName(test)};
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
    fs::copy_file(source.file, input(test), fs::copy_options::overwrite_existing);
    return cache.fileDigestIfKept(input(test));
  }
  Cache::Key key = cache.key("test");
  if (cache.enabled()) {
    key << programKey(source.generator[0]);
    for (size_t i = 1; i < source.generator.size(); i++) key << source.generator[i];
  }
  std::optional<std::string> kept = cache.find(key);
  if (kept && cache.copyOut(*kept, input(test))) return *kept;
  std::string errors = scratch("generator-errors", test);
  Outcome outcome = execute({source.generator, "", input(test), errors, toolLimits});
  if (!outcome.exitedCleanly()) {
    throw ProblemStop(where(test) + ": the generator failed: " + describe(outcome) + ": " + firstLine(errors));
  }
  std::string digest = cache.keepFile(input(test));
  cache.keep(key, digest);
  return digest;
}

std::string TestLayout::validate(int test, const std::string& inputDigest, const Cache& cache) const {
  Cache::Key key = cache.key("valid");
  if (cache.enabled()) key << programKey(problem_.validator) << inputDigest;
  std::optional<std::string> kept = cache.find(key);
  if (kept && kept->starts_with("valid\n")) return kept->substr(6);
  std::string output = scratch("validator-output", test), errors = scratch("validator-errors", test);
  Outcome outcome = execute({{problem_.validator}, input(test), output, errors, toolLimits});
  if (!outcome.exitedCleanly()) {
    throw ProblemStop(where(test) + ": the validator refused it: " + firstLine(errors));
  }
  std::string reached = readFile(output);
  fs::remove(output);
  cache.keep(key, "valid\n" + reached);
  return reached;
}

void TestLayout::publish() const {
  for (const auto& file : fs::directory_iterator(stagingDir_)) makeReadOnly(file.path());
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
