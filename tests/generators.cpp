// Test generators and their testlib layer: the reference outputs of testlib
// 0.9.21 builds (tests/fixtures/generators), the draws of the layer itself,
// the properties every generated test must have, the refused command lines,
// the quadrilateral generator against a direct map-based computation, and
// generated tests run through the solutions they are meant for.
#include "run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using package::RunOptions;
using package::RunResult;
using package::readFile;

// The path comes from the source file's name as the compiler was given it, so the fixtures are
// read from the source tree. Moving that tree after the build leaves the tests without them.
const std::filesystem::path fixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "generators";

// Splits on white space and knows no quoting: an empty line gives no arguments, and an argument
// that contains a blank cannot be written this way and has to be passed to generate as a vector.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

std::string joined(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& arg : args) text += (text.empty() ? "" : " ") + arg;
  return text;
}

// Runs with empty standard input and leaves the exit code to the caller, so it serves the refusal
// tests as well as the successful runs.
RunResult generate(const std::string& generator, const std::vector<std::string>& args) {
  RunOptions options;
  options.args = args;
  options.timeout = std::chrono::minutes(5);
  return package::runProgram(generator, "", options);
}

// Runs the generator and expects exit code 0; returns its output.
std::string generated(const std::string& generator, const std::string& args) {
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns a
  // string. After a failed run the caller still gets whatever was printed and goes on.
  RunResult result = generate(generator, words(args));
  EXPECT_TRUE(result.exitedCleanly()) << generator << " " << args << ": exit code " << result.exitCode
                                      << ", signal " << result.signal << ", stderr: " << result.err;
  return result.out;
}

// SHA-256 (FIPS 180-4) in hexadecimal, for the outputs kept only as a digest.
std::string sha256(const std::string& bytes) {
  static const uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
      0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
      0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
      0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
      0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
      0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
      0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
  uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  // r must lie strictly between 0 and 32, since a shift by 32 is undefined for this type. The
  // rotations used below run from 2 to 25.
  auto rotr = [](uint32_t x, int r) { return (x >> r) | (x << (32 - r)); };

  // Padding brings the message to a multiple of 64 bytes: one marker byte, zeros up to 56 modulo
  // 64, then 8 bytes of length. "abc" becomes 3 + 1 + 52 + 8 = 64 bytes, one block, while a
  // 56-byte text needs 63 zeros and ends at 128.
  std::string message = bytes;
  message += char(0x80);
  while (message.size() % 64 != 56) message += char(0);
  // The length is that of the input in bits, so it is taken from bytes and not from message, which
  // has already grown by the padding.
  uint64_t bits = uint64_t(bytes.size()) * 8;
  // Highest byte first, the same order in which the words are read below.
  for (int i = 7; i >= 0; i--) message += char((bits >> (8 * i)) & 0xff);

  for (size_t block = 0; block < message.size(); block += 64) {
    uint32_t w[64];
    for (int i = 0; i < 16; i++) {
      w[i] = 0;
      // The cast to uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
      // be sign-extended and set all the higher bits of the word.
      for (int b = 0; b < 4; b++) w[i] = (w[i] << 8) | uint8_t(message[block + 4 * i + b]);
    }
    for (int i = 16; i < 64; i++) {
      uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      // The sums here and in the rounds must wrap modulo 2^32, which unsigned arithmetic
      // guarantees. A wider type would change the digest.
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t v[8];
    // The rounds work on a copy, because the state from before the block is added back once they
    // are done.
    std::copy(h, h + 8, v);
    for (int i = 0; i < 64; i++) {
      uint32_t s1 = rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25);
      uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
      uint32_t t1 = v[7] + s1 + choice + k[i] + w[i];
      uint32_t s0 = rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22);
      uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
      // Moves v[0..6] up to v[1..7]. The ranges overlap, so the copy has to run from the back. The
      // old v[7] is lost here, which is why t1, s0 and majority are computed first. Afterwards
      // v[4] holds the old v[3], and t1 is added to that.
      std::copy_backward(v, v + 7, v + 8);
      v[4] += t1;
      v[0] = t1 + s0 + majority;
    }
    for (int i = 0; i < 8; i++) h[i] += v[i];
  }
  std::string hex;
  for (uint32_t word : h) {
    // Eight digits and the terminating zero. The zero padding in the format keeps leading zeros,
    // so the result has 64 characters whatever the words are.
    char part[9];
    std::snprintf(part, sizeof part, "%08x", word);
    hex += part;
  }
  return hex;
}

TEST(GeneratorsSha256, MatchesKnownDigests) {
  EXPECT_EQ(sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 1000000 is 15625 * 64, so the data fills its blocks exactly and the padding takes a further
  // block of its own.
  EXPECT_EQ(sha256(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  // 56 bytes: the padding spills into a second block.
  EXPECT_EQ(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// The layer draws what testlib draws: seeding, 31-bit and 63-bit draws, both
// next forms and shuffle, on the probe's fixed call sequence.
TEST(GeneratorsLayer, ProbeDrawsMatchTestlib) {
  // The fixture is a series of sections: a line that starts with the marker and carries the
  // arguments, followed by five lines of expected output. Lines outside the sections are skipped.
  std::istringstream probe(readFile(fixtures / "random-probe.txt"));
  const std::string marker = "# arguments:";
  int sections = 0;
  for (std::string line; std::getline(probe, line);) {
    if (line.rfind(marker, 0) != 0) continue;
    std::vector<std::string> args = words(line.substr(marker.size()));
    std::string expected;
    // Reads on from the same stream, so the outer loop does not see these lines again. getline
    // drops the newline, hence it is put back. A section cut short by the end of the file gives a
    // shorter text and fails the comparison.
    for (int i = 0; i < 5 && std::getline(probe, line); i++) expected += line + "\n";
    RunOptions options;
    options.args = args;
    RunResult result = package::run(std::string(PACKAGE_TEST_BIN_DIR) + "/random-probe", "", options);
    EXPECT_TRUE(result.exitedCleanly()) << result.err;
    EXPECT_EQ(result.out, expected) << "arguments: " << joined(args);
    sections++;
  }
  // Without this count an empty fixture, or one with a changed marker, would pass with nothing
  // compared.
  EXPECT_EQ(sections, 5);
}

// Where two texts first differ, with a little context, so that a failing
// comparison of long outputs stays readable.
std::string firstDifference(const std::string& printed, const std::string& expected) {
  // Stops at the end of the shorter text if one is a prefix of the other. Thus at, and from with
  // it, never exceeds either length, and the substr calls below cannot throw.
  size_t at = 0;
  while (at < printed.size() && at < expected.size() && printed[at] == expected[at]) at++;
  // The excerpt begins 40 bytes before the difference, or at the start of the text. A difference
  // at byte 100 shows bytes 60 to 139 of both texts.
  size_t from = at < 40 ? 0 : at - 40;
  return "first difference at byte " + std::to_string(at) + "\n  expected \"" +
         package::visible(expected.substr(from, 80)) + "\"\n  printed  \"" + package::visible(printed.substr(from, 80)) +
         "\"";
}

// One reference run: bytes and sha describe its standard output, and args is already split into
// words.
struct Row {
  std::string id, generator;
  int exitCode;
  size_t bytes;
  std::string sha;
  std::vector<std::string> args;
};

// The columns stand in the order of Row's members, separated by tabs. A count that is not a number
// makes stoi or stoul throw, which fails the test that asked for the rows.
std::vector<Row> manifest() {
  std::istringstream in(readFile(fixtures / "manifest.tsv"));
  std::vector<Row> rows;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream columns(line);
    for (std::string field; std::getline(columns, field, '\t');) fields.push_back(field);
    // Passes over blank and incomplete lines. Five fields are enough, because getline yields no
    // field for an empty last column, and that is how a run without arguments looks.
    if (fields.size() < 5) continue;
    rows.push_back({fields[0], fields[1], std::stoi(fields[2]), std::stoul(fields[3]), fields[4],
                    words(fields.size() > 5 ? fields[5] : "")});
  }
  return rows;
}

// Every reference run of one generator: exit code, length, digest, and the
// bytes themselves where they are kept.
void expectManifestRuns(const std::string& generator) {
  int runs = 0;
  for (const Row& row : manifest()) {
    if (row.generator != generator) continue;
    runs++;
    RunResult result = generate(generator, row.args);
    std::string what = row.id + ": " + generator + " " + joined(row.args);
    // Compared with the recorded code rather than with 0, so the manifest can also hold runs that
    // are meant to fail.
    EXPECT_EQ(result.exitCode, row.exitCode) << what << "\n" << result.err;
    EXPECT_EQ(result.out.size(), row.bytes) << what;
    EXPECT_EQ(sha256(result.out), row.sha) << what;
    // Outputs without a file of their own are covered by length and digest alone. A kept file adds
    // a readable message about where the texts part.
    std::filesystem::path kept = fixtures / (row.id + ".out");
    if (std::filesystem::exists(kept)) {
      std::string expected = readFile(kept);
      EXPECT_TRUE(result.out == expected) << what << ": " << firstDifference(result.out, expected);
    }
  }
  // A generator name that matches no row would otherwise pass without a single run.
  EXPECT_GT(runs, 0) << "no reference runs of " << generator;
}

TEST(GeneratorsReference, AlphabetCycleMatchesTestlib) { expectManifestRuns("testgen-alphabet-cycle"); }
TEST(GeneratorsReference, ConnectedGraphMatchesTestlib) { expectManifestRuns("testgen-connected-graph"); }
TEST(GeneratorsReference, QuadPairMatchesTestlib) { expectManifestRuns("testgen-quad-pair"); }

// Command lines outside the generators' contracts: testlib's failure verdict,
// a message on standard error and nothing on standard output.
TEST(GeneratorsRefusal, BadCommandLinesGetTheFailureVerdict) {
  // The limits are tried just past their edges: 5 vertices need at least 4 edges and have at most
  // 10 pairs, so 3 and 11 are refused. 32768 is the first n for which 2n² = 2147483648 exceeds the
  // largest int.
  const std::pair<const char*, const char*> cases[] = {
      {"testgen-alphabet-cycle", ""},
      {"testgen-connected-graph", ""},
      {"testgen-connected-graph", "5"},
      {"testgen-connected-graph", "0 0"},
      {"testgen-connected-graph", "-3 2"},
      {"testgen-connected-graph", "abc 0"},
      {"testgen-connected-graph", "-2147483648 0"},
      {"testgen-connected-graph", "5 3"},  // fewer edges than the tree
      {"testgen-connected-graph", "5 -1"},
      {"testgen-connected-graph", "2147483647 0"},
      {"testgen-connected-graph", "5 11"},  // more edges than pairs
      {"testgen-connected-graph", "1 1"},
      {"testgen-connected-graph", "4 7 seed"},
      {"testgen-quad-pair", ""},
      {"testgen-quad-pair", "0"},
      {"testgen-quad-pair", "-7"},
      {"testgen-quad-pair", "abc"},
      {"testgen-quad-pair", "0 5"},
      {"testgen-quad-pair", "32768"},
      {"testgen-quad-pair", "100000"},
  };
  for (auto [generator, args] : cases) {
    RunResult result = generate(generator, words(args));
    std::string what = std::string(generator) + " \"" + args + "\"";
    EXPECT_EQ(result.exitCode, 3) << what << ", signal " << result.signal;
    EXPECT_EQ(result.out, "") << what;
    // rfind with position 0 looks only at the start of the text, so it is a prefix test.
    EXPECT_EQ(result.err.rfind("FAIL ", 0), 0u) << what << ": " << result.err;
    // "FAIL " takes 5 bytes, so a verdict without a real message after it does not get past 10.
    EXPECT_GT(result.err.size(), 10u) << what << ": " << result.err;
  }
}

TEST(GeneratorsRefusal, EnsureReportsTheConditionText) {
  RunResult result = generate("testgen-alphabet-cycle", {});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.out, "");
  // The message quotes the condition as it is spelled in the generator, so rewording that
  // condition changes this text too. argc counts the program name, hence 2 means one argument.
  EXPECT_EQ(result.err, "FAIL Condition failed: \"argc >= 2\"\n");
}

// The word is one ordering of the alphabet over and over: its first
// min(n, 26) letters are distinct and every later letter repeats the one 26
// places before it.
void expectCycle(const std::string& args, int n) {
  std::string out = generated("testgen-alphabet-cycle", args);
  // One byte more than the word, for the newline; a negative n counts as 0 and leaves the newline
  // alone. This is an ASSERT because back() and the substr below need a non-empty output.
  ASSERT_EQ(out.size(), size_t(std::max(n, 0)) + 1) << args;
  EXPECT_EQ(out.back(), '\n') << args;
  std::string word = out.substr(0, out.size() - 1);
  std::set<char> letters;
  for (int i = 0; i < int(word.size()); i++) {
    EXPECT_TRUE(word[i] >= 'a' && word[i] <= 'z') << args << ": " << word;
    if (i < 26) {
      letters.insert(word[i]);
    } else {
      EXPECT_EQ(word[i], word[i - 26]) << args << ": letter " << i << " of " << word;
    }
  }
  // Fewer distinct letters than positions would mean a repeat within the first 26. The expected
  // count is 3 for n = 3 and 26 for n = 700.
  EXPECT_EQ(letters.size(), size_t(std::min(std::max(n, 0), 26))) << args << ": " << word;
}

TEST(GeneratorsAlphabetCycle, WordRunsThroughOneOrdering) {
  // The lengths lie on both sides of 26 and 52, where the ordering starts over. Each seed carries
  // its own leading blank, so the sum is a complete argument string.
  for (int n : {1, 2, 25, 26, 27, 51, 52, 53, 700})
    for (std::string seed : {"", " 1", " seed42"}) expectCycle(std::to_string(n) + seed, n);
}

// The second value is the length expected of the word: atoi stops at the first character that
// cannot belong to the number, giving 12 for "12abc", and returns 0 where no digits are found.
TEST(GeneratorsAlphabetCycle, LengthIsReadWithAtoi) {
  const std::pair<const char*, int> cases[] = {{"0", 0},  {"-1", 0},   {"-5 x", 0},  {"-2147483648", 0}, {"abc", 0},
                                               {"x7", 0}, {"+7", 7},   {"007", 7},   {"12abc", 12},      {"3.9", 3},
                                               {"-0", 0}, {"26z 1", 26}};
  for (auto [args, n] : cases) expectCycle(args, n);
  // A leading blank inside the argument is skipped by atoi.
  RunResult result = generate("testgen-alphabet-cycle", {" 3"});
  EXPECT_TRUE(result.exitedCleanly());
  // Three letters and the newline. The argument was passed as a vector because words would have
  // dropped its blank.
  EXPECT_EQ(result.out.size(), 4u);
}

TEST(GeneratorsAlphabetCycle, CommandLineFixesTheOrdering) {
  EXPECT_EQ(generated("testgen-alphabet-cycle", "26 x"), generated("testgen-alphabet-cycle", "26 x"));
  // The arguments decide the draws, so these five results are the same on every run and the count
  // cannot fail by chance.
  std::set<std::string> orderings;
  for (const char* args : {"26", "26 1", "26 2", "26 x y", "26 seed42"})
    orderings.insert(generated("testgen-alphabet-cycle", args));
  EXPECT_EQ(orderings.size(), 5u);
}

// Checks the bytes and the graph of one generated test: the first line with
// n and m, m edge lines, no loop, no repeated pair in either orientation, and
// one connected component over all n vertices.
void expectConnectedGraph(const std::string& args) {
  std::vector<std::string> numbers = words(args);
  // args must begin with two numbers that fit an int; stoi throws on anything else.
  int n = std::stoi(numbers[0]), m = std::stoi(numbers[1]);
  std::string out = generated("testgen-connected-graph", args);
  std::istringstream in(out);
  int readN = 0, readM = 0;
  in >> readN >> readM;
  ASSERT_EQ(readN, n) << args;
  ASSERT_EQ(readM, m) << args;
  std::vector<std::pair<int, int>> edges(m);
  for (auto& [a, b] : edges) in >> a >> b;
  ASSERT_TRUE(in) << args << ": fewer than " << m << " edges";

  // Extraction skips any white space and stops after m edges. Writing the numbers out again and
  // comparing bytes also catches stray blanks, leading zeros and text after the last edge.
  std::string rebuilt = std::to_string(n) + " " + std::to_string(m) + "\n";
  for (auto [a, b] : edges) rebuilt += std::to_string(a) + " " + std::to_string(b) + "\n";
  EXPECT_TRUE(out == rebuilt) << args << ": not in the test format; " << firstDifference(out, rebuilt);

  // A union-find forest over the vertices 1 to n; index 0 is unused.
  std::vector<int> root(n + 1);
  std::iota(root.begin(), root.end(), 0);
  // Returns the representative of v's component, and shortens the path on the way by pointing
  // visited vertices at their grandparents. This keeps the larger graphs quick.
  auto find = [&](int v) {
    while (root[v] != v) v = root[v] = root[root[v]];
    return v;
  };
  std::set<std::pair<int, int>> pairs;
  // Every edge that joins two components lowers the count by one, so a connected graph ends at 1.
  // The single vertex with no edges starts there.
  int components = n;
  for (auto [a, b] : edges) {
    // Has to come before find, which uses the vertices as indices into root.
    ASSERT_TRUE(a >= 1 && a <= n && b >= 1 && b <= n) << args << ": edge " << a << " " << b;
    EXPECT_NE(a, b) << args << ": loop at " << a;
    // The smaller vertex goes first, so 1 2 and 2 1 count as the same pair.
    EXPECT_TRUE(pairs.insert({std::min(a, b), std::max(a, b)}).second) << args << ": repeated edge " << a << " " << b;
    if (find(a) != find(b)) {
      root[find(a)] = find(b);
      components--;
    }
  }
  EXPECT_EQ(components, 1) << args;
  // m distinct pairs: at m = n(n - 1)/2 that is the complete graph.
  EXPECT_EQ(pairs.size(), size_t(m)) << args;
}

TEST(GeneratorsConnectedGraph, PrintsSimpleConnectedGraphs) {
  // Includes both ends of the range of m: trees such as 7 6 and 1000 999, and complete graphs such
  // as 7 21, 50 1225 and 200 19900, where m = n(n - 1)/2.
  for (const char* args : {"1 0", "1 0 x", "2 1", "3 2", "3 3", "7 6", "7 13 a", "7 21", "7 21 x", "30 100 seed",
                           "50 1225", "200 199 z", "200 19900", "1000 3000", "1000 999 q", "100000 150000"})
    expectConnectedGraph(args);
  std::mt19937 rng(20240611);
  for (int k = 0; k < 30; k++) {
    int n = std::uniform_int_distribution<int>(2, 60)(rng);
    // From a tree to the complete graph. For n = 2 both bounds are 1, so the range is never empty.
    int m = std::uniform_int_distribution<int>(n - 1, n * (n - 1) / 2)(rng);
    expectConnectedGraph(std::to_string(n) + " " + std::to_string(m) + " r" + std::to_string(k));
  }
}

TEST(GeneratorsConnectedGraph, TwoVerticesGiveEitherOrientation) {
  std::set<std::string> outputs;
  // Both orientations must turn up within these 16 seeds, and nothing else may. The seeds are
  // fixed, so the outcome does not vary between runs.
  for (int seed = 0; seed < 16; seed++) outputs.insert(generated("testgen-connected-graph", "2 1 " + std::to_string(seed)));
  EXPECT_EQ(outputs, (std::set<std::string>{"2 1\n1 2\n", "2 1\n2 1\n"}));
}

TEST(GeneratorsConnectedGraph, CommandLineFixesTheGraph) {
  EXPECT_EQ(generated("testgen-connected-graph", "40 100 x"), generated("testgen-connected-graph", "40 100 x"));
  std::set<std::string> graphs;
  for (const char* args : {"40 100", "40 100 1", "40 100 2", "40 100 x y"})
    graphs.insert(generated("testgen-connected-graph", args));
  EXPECT_EQ(graphs.size(), 4u);
}

// The left vertex is (-n, 0), and a and b are half the width and half the height. The order is
// left, top, right, bottom: n = 10, a = 9, b = 6 gives (-10, 0), (-1, 6), (8, 0), (-1, -6).
std::string rhombus(int n, int a, int b) {
  std::ostringstream out;
  out << "4\n" << -n << " 0\n" << -n + a << " " << b << "\n" << -n + 2 * a << " 0\n" << -n + a << " " << -b << "\n";
  return out.str();
}

TEST(GeneratorsQuadPair, PrintsTheWorkedExamples) {
  EXPECT_EQ(generated("testgen-quad-pair", "1"), "4\n-1 0\n0 0\n1 0\n0 0\n4\n-1 0\n0 1\n1 0\n0 -1\n");
  // The pairs behind this output are (10, 4) and (9, 6), with the neighbouring sums 116 and 117.
  // For 100 they are (100, 81) and (91, 91), with 16561 and 16562.
  EXPECT_EQ(generated("testgen-quad-pair", "10"), "4\n-10 0\n0 4\n10 0\n0 -4\n4\n-10 0\n-1 6\n8 0\n-1 -6\n");
  EXPECT_EQ(generated("testgen-quad-pair", "100"),
            "4\n-100 0\n0 81\n100 0\n0 -81\n4\n-100 0\n-9 91\n82 0\n-9 -91\n");
}

// A perfect square k² keeps (k, 0), so its rhombus lies flat on the x-axis.
TEST(GeneratorsQuadPair, PerfectSquareFirstSumLiesFlat) {
  for (int n : {2, 3, 5}) {
    std::istringstream in(generated("testgen-quad-pair", std::to_string(n)));
    int count = 0;
    in >> count;
    EXPECT_EQ(count, 4);
    for (int k = 0; k < 4; k++) {
      // y starts at 1 so that reading from a stream that has already failed, which leaves y alone,
      // is not taken for a zero.
      int x = 0, y = 1;
      in >> x >> y;
      EXPECT_EQ(y, 0) << "n = " << n << ", vertex " << k;
    }
  }
}

TEST(GeneratorsQuadPair, FurtherArgumentsChangeNothing) {
  for (const char* n : {"1", "7", "50"}) {
    std::string plain = generated("testgen-quad-pair", n);
    EXPECT_EQ(generated("testgen-quad-pair", std::string(n) + " x"), plain) << n;
    EXPECT_EQ(generated("testgen-quad-pair", std::string(n) + " 1 2 3"), plain) << n;
  }
}

// The quadrilaterals computed as directly as they are defined: every sum in
// an ordered map that keeps the pair written last, the neighbouring sums with
// the smallest gap of 80-bit square roots, the first one among equal gaps.
std::string quadPairByMap(int n) {
  // The gap chosen depends on comparing values that may lie very close together. A type with fewer
  // digits could make two of them equal or swap their order, and so select another pair.
  static_assert(std::numeric_limits<long double>::digits == 64, "the gaps need the x86 80-bit extended long double");
  std::map<int, std::pair<int, int>> sums;
  // i rises in the outer loop, so the pair with the largest i is written last and stays. For n = 5
  // the sum 25 is written as (0, 5), (3, 4), (4, 3) and finally (5, 0).
  for (int i = 0; i <= n; i++)
    for (int j = 0; j <= n; j++) sums[i * i + j * j] = {i, j};
  std::vector<int> keys;
  // The map iterates in rising order, so adjacent entries of keys are neighbouring sums.
  for (const auto& entry : sums) keys.push_back(entry.first);
  int best = -1;
  // Larger than any gap here, so the first gap replaces it. n must be at least 1: with n = 0 there
  // is a single key, best stays -1 and the lookups below would leave the vector.
  long double smallest = 1000000007;
  for (int t = 0; t + 1 < int(keys.size()); t++) {
    long double d = std::sqrt((long double)keys[t + 1]) - std::sqrt((long double)keys[t]);
    // The strict comparison keeps the earlier of two equal gaps.
    if (smallest > d) {
      smallest = d;
      best = t;
    }
  }
  auto [a, b] = sums[keys[best]];
  auto [c, d] = sums[keys[best + 1]];
  return rhombus(n, a, b) + rhombus(n, c, d);
}

TEST(GeneratorsQuadPair, MatchesTheMapComputationUpTo300) {
  for (int n = 1; n <= 300; n++) {
    std::string expected = quadPairByMap(n);
    std::string printed = generated("testgen-quad-pair", std::to_string(n));
    ASSERT_EQ(package::visible(printed), package::visible(expected)) << "n = " << n;
  }
}

// At the top of the range there is no map to compare with: the test must be
// two rhombi of the described shape whose sums keep the pair with the largest
// i, and the chosen neighbours are one apart.
TEST(GeneratorsQuadPair, ServesTheLargestSize) {
  // The largest n whose greatest sum fits an int: 2n² is 2147352578.
  const int n = 32767;
  std::istringstream in(generated("testgen-quad-pair", std::to_string(n)));
  long long sum[2];
  for (long long& s : sum) {
    int count = 0, x[4], y[4];
    in >> count;
    ASSERT_EQ(count, 4);
    for (int k = 0; k < 4; k++) in >> x[k] >> y[k];
    ASSERT_TRUE(in);
    // The second vertex is (-n + a, b), so adding n to its x gives the pair back. The other three
    // vertices are then checked by rebuilding the whole rhombus from it.
    int a = x[1] + n, b = y[1];
    EXPECT_EQ(rhombus(n, a, b), "4\n" + std::to_string(x[0]) + " " + std::to_string(y[0]) + "\n" +
                                    std::to_string(x[1]) + " " + std::to_string(y[1]) + "\n" +
                                    std::to_string(x[2]) + " " + std::to_string(y[2]) + "\n" +
                                    std::to_string(x[3]) + " " + std::to_string(y[3]) + "\n");
    // The pair with the largest i has i >= j, because exchanging the two numbers leaves the sum
    // unchanged.
    ASSERT_TRUE(0 <= b && b <= a && a <= n) << a << " " << b;
    s = 1LL * a * a + 1LL * b * b;
    // A larger i with the same sum would have been written later and replaced this pair, so no i
    // above a may leave a perfect square.
    for (long long i = a + 1; i <= n && i * i <= s; i++) {
      // Rounding gives the nearest whole number, and the comparison below is in exact integers, so
      // a small error in the square root cannot affect the result.
      long long j = std::llround(std::sqrt(double(s - i * i)));
      EXPECT_NE(j * j, s - i * i) << s << " has the pair (" << i << ", " << j << ")";
    }
  }
  // Sums are whole numbers, so distinct neighbours cannot be closer than this.
  EXPECT_EQ(sum[1] - sum[0], 1);
}

TEST(GeneratorsEndToEnd, GraphsFeedTheHubPartitionSolution) {
  package::Scratch scratch;
  for (const char* args : {"1 0", "2 1", "3 2", "4 6", "10 9", "10 45 x", "100 500", "1000 999 abc", "1000 5000",
                           "100000 99999", "100000 200000 1"}) {
    std::string test = generated("testgen-connected-graph", args);
    RunResult answer = package::runProgram("hub-partition-deepest-first", test);
    ASSERT_TRUE(answer.exitedCleanly()) << args << ": exit code " << answer.exitCode << ", signal " << answer.signal
                                        << ", stderr: " << answer.err;
    // No separate reference answer is computed; the solution's own output fills both arguments
    // after the test.
    RunResult verdict = package::runChecker("hub-partition-checker", scratch, test, answer.out, answer.out);
    EXPECT_EQ(verdict.exitCode, 0) << args << ": " << verdict.err;
  }
}

// Distinct words after exchanging the letters of one pair of positions.
long long swapOutcomes(std::string word) {
  // Each exchange is undone before the next, so every outcome is one swap away from the original
  // word. Swapping equal letters gives the word itself, which the set counts once: "aba" yields
  // "baa", "aba" and "aab", so 3. A word of fewer than two letters has no pair and gives 0.
  std::set<std::string> outcomes;
  for (size_t i = 0; i < word.size(); i++)
    for (size_t j = i + 1; j < word.size(); j++) {
      std::swap(word[i], word[j]);
      outcomes.insert(word);
      std::swap(word[i], word[j]);
    }
  return static_cast<long long>(outcomes.size());
}

TEST(GeneratorsEndToEnd, WordsFeedTheSwapOutcomeCount) {
  // Up to 26 letters are all different, so each pair gives a new word: 325 for n = 26. At 27 the
  // first and last letters are equal, and 350 of the 351 pairs change the word, which with the
  // unchanged word makes 351.
  for (int n : {0, 1, 2, 3, 10, 25, 26, 27, 40, 52, 53, 80})
    for (std::string seed : {"", " 7"}) {
      std::string test = generated("testgen-alphabet-cycle", std::to_string(n) + seed);
      // The newline is not part of the word and must not take part in the exchanges; the solution
      // still gets the test with it.
      std::string word = test.substr(0, test.size() - 1);
      EXPECT_TRUE(package::answers("swap-outcomes-by-letter", test, std::to_string(swapOutcomes(word)) + "\n"));
    }
}

}  // namespace
