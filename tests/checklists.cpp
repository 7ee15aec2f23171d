// The checklist of mistakes in each problem's README.md, against the package
// it describes: every alternative and wrong solution is on it, every solution
// it names is one of the problem's, and every test it names is a line of the
// test script. A checklist that names a removed test or solution would say a
// mistake is caught when nothing catches it.
#include "package/manifest.h"
#include "run.h"

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The script's lines as they name tests: no comments, blank lines or tags.
std::set<std::string> scriptLines(const std::string& script) {
  std::set<std::string> lines;
  std::istringstream text(package::readFile(script));
  const std::regex tags(R"(^(\[[a-z]+\]\s*)+)");
  for (std::string line; std::getline(text, line);) {
    if (line.empty() || line[0] == '#') continue;
    lines.insert(std::regex_replace(line, tags, ""));
  }
  return lines;
}

// The cells of a table row; a `\|` inside a cell is no border.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> result;
  std::string cell;
  for (size_t i = 1; i < row.size(); i++) {
    if (row[i] == '|' && row[i - 1] != '\\') {
      result.push_back(cell);
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return result;
}

std::vector<std::string> inCode(const std::string& text) {
  std::vector<std::string> result;
  const std::regex code("`([^`]+)`");
  for (std::sregex_iterator it(text.begin(), text.end(), code), end; it != end; ++it) result.push_back((*it)[1]);
  return result;
}

bool namesTest(const std::string& text) {
  return text.ends_with(".txt") || text.starts_with("gen-") || text.starts_with("testgen-");
}

TEST(Checklists, NameEveryMistakenSolutionAndOnlyTestsThatExist) {
  judge::Package package = judge::loadPackage(PACKAGE_MANIFEST);
  ASSERT_FALSE(package.problems.empty());
  for (const judge::Problem& problem : package.problems) {
    SCOPED_TRACE(problem.name);
    std::set<std::string> tests = scriptLines(problem.dir + "/tests/script.txt");
    std::set<std::string> solutions, named;
    for (const judge::Solution& solution : problem.solutions) solutions.insert(solution.name);
    std::istringstream readme(package::readFile(problem.dir + "/README.md"));
    int rows = 0;
    for (std::string line; std::getline(readme, line);) {
      if (!line.starts_with("| ") || line.starts_with("| mistake ")) continue;
      std::vector<std::string> row = cells(line);
      ASSERT_EQ(row.size(), 3u) << line;
      rows++;
      for (const std::string& name : inCode(row[1])) {
        EXPECT_TRUE(solutions.count(name)) << "no solution " << name;
        named.insert(name);
      }
      for (const std::string& test : inCode(row[2])) {
        EXPECT_TRUE(!namesTest(test) || tests.count(test)) << "no test `" << test << "` in the script";
      }
    }
    EXPECT_GT(rows, 0) << "no checklist";
    for (const judge::Solution& solution : problem.solutions) {
      EXPECT_TRUE(solution.accepted() || named.count(solution.name)) << solution.name << " is not on the checklist";
    }
  }
}

}  // namespace
