// The validator's named bounds against the tests: how far the tests take
// each, and the declarations that do not match.
#include "judging/bounds.h"
#include "files/files.h"
#include "package/constants.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

namespace judge {

namespace {

using Reach = std::map<std::pair<std::string, bool>, BoundReach>;  // by name and side

// The furthest each bound is taken, over the lines the validator printed.
Reach reached(const TestLayout& tests, const std::vector<std::string>& printed) {
  Reach reach;
  for (int test = 0; test < static_cast<int>(printed.size()); test++) {
    std::istringstream lines(printed[test]);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      BoundReach seen;
      std::string side, rest;
      // Four words exactly: a fifth word, a missing one, an empty line or a number too large for
      // long long stops the problem.
      if (!(words >> side >> seen.name >> seen.bound >> seen.extreme) || (side != "upper" && side != "lower") ||
          words >> rest) {
        throw ProblemStop("the validator's output on " + tests.where(test) + " is not a bound reached: \"" + line +
                          "\"");
      }
      seen.upper = side == "upper";
      seen.test = test;
      // try_emplace leaves an earlier entry alone, and the strict comparison keeps the first test
      // on a tie: upper extremes 40, 100, 100 on tests 0, 1, 2 leave 100 with test 1.
      auto [entry, added] = reach.try_emplace({seen.name, seen.upper}, seen);
      bool further = seen.upper ? seen.extreme > entry->second.extreme : seen.extreme < entry->second.extreme;
      if (!added && further) entry->second = seen;
    }
  }
  return reach;
}

}  // namespace

BoundsWeighed weighBounds(const Problem& problem, const TestLayout& tests, const std::vector<std::string>& printed) {
  BoundsWeighed weighed;
  // Without a validator both lists stay empty, and the unreached declarations are not looked at.
  if (problem.validator.empty()) return weighed;
  Reach reach = reached(tests, printed);
  std::string source = readFile(problem.dir + "/validator.cpp");
  std::vector<std::string> declared = sourceBounds(source);
  std::map<std::string, long long> values = sourceConstants(source);
  for (const std::string& name : declared) {
    // A declared constant counts as seen if it was printed for either side, or negated as a lower
    // bound. Otherwise it enters as an upper bound with test -1, so that a bound no test exercised
    // still shows up as unmet.
    if (!reach.count({name, true}) && !reach.count({name, false}) && !reach.count({"-" + name, false})) {
      BoundReach never;
      never.name = name;
      never.bound = values[name];
      reach.emplace(std::pair{name, true}, never);
    }
  }
  // In the order validator.cpp declares them (an upper bound before its negation), then the <climits> ones.
  auto rank = [&](const BoundReach& b) {
    std::string bare = b.name.starts_with("-") ? b.name.substr(1) : b.name;
    // A name not declared in the source gets the index declared.size(), which puts it last,
    // ordered by name. With MAX_N and MAX_C declared, "-MAX_C" ranks (1, "MAX_C", true), just
    // after MAX_C at (1, "MAX_C", false).
    auto at = std::find(declared.begin(), declared.end(), bare);
    return std::tuple(at - declared.begin(), bare, !b.upper);
  };
  for (auto& [key, bound] : reach) weighed.bounds.push_back(bound);
  std::sort(weighed.bounds.begin(), weighed.bounds.end(),
            [&](const BoundReach& a, const BoundReach& b) { return rank(a) < rank(b); });
  for (BoundReach& bound : weighed.bounds) {
    auto declaredUnreached = problem.unreached.find(bound.name);
    // The test number is needed too: a never printed bound of 0 would otherwise equal its default
    // extreme of 0.
    bool isReached = bound.test >= 0 && bound.extreme == bound.bound;
    bool trivial = !bound.upper && (bound.bound == 0 || bound.bound == 1);
    // Matched by the full name, sign included, so a reason given for MAX_C does not cover
    // "-MAX_C".
    if (declaredUnreached != problem.unreached.end()) {
      bound.unreached = declaredUnreached->second;
      if (isReached) {
        weighed.faults.push_back(bound.name + " is declared unreached, but test " + testName(bound.test) +
                                 " reaches it");
      }
    }
    // A declaration with an empty reason does not meet the bound.
    bound.met = isReached || trivial || !bound.unreached.empty();
  }
  // Looks from the declarations' side, which the loop above cannot: a misspelt name matches no
  // bound there and would pass unnoticed.
  for (const auto& [name, reason] : problem.unreached) {
    bool known = std::any_of(weighed.bounds.begin(), weighed.bounds.end(),
                             [&](const BoundReach& b) { return b.name == name; });
    if (!known) weighed.faults.push_back("unreached(" + name + ") names no bound the validator checks");
  }
  return weighed;
}

}  // namespace judge
