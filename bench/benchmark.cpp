// The package's benchmark. For every problem of the build's package.json it
// builds the problem's large input (bench/inputs/<problem>.cpp), has the
// problem's validator look at it once, then measures the parse-only baseline
// (bench/baselines/<problem>.cpp) and every solution of the problem on it,
// and every generator at its largest useful command line. The figures go to
// a Markdown file, BENCHMARKS.md at the top of the source tree by default.
//
// Each run goes through bench-measure, which starts the program, stops it at
// the time or memory cap, and reports wall time, CPU time and peak memory.
// Last, what the sandbox costs: one short run through the package tool's
// launcher with and without it, and the package run with and without it.
#include "package/manifest.h"
#include "engine/engine.h"
#include "stack-size.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iterator>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The generators' largest useful command lines: the biggest graph and word
// the tests use, and the largest size bound the quadrilateral generator
// accepts (every sum of two squares must fit 32 bits); for the package's own
// generators, the largest test of each kind at the validators' bounds.
const std::map<std::string, std::vector<std::string>> generatorArguments = {
    {"testgen-alphabet-cycle", {"10000000"}},
    {"testgen-connected-graph", {"200000", "400000"}},
    {"testgen-quad-pair", {"32767"}},
    {"gen-recipe-cost", {"names=5000", "wanted=1000", "depth=4", "fanout=14", "share=100", "len=10", "priced=30"}},
    {"gen-row-orientation", {"mode=planted", "n=1003", "m=99"}},
    {"gen-convex-witness", {"mode=convex", "n=100010"}},
    {"gen-grid-downscaling", {"mode=blowup", "n=2000", "m=2000", "h=1", "w=1"}},
    {"gen-swap-outcomes", {"mode=letters", "n=1000000", "letters=1"}},
    {"gen-perimeter-compare", {"mode=equal", "n=1000000", "len=1000", "exact=1"}},
    {"gen-hub-partition", {"mode=path", "n=200000"}},
    {"gen-grouped-cost", {"mode=bits"}},
    {"gen-detour-polyline", {"mode=bits"}},
    {"gen-tower-game", {"mode=bits"}},
};

// Targets of reference and accepted solutions on these inputs.
const double TARGET_SECONDS = 1;
const double TARGET_MIB = 256;
const double TARGET_RATIO = 3;

struct Options {
  std::string manifest = PACKAGE_MANIFEST;
  std::string programs;  // folder of the benchmark's own programs
  std::string work;      // inputs and outputs go below it
  std::string out = PACKAGE_SOURCE_DIR "/BENCHMARKS.md";
  std::vector<std::string> problems;  // only these, when given
  int runs = 5;
  double longRun = 2;  // a first run longer than this is not repeated
  double timeout = 20;
  long memoryMiB = 2048;
  bool generators = true;
  bool packageRuns = true;
  std::string note;
};

// The sandbox's cost is measured on a short run of this problem's reference.
const char* const SHORT_RUN_PROBLEM = "tower-game";
const char* const SHORT_RUN_INPUT = "7\n";
const int SHORT_RUNS = 200;

Options options;

using judge::Package;
using judge::Problem;
using judge::Solution;
using judge::SolutionClass;

// Runs a command to its end, standard streams from and to the given files
// ("" for /dev/null), and returns its exit code (128 + signal for a signal).
int run(const std::vector<std::string>& command, const std::string& input, const std::string& output,
        const std::string& errors = "") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  auto path = [](const std::string& file) { return file.empty() ? "/dev/null" : file.c_str(); };
  posix_spawn_file_actions_addopen(&actions, 0, path(input), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, path(output), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, path(errors), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(failed));
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid: " + std::string(std::strerror(errno)));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// One measured run, as bench-measure reports it.
struct Run {
  double wall = 0, cpu = 0;
  long peakKiB = 0;
  std::string end;  // "exit 0", "exit 3", "signal 6", "timeout" or "memory"
};

// The figures of one program: median wall and CPU time over its runs, the
// largest peak memory, and the end of the first run that did not exit 0.
struct Figure {
  std::vector<Run> runs;
  double wall = 0, cpu = 0;
  long peakKiB = 0;
  std::string failure;

  bool ok() const { return failure.empty(); }
};

Run measureOnce(const std::vector<std::string>& command, const std::string& input, const std::string& output) {
  std::vector<std::string> line = {options.programs + "/bench-measure", std::to_string(options.timeout),
                                   std::to_string(options.memoryMiB), input.empty() ? "/dev/null" : input, output};
  line.insert(line.end(), command.begin(), command.end());
  std::string report = options.work + "/measure.txt";
  if (run(line, "", report) != 0) throw std::runtime_error("bench-measure failed on " + command[0]);
  std::istringstream words(readFile(report));
  Run result;
  std::string end, code;
  words >> result.wall >> result.cpu >> result.peakKiB >> end;
  if (end == "exit" || end == "signal") words >> code;
  result.end = code.empty() ? end : end + " " + code;
  return result;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Runs a program `options.runs` times, or once when the first run fails or
// takes longer than `options.longRun`.
Figure measure(const std::vector<std::string>& command, const std::string& input, const std::string& output) {
  Figure figure;
  for (int i = 0; i < options.runs; i++) {
    Run result = measureOnce(command, input, output);
    figure.runs.push_back(result);
    if (result.end != "exit 0") {
      figure.failure = result.end;
      break;
    }
    if (result.wall > options.longRun) break;
  }
  std::vector<double> walls, cpus;
  for (const Run& r : figure.runs) {
    walls.push_back(r.wall);
    cpus.push_back(r.cpu);
    figure.peakKiB = std::max(figure.peakKiB, r.peakKiB);
  }
  figure.wall = median(walls);
  figure.cpu = median(cpus);
  return figure;
}

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Seconds with three significant digits, as ms below one second.
std::string seconds(double s) {
  if (s < 0.01) return format("%.2f ms", s * 1000);
  if (s < 0.1) return format("%.1f ms", s * 1000);
  if (s < 1) return format("%.0f ms", s * 1000);
  if (s < 10) return format("%.2f s", s);
  return format("%.1f s", s);
}

std::string mebibytes(double kib) { return format(kib < 10240 ? "%.1f MiB" : "%.0f MiB", kib / 1024); }

std::string bytes(double n) {
  if (n < 1024) return format("%.0f B", n);
  if (n < 1024 * 1024) return format("%.1f KiB", n / 1024);
  return format("%.1f MiB", n / 1024 / 1024);
}

std::string wallText(const Figure& f) {
  if (f.failure == "timeout") return "> " + seconds(options.timeout);
  if (f.failure == "memory") return "over memory";
  if (!f.ok()) return f.failure;
  return seconds(f.wall);
}

std::string cpuText(const Figure& f) { return f.ok() ? seconds(f.cpu) : "—"; }

std::string peakText(const Figure& f) {
  if (f.failure == "memory") return "> " + mebibytes(static_cast<double>(options.memoryMiB) * 1024);
  return mebibytes(static_cast<double>(f.peakKiB));
}

std::string runsText(const Figure& f) { return std::to_string(f.runs.size()); }

std::vector<std::string> tokens(const std::string& path) {
  std::istringstream text(readFile(path));
  std::vector<std::string> words;
  for (std::string word; text >> word;) words.push_back(word);
  return words;
}

// ---- Machine facts for the header.

std::string cpuModel() {
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);) {
    if (line.rfind("model name", 0) == 0) {
      std::string model = line.substr(line.find(':') + 1);
      model.erase(0, model.find_first_not_of(' '));
      return model;
    }
  }
  return "unknown CPU";
}

double memoryGiB() {
  std::ifstream info("/proc/meminfo");
  std::string key;
  double kib = 0;
  while (info >> key >> kib) {
    if (key == "MemTotal:") return kib / 1024 / 1024;
    info.ignore(1 << 10, '\n');
  }
  return 0;
}

// How many cores other programs kept busy over two seconds, from the
// kernel's tallies of time per CPU state. Unlike the load average, which
// trails the last minutes, this is the state the measurement starts in.
double busyCores() {
  auto sample = [] {
    std::ifstream stat("/proc/stat");
    std::string cpu;
    stat >> cpu;
    double total = 0, idle = 0, value;
    for (int field = 0; field < 8 && stat >> value; field++) {
      total += value;
      if (field == 3 || field == 4) idle += value;  // idle and waiting for I/O
    }
    return std::make_pair(total, idle);
  };
  auto [total0, idle0] = sample();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  auto [total1, idle1] = sample();
  if (total1 <= total0) return 0;
  return (1 - (idle1 - idle0) / (total1 - total0)) * std::thread::hardware_concurrency();
}

double loadAverage() {
  std::ifstream load("/proc/loadavg");
  double one = 0;
  load >> one;
  return one;
}

std::string utcNow() {
  std::time_t t = std::time(nullptr);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&t));
  return text;
}

// ---- The report.

struct Row {
  std::string problem, program, kind, wall, cpu, peak, runs, ratio, answer, targets;
};

struct InputRow {
  std::string problem, description, size, validator;
};

struct GeneratorRow {
  std::string generator, command, wall, cpu, peak, output;
};

// A reference or accepted solution in our build against the same source
// built plainly: median CPU seconds of paired runs.
struct PlainRow {
  std::string problem, program;
  double ours = 0, plain = 0;
  std::string failure;
};

std::vector<Row> rows;
std::vector<InputRow> inputRows;
std::vector<GeneratorRow> generatorRows;
std::vector<PlainRow> plainRows;

void progress(const std::string& text) { std::cerr << text << std::endl; }

// What the answer of a solution is worth: the reference's tokens, or the
// problem's checker's verdict where the tokens differ.
std::string judgeAnswer(const Problem& problem, const std::string& input, const std::string& output,
                        const std::string& answer) {
  if (tokens(output) == tokens(answer)) return "same as reference";
  if (problem.checker.empty()) return "differs";
  std::string errors = options.work + "/checker.txt";
  int verdict = run({problem.checker, input, output, answer}, "", "", errors);
  if (verdict == 0) return "checker accepts";
  return "checker rejects: " + firstLine(readFile(errors));
}

std::string missedTargets(const Figure& f, const Figure& baseline) {
  if (!f.ok()) return "missed: " + wallText(f);
  std::vector<std::string> missed;
  if (f.wall > TARGET_SECONDS) missed.push_back("> 1 s");
  if (static_cast<double>(f.peakKiB) > TARGET_MIB * 1024) missed.push_back("> 256 MiB");
  if (baseline.ok() && f.wall > TARGET_RATIO * baseline.wall) missed.push_back("> 3 × parse");
  if (missed.empty()) return "met";
  std::string text = "missed: ";
  for (size_t i = 0; i < missed.size(); i++) text += (i > 0 ? ", " : "") + missed[i];
  return text;
}

// The same source built as a contestant builds it, without the package's
// stack layer, then run in pairs with ours, so that both meet the same
// moments of the machine.
const int PLAIN_PAIRS = 7;
const double PLAIN_LONGEST = 5;  // seconds; longer runs are not paired

void comparePlainBuild(const Problem& problem, const Solution& s, const std::string& ours, const std::string& input) {
  PlainRow row{problem.name, s.name};
  std::string plain = options.work + "/plain/" + s.name;
  fs::create_directories(options.work + "/plain");
  if (run({PACKAGE_CXX, "-O2", "-std=c++20", "-o", plain, s.source}, "", "", plain + ".err") != 0) {
    row.failure = "does not build plainly: " + firstLine(readFile(plain + ".err"));
    plainRows.push_back(row);
    return;
  }
  std::string output = options.work + "/outputs/plain.txt";
  std::vector<double> oursCpu, plainCpu;
  for (int i = 0; i < PLAIN_PAIRS && row.failure.empty(); i++) {
    // Alternate which of the pair goes first, so that neither always meets
    // a warm cache or the tail of the other's work.
    bool oursFirst = i % 2 == 0;
    Run first = measureOnce({oursFirst ? ours : plain}, input, output);
    Run second = measureOnce({oursFirst ? plain : ours}, input, output);
    Run& a = oursFirst ? first : second;
    Run& b = oursFirst ? second : first;
    if (a.end != "exit 0" || b.end != "exit 0") row.failure = "ours: " + a.end + ", plain: " + b.end;
    oursCpu.push_back(a.cpu);
    plainCpu.push_back(b.cpu);
  }
  row.ours = median(oursCpu);
  row.plain = median(plainCpu);
  progress(problem.name + ": " + s.name + " ours " + seconds(row.ours) + ", plain " + seconds(row.plain));
  plainRows.push_back(row);
}

void benchmarkProblem(const Problem& problem, const std::string& bin) {
  std::string builder = options.programs + "/bench-input-" + problem.name;
  std::string baselineProgram = options.programs + "/bench-parse-" + problem.name;
  if (!fs::exists(builder) || !fs::exists(baselineProgram)) {
    progress(problem.name + ": no input builder or baseline in bench/, not measured");
    inputRows.push_back({problem.name, "no input builder or baseline in bench/", "—", "—"});
    return;
  }

  std::string input = options.work + "/inputs/" + problem.name + ".txt";
  progress(problem.name + ": building the input");
  if (run({builder}, "", input) != 0) throw std::runtime_error(builder + " failed");
  std::string describeFile = options.work + "/describe.txt";
  run({builder, "--describe"}, "", describeFile);
  InputRow inputRow{problem.name, firstLine(readFile(describeFile)), bytes(static_cast<double>(fs::file_size(input))),
                    "none"};
  if (!problem.validator.empty()) {
    std::string errors = options.work + "/validator.txt";
    int verdict = run({problem.validator}, input, "", errors);
    inputRow.validator = verdict == 0 ? "accepts" : "refuses: " + firstLine(readFile(errors));
  }
  inputRows.push_back(inputRow);

  std::string outputs = options.work + "/outputs/";
  Figure baseline = measure({baselineProgram}, input, outputs + "bench-parse-" + problem.name + ".txt");
  progress(problem.name + ": parse only " + wallText(baseline));
  rows.push_back({problem.name, "parse only", "baseline", wallText(baseline), cpuText(baseline), peakText(baseline),
                  runsText(baseline), baseline.ok() ? "1.0" : "—", "", ""});

  std::string answer = outputs + problem.reference().name + ".txt";
  // The reference first, so that its answer is there for the others.
  // The package's own wrong solutions are for judging the tests, not for measuring.
  std::vector<Solution> order;
  std::copy_if(problem.solutions.begin(), problem.solutions.end(), std::back_inserter(order),
               [](const Solution& s) { return s.kind != SolutionClass::wrong; });
  std::stable_partition(order.begin(), order.end(),
                        [](const Solution& s) { return s.kind == SolutionClass::reference; });
  std::map<std::string, Row> measured;
  bool referenceOk = false;
  for (const Solution& s : order) {
    std::string output = outputs + s.name + ".txt";
    Figure f = measure({bin + "/" + s.name}, input, output);
    progress(problem.name + ": " + s.name + " " + wallText(f));
    Row row{"", s.name, judge::className(s.kind), wallText(f), cpuText(f), peakText(f), runsText(f), "—", "—", ""};
    if (f.ok() && baseline.ok()) row.ratio = format("%.1f", f.wall / baseline.wall);
    if (s.kind == SolutionClass::reference) {
      referenceOk = f.ok();
      if (f.ok()) row.answer = "reference";
    } else if (f.ok()) {
      row.answer = referenceOk ? judgeAnswer(problem, input, output, answer) : "no reference answer";
    }
    if (s.kind != SolutionClass::alternative) row.targets = missedTargets(f, baseline);
    measured[s.name] = row;
    if (s.kind != SolutionClass::alternative && f.ok() && f.wall <= PLAIN_LONGEST) {
      comparePlainBuild(problem, s, bin + "/" + s.name, input);
    }
  }
  for (const Solution& s : problem.solutions)
    if (measured.count(s.name)) rows.push_back(measured[s.name]);
}

void benchmarkGenerators(const Package& package) {
  for (const std::string& generator : package.generators) {
    auto arguments = generatorArguments.find(generator);
    if (arguments == generatorArguments.end()) {
      generatorRows.push_back({generator, "no command line in bench/benchmark.cpp", "—", "—", "—", "—"});
      continue;
    }
    std::vector<std::string> command = {package.bin + "/" + generator};
    command.insert(command.end(), arguments->second.begin(), arguments->second.end());
    std::string output = options.work + "/outputs/" + generator + ".txt";
    Figure f = measure(command, "", output);
    std::string line = generator;
    for (const std::string& word : arguments->second) line += " " + word;
    progress("generator: " + line + " " + wallText(f));
    generatorRows.push_back({generator, "`" + line + "`", wallText(f), cpuText(f), peakText(f),
                             f.ok() ? bytes(static_cast<double>(fs::file_size(output))) : "—"});
  }
}

struct SandboxCost {
  std::string description;  // what confines the programs
  std::string program;
  double shortBare = 0, shortWithout = 0, shortWith = 0;  // median milliseconds of one short run
  double packageWithout = 0, packageWith = 0;             // seconds of the package run
  long packageRuns = 0;
};
std::optional<SandboxCost> sandboxCost;

// Median milliseconds of `once()`, SHORT_RUNS times.
double shortRunMs(const std::function<void()>& once) {
  std::vector<double> ms;
  for (int i = 0; i < SHORT_RUNS; i++) {
    auto start = std::chrono::steady_clock::now();
    once();
    ms.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000);
  }
  return median(ms);
}

// One run through the package tool's launcher.
void launchOnce(const judge::Launch& launch) {
  judge::Outcome outcome = judge::execute(launch);
  if (!outcome.exitedCleanly()) throw std::runtime_error(launch.command[0] + ": " + judge::describe(outcome));
}

// What one package run reports of itself (its JSON), and its whole wall time.
struct PackageRun {
  double seconds = 0;     // judging, its own figure
  double wall = 0;        // the tool's process from start to end
  double cpuSeconds = 0;  // of every program it ran
  long programs = 0, runs = 0, fromCache = 0;
};

PackageRun packageRun(const std::string& manifest, const std::vector<std::string>& extra) {
  std::string report = options.work + "/outputs/package-run.json";
  std::string out = options.work + "/outputs/package-run";
  fs::remove_all(out);  // the benchmark's own: each run starts from nothing
  std::vector<std::string> command = {PACKAGE_JUDGE, "--manifest", manifest, "--no-statements", "--out",
                                      out, "--json", report};
  command.insert(command.end(), extra.begin(), extra.end());
  auto start = std::chrono::steady_clock::now();
  int exitCode = run(command, "", options.work + "/outputs/package-run.txt");
  PackageRun result;
  result.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (exitCode != 0 && exitCode != 1) throw std::runtime_error("the package run ended with exit code " + std::to_string(exitCode));
  nlohmann::json json = nlohmann::json::parse(readFile(report));
  for (const auto& problem : json["problems"])
    for (const auto& solution : problem["solutions"]) result.runs += static_cast<long>(solution["runs"].size());
  result.seconds = json["seconds"].get<double>();
  result.cpuSeconds = json["cpu_seconds"].get<double>();
  result.programs = json["programs_run"].get<long>();
  result.fromCache = json["runs_from_cache"].get<long>();
  return result;
}

void benchmarkSandbox(const Package& package) {
  SandboxCost cost;
  const Problem& problem = package.problem(SHORT_RUN_PROBLEM);
  cost.program = problem.reference().name;
  std::string input = options.work + "/inputs/short-run.txt";
  std::ofstream(input) << SHORT_RUN_INPUT;
  judge::Launch launch{{package.bin + "/" + cost.program}, input, options.work + "/outputs/short-run.txt",
                       options.work + "/outputs/short-run.err", judge::Limits{}};
  cost.shortBare = shortRunMs([&] { run(launch.command, launch.input, launch.output, launch.errors); });
  judge::configureSandbox(false);
  cost.shortWithout = shortRunMs([&] { launchOnce(launch); });
  judge::configureSandbox(true);
  cost.shortWith = shortRunMs([&] { launchOnce(launch); });
  cost.description = judge::sandboxDescription();
  progress("sandbox: one short run " + format("%.2f", cost.shortBare) + " ms bare, " +
           format("%.2f", cost.shortWithout) + " ms through the launcher, " + format("%.2f", cost.shortWith) +
           " ms in the sandbox");
  // Everything runs, in both: the cache would serve the second run.
  PackageRun without = packageRun(options.manifest, {"--no-cache", "--no-sandbox"});
  PackageRun with = packageRun(options.manifest, {"--no-cache"});
  cost.packageWithout = without.seconds;
  cost.packageWith = with.seconds;
  cost.packageRuns = with.runs;
  progress("sandbox: the package run " + seconds(cost.packageWithout) + " without, " + seconds(cost.packageWith) +
           " in it");
  sandboxCost = cost;
}

struct CacheFigures {
  PackageRun cold, warm, changed;
  std::string changedSolution;
};
std::optional<CacheFigures> cacheFigures;

// The package run as a setter meets it: cold (an empty cache), warm (nothing
// changed), and after one solution changed. On a copy of the bin folder
// with its own manifest and cache, so that the build's stay as they are.
void benchmarkPackageRuns(const Package& package) {
  fs::path copy = options.work + "/package-copy";
  fs::remove_all(copy);
  fs::create_directories(copy);
  fs::copy(package.bin, copy / "bin");
  nlohmann::json manifest = nlohmann::json::parse(readFile(options.manifest));
  manifest["bin"] = (copy / "bin").string();
  std::ofstream(copy / "package.json") << manifest.dump();
  std::string copied = (copy / "package.json").string();

  CacheFigures figures;
  figures.cold = packageRun(copied, {});
  figures.warm = packageRun(copied, {});
  // An accepted solution of the first problem, changed in its bytes only:
  // it runs as before.
  const Problem& first = package.problems.front();
  auto accepted = std::find_if(first.solutions.begin(), first.solutions.end(),
                               [](const Solution& s) { return s.kind == SolutionClass::accepted; });
  figures.changedSolution = accepted == first.solutions.end() ? first.reference().name : accepted->name;
  std::ofstream(copy / "bin" / figures.changedSolution, std::ios::app) << '\0';
  figures.changed = packageRun(copied, {});
  progress("package run: cold " + seconds(figures.cold.seconds) + ", warm " + seconds(figures.warm.wall) +
           ", one solution changed " + seconds(figures.changed.wall));
  fs::remove_all(copy);
  cacheFigures = figures;
}

std::string cell(const std::string& text) {
  std::string escaped;
  for (char c : text) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
  return escaped;
}

void writeReport(const std::string& started, double busy, double loadBefore, double loadAfter, double minutes) {
  std::ostringstream md;
  md << "# Benchmarks\n\n";
  md << "Written by `bench/run` on " << started << " (took " << format("%.1f", minutes)
     << " min); not edited by hand.";
  if (busy >= 0.5) {
    md << " The machine was busy with other work: other programs kept " << format("%.1f", busy) << " of its "
       << std::thread::hardware_concurrency()
       << " cores busy just before the measurement began, so wall times are inflated and less steady.";
  }
  if (!options.note.empty()) md << " " << options.note;
  md << "\n\n";
  md << "Machine: " << cpuModel() << ", " << std::thread::hardware_concurrency() << " cores, "
     << format("%.1f", memoryGiB()) << " GiB memory; " << format("%.1f", busy)
     << " cores busy with other work just before the start; 1-minute load average " << format("%.2f", loadBefore)
     << " at the start, " << format("%.2f", loadAfter) << " at the end. Build: " << PACKAGE_BUILD << ".\n\n";
  md << "Every program reads its input from a file and writes to a file. *Wall* is the median wall time of "
     << options.runs << " runs (a single run when the first takes over " << seconds(options.longRun)
     << "), *CPU* the median user + system time, *peak* the largest resident memory of the runs. A run is "
        "stopped after "
     << seconds(options.timeout) << " (\"> " << seconds(options.timeout) << "\") or above " << options.memoryMiB
     << " MiB resident (\"over memory\"). *× parse* is the wall time over that of the problem's parse-only "
        "baseline, a program that reads the same input with the same stream settings as the reference and does "
        "nothing else. *Answer* compares the tokens with the reference's, or asks the problem's checker where "
        "they differ. Targets for reference and accepted solutions: within 1 s, 256 MiB and 3 × parse.\n\n";

  md << "## Inputs\n\n";
  md << "| problem | input | size | validator |\n|---|---|---|---|\n";
  for (const InputRow& r : inputRows)
    md << "| " << r.problem << " | " << cell(r.description) << " | " << r.size << " | " << cell(r.validator)
       << " |\n";

  md << "\n## Solutions\n\n";
  md << "| problem | program | class | wall | CPU | peak | runs | × parse | answer | targets |\n";
  md << "|---|---|---|--:|--:|--:|--:|--:|---|---|\n";
  for (const Row& r : rows) {
    md << "| " << r.problem << " | " << r.program << " | " << r.kind << " | " << r.wall << " | " << r.cpu << " | "
       << r.peak << " | " << r.runs << " | " << r.ratio << " | " << cell(r.answer) << " | " << r.targets << " |\n";
  }

  if (!generatorRows.empty()) {
    md << "\n## Generators\n\n";
    md << "| generator | command line | wall | CPU | peak | output |\n|---|---|--:|--:|--:|--:|\n";
    for (const GeneratorRow& r : generatorRows)
      md << "| " << r.generator << " | " << r.command << " | " << r.wall << " | " << r.cpu << " | " << r.peak
         << " | " << r.output << " |\n";
  }

  if (!plainRows.empty()) {
    md << "\n## Our build against a plain one\n\n";
    md << "Each reference and accepted solution that ends within " << seconds(PLAIN_LONGEST)
       << ", in our build and built plainly from the same source (`g++ -O2 -std=c++20`, without the stack layer of "
          "platform/), run in turn "
       << PLAIN_PAIRS << " times each on the input above; median CPU time. Target: within 1.05.\n\n";
    md << "| problem | program | ours | plain | ours / plain |\n|---|---|--:|--:|--:|\n";
    for (const PlainRow& r : plainRows) {
      md << "| " << r.problem << " | " << r.program << " | ";
      if (!r.failure.empty()) {
        md << cell(r.failure) << " | — | — |\n";
        continue;
      }
      md << seconds(r.ours) << " | " << seconds(r.plain) << " | " << format("%.3f", r.ours / r.plain) << " |\n";
    }
  }

  if (sandboxCost) {
    const SandboxCost& c = *sandboxCost;
    md << "\n## Sandbox\n\n";
    md << "Every program of the package runs in the sandbox: " << c.description
       << ". Its cost: one short run (median wall time of " << SHORT_RUNS
       << " runs, from the start of the launch to its outcome) started bare (posix_spawn and wait), through the "
          "package tool's launcher without the sandbox (`--no-sandbox`) and in it; and the package run (`judge "
       << "--no-statements --no-cache`, " << std::thread::hardware_concurrency()
       << " jobs, its own figure of seconds) without and in it.\n\n";
    md << "| measured | bare | without | in the sandbox | extra |\n|---|--:|--:|--:|--:|\n";
    md << "| one run of " << c.program << " on a one-line test | " << format("%.2f ms", c.shortBare) << " | "
       << format("%.2f ms", c.shortWithout) << " | " << format("%.2f ms", c.shortWith) << " | "
       << format("%+.2f ms", c.shortWith - c.shortWithout) << " |\n";
    md << "| the package run, " << c.packageRuns << " solution runs | — | " << seconds(c.packageWithout) << " | "
       << seconds(c.packageWith) << " | " << format("%+.1f %%", (c.packageWith / c.packageWithout - 1) * 100)
       << " |\n";
  }

  if (cacheFigures) {
    const CacheFigures& f = *cacheFigures;
    unsigned jobs = std::thread::hardware_concurrency();
    md << "\n## The package run\n\n";
    md << "`judge --no-statements` with " << jobs
       << " jobs on a copy of the bin folder with a cache of its own: cold (an empty cache), warm (nothing "
          "changed), and after one solution (" << f.changedSolution
       << ") changed. *Judging* is the tool's own figure, *wall* its process from start to end; *CPU* the "
          "user + system time of every program it ran (solutions, generators, validators, checkers); "
          "*efficiency* that CPU time over the judging time of all "
       << jobs << " jobs: how busy the programs kept the cores.\n\n";
    md << "| run | judging | wall | programs run | CPU | efficiency | runs from the cache |\n"
          "|---|--:|--:|--:|--:|--:|--:|\n";
    for (const auto& [name, r] : {std::pair{"cold", &f.cold}, {"warm", &f.warm}, {"one solution changed", &f.changed}}) {
      md << "| " << name << " | " << seconds(r->seconds) << " | " << seconds(r->wall) << " | " << r->programs << " | "
         << seconds(r->cpuSeconds) << " | "
         << (r->seconds > 0 && r->programs > 0 ? format("%.0f %%", 100 * r->cpuSeconds / (jobs * r->seconds)) : "—")
         << " | " << r->fromCache << " of " << r->runs << " |\n";
    }
  }

  std::ofstream file(options.out);
  file << md.str();
  if (!file) throw std::runtime_error("cannot write " + options.out);
}

std::string ownFolder() { return fs::canonical("/proc/self/exe").parent_path().string(); }

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Measures every solution of the package on a large input of its problem, beside a parse-only "
               "baseline, and every generator; writes the figures to a Markdown file."};
  app.add_option("--manifest", options.manifest, "the build's package.json")->capture_default_str();
  app.add_option("--out", options.out, "the Markdown file to write")->capture_default_str();
  app.add_option("--work", options.work, "folder for the inputs and outputs (default: beside this program)");
  app.add_option("--problem", options.problems, "measure only these problems (repeatable)");
  app.add_option("--runs", options.runs, "runs of each program")->capture_default_str()->check(CLI::PositiveNumber);
  app.add_option("--timeout", options.timeout, "wall-clock seconds after which a run is stopped")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--memory", options.memoryMiB, "resident MiB above which a run is stopped")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_flag("!--no-generators", options.generators, "leave the generators out");
  app.add_flag("!--no-package-runs", options.packageRuns,
               "leave out the package runs: the sandbox's cost, cold, warm and after a change (several minutes)");
  app.add_option("--note", options.note, "a sentence for the header of the file");
  CLI11_PARSE(app, argc, argv);

  // Every program measured starts with the stack limit the package tool
  // gives it: ours need not start again to get it, plain ones may recurse as deep.
  raiseSoftStackLimit();
  try {
    options.programs = ownFolder();
    if (options.work.empty()) options.work = options.programs;
    fs::create_directories(options.work + "/inputs");
    fs::create_directories(options.work + "/outputs");

    Package package = judge::loadPackage(options.manifest);
    for (const std::string& name : options.problems) {
      if (std::none_of(package.problems.begin(), package.problems.end(),
                       [&](const Problem& p) { return p.name == name; }))
        throw std::runtime_error("no problem named " + name);
    }

    double busy = busyCores();
    std::string started = utcNow();
    double loadBefore = loadAverage();
    auto start = std::chrono::steady_clock::now();
    for (const Problem& problem : package.problems) {
      if (!options.problems.empty() &&
          std::find(options.problems.begin(), options.problems.end(), problem.name) == options.problems.end())
        continue;
      benchmarkProblem(problem, package.bin);
    }
    if (options.generators) benchmarkGenerators(package);
    if (options.packageRuns) {
      benchmarkSandbox(package);
      benchmarkPackageRuns(package);
    }
    double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
    writeReport(started, busy, loadBefore, loadAverage(), minutes);
    progress("wrote " + options.out);
  } catch (const std::exception& error) {
    std::cerr << "benchmark: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
