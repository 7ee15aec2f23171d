// The build's manifest read, and each problem's test script parsed.
#include "package/manifest.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace judge {

namespace {

// The inverse of className: a new class needs its word in both.
SolutionClass parseClass(const std::string& text) {
  if (text == "reference") return SolutionClass::reference;
  if (text == "accepted") return SolutionClass::accepted;
  if (text == "alternative") return SolutionClass::alternative;
  if (text == "wrong") return SolutionClass::wrong;
  throw std::runtime_error("unknown solution class '" + text + "'");
}

// A script line is a generator command line when its first word names a
// generator of the package, and otherwise a file beside the script.
std::vector<TestSource> readScript(const std::string& path, const Package& package) {
  std::ifstream script(path);
  if (!script) throw std::runtime_error("cannot read test script " + path);
  std::string folder = path.substr(0, path.find_last_of('/'));
  std::vector<TestSource> tests;
  std::string line;
  // The count goes up in the loop header, so skipped blank and comment lines are counted too and a
  // fault names the line an editor shows.
  for (int number = 1; std::getline(script, line); number++) {
    std::vector<std::string> parts = words(line);
    if (parts.empty() || parts[0][0] == '#') continue;
    auto fault = [&](const std::string& what) {
      return std::runtime_error(path + ":" + std::to_string(number) + ": " + what + ": " + line);
    };
    TestSource source;
    // Tags are taken off the front one by one, in any order, until the first word without a
    // bracket. "[sample] [large] gen 5" sets both flags and leaves "gen 5".
    while (!parts.empty() && parts[0].starts_with("[")) {
      if (parts[0] == "[sample]") source.sample = true;
      else if (parts[0] == "[large]") source.large = true;
      else throw fault("unknown tag " + parts[0] + " (known: [sample], [large])");
      parts.erase(parts.begin());
    }
    if (parts.empty()) throw fault("tags but no test");
    // Words are joined by single blanks, so the text has its spacing evened out: "gen   10  7"
    // becomes "gen 10 7".
    for (const auto& part : parts) source.text += (source.text.empty() ? "" : " ") + part;
    const auto& generators = package.generators;
    // Generators are looked up first, so a file with the same name as a generator cannot be listed
    // as a test.
    if (std::find(generators.begin(), generators.end(), parts[0]) != generators.end()) {
      source.generator = parts;
      source.generator[0] = package.bin + "/" + parts[0];
    } else if (parts.size() == 1 && parts[0].find("..") == std::string::npos && parts[0][0] != '/') {
      // Only a single relative word without ".." gets here. Whether the file exists is not checked
      // at this point.
      source.file = folder + "/" + parts[0];
    } else {
      throw fault("neither a test file in this folder nor a generator command line");
    }
    tests.push_back(source);
  }
  return tests;
}

}  // namespace

// The result points into solutions, so it is valid only while that vector is left unchanged.
const Solution& Problem::reference() const {
  return *std::find_if(solutions.begin(), solutions.end(),
                       [](const Solution& s) { return s.kind == SolutionClass::reference; });
}

std::string className(SolutionClass kind) {
  switch (kind) {
    case SolutionClass::reference: return "reference";
    case SolutionClass::accepted: return "accepted";
    case SolutionClass::alternative: return "alternative";
    case SolutionClass::wrong: return "wrong";
  }
  return "";
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  // Extraction skips runs of whitespace and never yields an empty word, which readScript relies on
  // when it looks at a word's first character.
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

// The reference points into problems and does not survive a change to that vector, such as
// keepOnly.
const Problem& Package::problem(const std::string& name) const {
  for (const Problem& problem : problems)
    if (problem.name == name) return problem;
  std::vector<std::string> known;
  for (const Problem& problem : problems) known.push_back(problem.name);
  throw std::runtime_error("no problem named " + name + " (" + namesToOffer(name, known) + ")");
}

void Package::keepOnly(const std::vector<std::string>& names) {
  if (names.empty()) return;
  for (const auto& name : names) problem(name);  // throws for an unknown name
  std::erase_if(problems,
                [&](const Problem& p) { return std::find(names.begin(), names.end(), p.name) == names.end(); });
}

std::string commandText(const std::vector<std::string>& command) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole word is kept.
  // The command must have at least its program.
  std::string line = command[0].substr(command[0].find_last_of('/') + 1);
  for (size_t i = 1; i < command.size(); i++) line += " " + command[i];
  return line;
}

std::string joinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

namespace {

// Letters to insert, delete or change to make one word the other.
size_t editDistance(const std::string& a, const std::string& b) {
  // One row of the usual table is enough. Before round i, row[j] is the distance from the first i
  // - 1 letters of a to the first j of b; the start row counts j insertions.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); j++) row[j] = j;
  for (size_t i = 1; i <= a.size(); i++) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); j++) {
      size_t above = row[j];
      // The cheapest of deleting a letter, inserting one, or keeping or changing one. The diagonal
      // value is held apart because row[j - 1] was already overwritten in this round. For "ab" and
      // "b" the row goes from 0 1 to 1 1 to 2 1, so the distance is 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The known names by their distance from `name`, nearest first (ties in
// their own order).
std::vector<std::string> byDistance(const std::string& name, std::vector<std::string> known) {
  // Sorts its own copy, so the caller's list keeps its order.
  std::stable_sort(known.begin(), known.end(), [&](const std::string& a, const std::string& b) {
    return editDistance(name, a) < editDistance(name, b);
  });
  return known;
}

}  // namespace

std::string namesToOffer(const std::string& name, const std::vector<std::string>& known) {
  // Past this line there are at least 13 names, so the resize to 3 below only ever shortens the
  // list.
  if (known.size() <= 12) return "known: " + joinNames(known);
  std::vector<std::string> nearest = byDistance(name, known);
  nearest.resize(3);
  return "nearest: " + joinNames(nearest);
}

std::string nearestName(const std::string& name, const std::vector<std::string>& known) {
  if (known.empty()) return "";
  std::string nearest = byDistance(name, known).front();
  // The allowed distance grows with the name: 2 for up to 8 letters, 3 from 9, 4 from 12. Beyond
  // it nothing is offered, as the nearest name would be a poor guess.
  return editDistance(name, nearest) <= std::max<size_t>(2, name.size() / 3) ? nearest : "";
}

std::optional<Contest::Day> Contest::day() const {
  Day day{};
  char more = 0;
  // The fourth conversion is there to catch text after the day: it must find nothing, so exactly 3
  // is right and 4 means trailing characters.
  if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &day.year, &day.month, &day.day, &more) != 3 || day.month < 1 ||
      day.month > 12 || day.day < 1 || day.day > 31) {
    return std::nullopt;
  }
  return day;
}

Package loadPackage(const std::string& manifestPath) {
  std::ifstream file(manifestPath);
  if (!file) throw std::runtime_error("cannot read " + manifestPath + " (build the package first)");
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(file);
  } catch (const nlohmann::json::exception& error) {
    // Puts the manifest's path before the parser's message, which does not know the file's name.
    throw std::runtime_error(manifestPath + ": " + error.what());
  }
  // From here at() reads the keys that must be present and throws when one is missing, while
  // value() and contains() serve the optional ones. The program folder and the generators are read
  // before the problems, because readScript needs both.
  Package package;
  package.bin = json.at("bin").get<std::string>();
  package.generators = json.at("generators").get<std::vector<std::string>>();
  package.sourceDir = json.value("source_dir", "");
  if (json.contains("contest")) {
    const auto& contest = json["contest"];
    package.contest = {contest.value("title", ""), contest.value("date", ""), contest.value("source", ""),
                       contest.value("license", ""), contest.value("rights_owner", "")};
  }
  for (const auto& entry : json.at("problems")) {
    Problem problem;
    problem.name = entry.at("name").get<std::string>();
    problem.dir = entry.at("dir").get<std::string>();
    problem.uuid = entry.value("uuid", "");
    problem.timeLimit = entry.at("time_limit").get<double>();
    problem.timeMultiplier = entry.value("time_multiplier", 0.0);
    problem.memoryLimit = entry.at("memory_limit").get<long>();
    if (entry.contains("checker")) problem.checker = package.bin + "/" + entry["checker"].get<std::string>();
    if (entry.contains("validator")) problem.validator = package.bin + "/" + entry["validator"].get<std::string>();
    for (const auto& solution : entry.at("solutions")) {
      problem.solutions.push_back({solution.at("name").get<std::string>(),
                                   parseClass(solution.at("class").get<std::string>()),
                                   solution.value("verdict", ""), solution.value("source", ""),
                                   solution.value("caught_once", "")});
    }
    // Pairs each key with the member it fills, so both commands get the same steps: "gen 5 10"
    // becomes the program's path in the bin folder, then 5 and 10.
    for (auto [key, command] : {std::pair{"stress", &problem.stress}, std::pair{"wide", &problem.wide}}) {
      if (!entry.contains(key)) continue;
      *command = words(entry[key].get<std::string>());
      // A blank command gives no words, and then there is no first one to extend.
      if (!command->empty()) (*command)[0] = package.bin + "/" + (*command)[0];
    }
    problem.unreached = entry.value("unreached", std::map<std::string, std::string>{});
    try {
      problem.tests = readScript(entry.at("script").get<std::string>(), package);
    } catch (const std::runtime_error& error) {
      // Only this problem is marked and its tests stay empty; the loop goes on with the others. A
      // missing "script" key is not caught here, as the JSON library's exceptions are not
      // runtime_errors.
      problem.scriptError = error.what();
    }
    package.problems.push_back(problem);
  }
  return package;
}

std::string problemLetter(size_t index) {
  // Index 0 gives A, 25 gives Z and 26 gives "27".
  return index < 26 ? std::string(1, static_cast<char>('A' + index)) : std::to_string(index + 1);
}

}  // namespace judge
