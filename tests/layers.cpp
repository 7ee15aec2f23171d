// The package tool's layers: a file of judge/ includes only files of its own
// layer and of the layers below it, and only the engine's face, engine.h,
// of the engine's files from outside the engine (the tool's, the tests' or
// the benchmark's). An include that runs back up, or one that reaches into
// the engine, is named with the file and line that make it.
#include "run.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first; a layer may use the layers of a lower rank. The engine and
// the package's model share a rank: neither uses the other.
const std::map<std::string, int> rank{{"files", 0},     {"engine", 1}, {"package", 1},  {"judging", 2},
                                      {"documents", 3}, {"export", 4}, {"commands", 5}};

struct Include {
  std::string file;  // relative to the source folder
  int line;
  std::string layer, path;  // the included file's layer and its path inside judge/
};

// The includes of judge/'s layers in a source file: "layer/name".
std::vector<Include> layerIncludes(const fs::path& file) {
  std::vector<Include> found;
  std::istringstream lines(package::readFile(file));
  const std::regex include(R"re(^\s*#\s*include\s+"([a-z]+)/([^"]+)")re");
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    number++;
    std::smatch match;
    if (std::regex_search(line, match, include) && rank.count(match[1])) {
      found.push_back({fs::relative(file, PACKAGE_SOURCE_DIR).string(), number, match[1], match[1].str() + "/" +
                                                                                                 match[2].str()});
    }
  }
  return found;
}

std::vector<fs::path> sources(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string extension = entry.path().extension().string();
    if (extension == ".cpp" || extension == ".h") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Layers, EachUsesOnlyItselfAndTheLayersBelow) {
  fs::path judge = fs::path(PACKAGE_SOURCE_DIR) / "judge";
  int layers = 0;
  for (const auto& [layer, own] : rank) {
    ASSERT_TRUE(fs::is_directory(judge / layer)) << "no layer judge/" << layer;
    for (const fs::path& file : sources(judge / layer)) {
      for (const Include& include : layerIncludes(file)) {
        bool below = include.layer == layer || rank.at(include.layer) < own;
        EXPECT_TRUE(below) << include.file << ":" << include.line << ": " << layer << " uses " << include.path
                           << ", a layer above it or beside it";
      }
    }
    layers++;
  }
  EXPECT_EQ(layers, 7);
}

TEST(Layers, OnlyTheEnginesFaceIsSeenFromOutside) {
  fs::path source = PACKAGE_SOURCE_DIR;
  std::vector<fs::path> files;
  for (const char* folder : {"judge", "tests", "bench"}) {
    for (const fs::path& file : sources(source / folder)) {
      if (!file.string().starts_with((source / "judge" / "engine").string() + "/")) files.push_back(file);
    }
  }
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    for (const Include& include : layerIncludes(file)) {
      if (include.layer == "engine") {
        EXPECT_EQ(include.path, "engine/engine.h") << include.file << ":" << include.line << " reaches into the engine";
      }
    }
  }
}

}  // namespace
