// The package tool: `run` judges the whole package (the default), `stress`
// hunts for a test on which a solution and the reference disagree,
// `statements` renders the problems' statements, `export` writes the package
// in the problem package format of judging systems, `mutants` weighs how well
// the tests catch small changes of the reference solutions.
#include "commands/command.h"
#include "engine/engine.h"
#include "files/files.h"
#include "stack-size.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <pthread.h>
#include <sstream>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string workDir;

// Ctrl-C or a kill: take the running programs and the scratch files along.
// What the other threads say from then on is what the kill does to their
// runs, not what the runs did: it goes nowhere.
void watchSignals(sigset_t signals) {
  std::thread([signals] {
    int received = 0;
    sigwait(&signals, &received);
    std::cerr << "\ninterrupted" << std::endl;
    int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    judge::killAll();
    std::error_code ignored;
    fs::remove_all(workDir, ignored);
    std::_Exit(128 + received);
  }).detach();
}

std::string makeWorkDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/package-judge-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder in " + pattern);
  return pattern;
}

// Results of earlier runs count only for the same judge, supervisor and sandbox.
std::string cacheContext() {
  return "package judge cache 1\n" + judge::programDigest("/proc/self/exe") + "\n" + judge::sandboxFingerprint();
}

// Without a subcommand the tool runs the package: `judge -p x` is `judge run -p x`.
std::vector<std::string> arguments(CLI::App& app, int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool named = std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
    return arg == "-h" || arg == "--help" ||
           !app.get_subcommands([&](CLI::App* command) { return command->check_name(arg); }).empty();
  });
  if (!named) args.insert(args.begin(), "run");
  std::reverse(args.begin(), args.end());  // CLI11 takes them last first
  return args;
}

// Every subcommand's name and every option's long name, for a word that
// is none of them.
std::vector<std::string> knownWords(CLI::App& app) {
  std::vector<std::string> words;
  std::vector<CLI::App*> apps = app.get_subcommands([](CLI::App*) { return true; });
  apps.push_back(&app);
  for (CLI::App* command : apps) {
    if (command != &app) words.push_back(command->get_name());
    for (const CLI::Option* option : command->get_options()) {
      for (const std::string& name : option->get_lnames()) words.push_back("--" + name);
    }
  }
  return words;
}

// CLI11's message for words it did not expect, with the nearest known word
// to each that is a few letters off: "... rnu (did you mean run?)".
std::string withSuggestion(CLI::App& app, const CLI::ParseError& error) {
  std::string message = error.what();
  auto* extras = dynamic_cast<const CLI::ExtrasError*>(&error);
  size_t colon = message.rfind(": ");
  if (extras == nullptr || colon == std::string::npos) return message;
  std::vector<std::string> known = knownWords(app);
  std::istringstream unexpected(message.substr(colon + 2));
  for (std::string word; unexpected >> word;) {
    std::string nearest = judge::nearestName(word, known);
    if (!nearest.empty()) return message + " (did you mean " + nearest + "?)";
  }
  return message;
}

}  // namespace

int main(int argc, char** argv) {
  judge::Tool tool;
  tool.manifest = PACKAGE_MANIFEST;
  CLI::App app{"The contest package's tool. Without a subcommand it runs `run`.", "judge"};
  app.add_option("--manifest", tool.manifest, "The build's package manifest")->capture_default_str();
  app.footer(judge::exitCodes);
  bool noSandbox = false, noCache = false;
  app.add_flag("--no-sandbox", noSandbox,
               "Run the package's programs as your own processes, not in the sandbox (where it cannot start)");
  app.add_flag("--no-cache", noCache,
               "Run everything again: take no result from the cache of earlier runs (kept in the build folder)");
  app.parse_complete_callback([&] {
    judge::configureSandbox(!noSandbox);
    if (!noCache) tool.cache = judge::Cache(fs::path(tool.manifest).parent_path() / "judge-cache", cacheContext());
  });
  app.require_subcommand(1);
  // Every subcommand, in the order --help lists them.
  for (auto add : {judge::addRunCommand, judge::addStressCommand, judge::addStatementsCommand,
                   judge::addExportCommand, judge::addMutantsCommand}) {
    add(app, tool);
  }

  sigset_t signals;
  sigemptyset(&signals);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, s);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // Programs start with the stack limit their main needs, so that none has
  // to start again to get it.
  raiseSoftStackLimit();

  try {
    workDir = tool.workDir = makeWorkDir();
    watchSignals(signals);
    auto args = arguments(app, argc, argv);
    app.parse(args);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) {  // --help
      fs::remove_all(workDir);
      return app.exit(error);
    }
    std::cerr << "judge: " << withSuggestion(app, error) << "\n";
    tool.exitCode = 2;
  } catch (const judge::SandboxUnavailable& error) {
    std::cerr << "judge: the sandbox cannot start here: " << error.what()
              << "; --no-sandbox runs the programs without it\n";
    tool.exitCode = 2;
  } catch (const judge::UsageError& error) {
    std::cerr << "judge: " << error.what() << "\n";
    tool.exitCode = 2;
  } catch (const std::exception& error) {
    // On a terminal the progress line is still open.
    std::cerr << (isatty(STDERR_FILENO) ? "\n" : "") << "judge: " << error.what() << "\n";
    tool.exitCode = tool.exitCode == 0 ? 1 : tool.exitCode;
  }
  std::error_code ignored;
  fs::remove_all(workDir, ignored);
  return tool.exitCode;
}
