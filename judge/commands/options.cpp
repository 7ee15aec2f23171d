// The options several subcommands share, the package as a command opens
// it, and the check of an output folder before anything is written.
#include "commands/command.h"

#include <cerrno>
#include <iostream>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace judge {

namespace fs = std::filesystem;

// Fallthrough lets an option the subcommand does not know go up to the parent app, so a global
// option may also stand after the subcommand's name.
CommandOptions::CommandOptions(CLI::App& app, const std::string& name, const std::string& description)
    : command_(app.add_subcommand(name, description)) {
  command_->fallthrough();
}

// The default is written into the caller's variable before the option is bound to it, so the
// captured default shown in the help is this machine's own number.
void CommandOptions::jobs(int& jobs, const std::string& what) {
  unsigned hardware = std::thread::hardware_concurrency();
  // The standard lets hardware_concurrency return 0 when the count cannot be told; one job then
  // keeps the default within the rule below.
  jobs = hardware == 0 ? 1 : static_cast<int>(hardware);
  command_->add_option("-j,--jobs", jobs, what)->capture_default_str();
  // The rule holds a reference to the caller's int and reads it only after parsing, so that
  // variable must outlive this call.
  rules_.push_back([&jobs] { requireAtLeast(jobs, 1, "--jobs"); });
}

void CommandOptions::out(std::string& out, const std::string& what) {
  command_->add_option("-o,--out", out, what)->capture_default_str();
}

void CommandOptions::json(std::string& json, const std::string& what) { command_->add_option("--json", json, what); }

void CommandOptions::problems(std::vector<std::string>& problems, const std::string& what) {
  command_->add_option("-p,--problem", problems, what)->delimiter(',');
}

void CommandOptions::solutions(std::vector<std::string>& solutions, const std::string& what) {
  command_->add_option("-s,--solution", solutions, what)->delimiter(',');
}

// Call this last: the rules are copied here, and one added afterwards would not be checked. The
// copy also lets the callback work once this CommandOptions object is gone.
void CommandOptions::run(std::function<void()> work) {
  command_->callback([rules = rules_, work = std::move(work)] {
    for (const auto& rule : rules) rule();
    work();
  });
}

// The selection runs inside the try, so a runtime_error from it, such as one for an unknown name,
// reaches the user as a UsageError just like a package that fails to load.
Package openPackage(const Tool& tool, const std::function<void(Package&)>& select) {
  try {
    Package package = loadPackage(tool.manifest);
    if (select) select(package);
    return package;
  } catch (const std::runtime_error& error) {
    throw UsageError(error.what());
  }
}

namespace {

// The folder itself when it exists, else the nearest folder above it that does.
fs::path nearestExisting(fs::path path) {
  // The path is made absolute first so that the climb can reach the root: with only /w present,
  // out/stress seen from /w gives /w/out/stress, then /w/out, then /w.
  path = fs::absolute(path).lexically_normal();
  while (!fs::exists(path) && path.has_parent_path() && path != path.parent_path()) path = path.parent_path();
  return path;
}

}  // namespace

void checkOutputFolder(const fs::path& folder, const std::string& option, const Stamp& stamp) {
  std::string named = option + " " + folder.string();
  fs::path existing = nearestExisting(folder);
  if (!fs::is_directory(existing)) {
    // When the climb did not move, the folder asked for is itself a file; otherwise a file stands
    // somewhere above it, and the second message names that one.
    if (existing == fs::absolute(folder).lexically_normal()) throw UsageError(named + " is a file, not a folder");
    throw UsageError(named + " cannot be made: " + existing.string() + " is a file");
  }
  // Making an entry in a folder takes both write and search permission on it. For a folder still
  // to be made, its nearest existing ancestor is what counts.
  if (access(existing.c_str(), W_OK | X_OK) != 0) {
    throw UsageError(named + " cannot be written: " + existing.string() + ": " + std::strerror(errno));
  }
  // A missing or empty folder passes without a stamp; one with contents passes only if it carries
  // this stamp, which keeps a mistyped --out from mixing with a user's own files.
  if (fs::exists(folder) && !fs::is_empty(folder) && !stamped(folder, stamp)) {
    throw UsageError(named + " holds files the package tool did not write (it has no " + stamp.name +
                     "); give a new or an empty folder");
  }
}

// The folder is held for as long as the caller keeps the returned pointer. The lock files go
// beside the manifest, not into the output folder.
std::unique_ptr<FolderLock> holdOutputFolder(const Tool& tool, const fs::path& folder) {
  return std::make_unique<FolderLock>(fs::path(tool.manifest).parent_path() / "judge-locks", folder, [&] {
    std::cerr << "judge: waiting for another run of the tool that writes "
              << fs::absolute(folder).lexically_normal().string() << " to finish" << std::endl;
  });
}

}  // namespace judge
