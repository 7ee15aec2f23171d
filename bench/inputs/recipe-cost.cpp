// Recipe cost: 100,000 names, the most a test may hold, as 1,000 recipe
// trees of 100 names. Every tree's root is wanted, every leaf has a price,
// a quarter of the inner items has a price too, and no ingredient is shared:
// the reference evaluates a sub-recipe again from every item above it, so
// bushy, shallow trees (3 to 5 recipe levels) keep that cost near a few
// evaluations per name. Price and recipe lines are shuffled.
#include "builder.h"

#include <algorithm>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

const int NAMES = 100000;
const int TREES = 1000;

std::mt19937 rng(101);

int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// A fresh name of 6 to 10 lowercase letters.
std::string freshName(std::unordered_set<std::string>& taken) {
  while (true) {
    std::string name(uniform(6, 10), 'a');
    for (char& c : name) c = static_cast<char>('a' + uniform(0, 25));
    if (taken.insert(name).second) return name;
  }
}

int main(int argc, char** argv) {
  if (builder::describe(argc, argv,
                        "100,000 names: 1,000 wanted roots of recipe trees of 100 names, 3 to 5 levels deep, "
                        "no shared ingredient"))
    return 0;

  std::unordered_set<std::string> taken;
  std::vector<std::string> name(NAMES);
  for (std::string& s : name) s = freshName(taken);

  // Names 0 .. TREES - 1 are the roots; every tree is grown breadth first,
  // each inner item getting 2 to 6 ingredients until the tree is full.
  std::vector<std::string> priceLines, recipeLines;
  int next = TREES;
  int size = NAMES / TREES;
  for (int root = 0; root < TREES; root++) {
    std::vector<int> queue{root};
    int made = 1;
    for (size_t at = 0; at < queue.size(); at++) {
      int item = queue[at];
      int children = std::min(uniform(2, 6), size - made);
      if (children <= 0) {
        priceLines.push_back(name[item] + " " + std::to_string(uniform(1, 1000)));
        continue;
      }
      std::string line = std::to_string(children) + " " + name[item];
      for (int c = 0; c < children; c++) {
        line += " " + name[next];
        queue.push_back(next++);
      }
      made += children;
      recipeLines.push_back(line);
      if (uniform(0, 3) == 0) priceLines.push_back(name[item] + " " + std::to_string(uniform(1, 20000)));
    }
  }
  std::shuffle(priceLines.begin(), priceLines.end(), rng);
  std::shuffle(recipeLines.begin(), recipeLines.end(), rng);

  std::vector<int> wanted(TREES);
  for (int i = 0; i < TREES; i++) wanted[i] = i;
  std::shuffle(wanted.begin(), wanted.end(), rng);

  builder::put(TREES);
  builder::put('\n');
  for (int i = 0; i < TREES; i++) {
    if (i > 0) builder::put(' ');
    builder::put(name[wanted[i]]);
  }
  builder::put('\n');
  builder::put(static_cast<long long>(priceLines.size()));
  builder::put('\n');
  for (const std::string& line : priceLines) builder::put(line + "\n");
  builder::put(static_cast<long long>(recipeLines.size()));
  builder::put('\n');
  for (const std::string& line : recipeLines) builder::put(line + "\n");
  return builder::finish();
}
