// What the build declares about the package (build/package.json) and what
// each problem's test script lists.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace judge {

// `wrong`: a mistake of the package's own, declared with the verdict it must get.
enum class SolutionClass { reference, accepted, alternative, wrong };

struct Solution {
  std::string name;
  SolutionClass kind;
  std::string verdict;  // for a wrong solution: WA, TL or RE
  std::string source;   // its one source file
  std::string caughtOnce;  // why only one valid test can catch it, when the problem says so

  // The reference or another accepted solution: one that must pass every test.
  bool accepted() const { return kind == SolutionClass::reference || kind == SolutionClass::accepted; }
};

// One line of a test script: a hand-written test file, or a generator
// command line whose output is the test. Tags in brackets may come first:
// "[sample]" for a test the statement shows, "[large]" for one judged in
// the normal build only.
struct TestSource {
  std::string file;                    // absolute path, when a file
  std::vector<std::string> generator;  // program and arguments, when generated
  std::string text;                    // the line as written, without its tags
  bool sample = false;
  bool large = false;
};

struct Problem {
  std::string name;
  std::string dir;
  std::string uuid;       // its name on judging systems
  std::string checker;    // empty: answers are compared token by token
  std::string validator;  // empty: tests are not validated
  double timeLimit = 2;   // seconds
  double timeMultiplier = 0;  // the export's time_multiplier, when declared (0: not declared)
  long memoryLimit = 256; // MiB
  std::vector<Solution> solutions;
  std::vector<TestSource> tests;
  std::vector<std::string> stress;  // generator and arguments of small random tests
  std::vector<std::string> wide;    // the same, drawn from everything the validator admits
  std::map<std::string, std::string> unreached;  // named bounds no test reaches, with the reason
  std::string scriptError;  // why the test script could not be read, if it could not

  const Solution& reference() const;
};

// The contest the problems make, declared once for the whole package.
struct Contest {
  std::string title;
  std::string date;  // YYYY-MM-DD
  std::string source;
  std::string license;
  std::string rightsOwner;

  struct Day {
    int year, month, day;
  };
  // The date read as a day; nothing when there is none or it is not one.
  std::optional<Day> day() const;
};

struct Package {
  std::string bin;        // folder of every program
  std::string sourceDir;  // the package's source folder
  Contest contest;
  std::vector<std::string> generators;
  std::vector<Problem> problems;

  // The problem of that name; throws std::runtime_error naming the known ones.
  const Problem& problem(const std::string& name) const;

  // Keeps only the problems of these names (all when none); an unknown name
  // throws as problem() does, and then nothing is dropped.
  void keepOnly(const std::vector<std::string>& names);
};

// The words of a line, split at whitespace.
std::vector<std::string> words(const std::string& line);

// Names for a message: "a, b, c".
std::string joinNames(const std::vector<std::string>& names);

// What a message offers for a name that is not among `known`: all of them
// where they are few, "known: a, b"; else the few nearest by spelling,
// "nearest: a, b, c".
std::string namesToOffer(const std::string& name, const std::vector<std::string>& known);

// The known name nearest to `name` by spelling (a few letters off), or "".
std::string nearestName(const std::string& name, const std::vector<std::string>& known);

// A generator command line as a user types it: the program by its name, then its arguments.
std::string commandText(const std::vector<std::string>& command);

// Reads the manifest and every problem's test script. A fault in the manifest
// throws std::runtime_error; a fault in a test script is kept with its problem,
// naming the file and line.
Package loadPackage(const std::string& manifestPath);

std::string className(SolutionClass kind);

// A problem's letter in the contest, by its place in the package: A to Z,
// then 27, 28, ...
std::string problemLetter(size_t index);

}  // namespace judge
