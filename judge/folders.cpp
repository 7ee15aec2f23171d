/*
 * Guards the folders a command writes to, so that a person's own files are not cleared by mistake.
 * The check turns a bad choice of folder into a usage error and changes nothing on disk. The other
 * functions make, remove or swap folders, and rely on a stamp file inside to tell which ones may
 * be destroyed. Making a folder stamps it unconditionally, so the check has to come first.
 */
#include "folders.h"

#include "commands.h"
#include "verdict.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace judge {

namespace fs = std::filesystem;

const Stamp toolStamp{".package-judge", "Written by the contest package's tool, which may clear or replace this folder.\n"};
const Stamp exportStamp{".package-export", "An export of the contest package; `judge export` replaces this folder whole.\n"};

namespace {

bool stamped(const fs::path& folder, const Stamp& stamp) { return fs::is_regular_file(folder / stamp.name); }

// The folder itself when it exists, else the nearest folder above it that does.
fs::path nearestExisting(fs::path path) {
  // Made absolute first, so that the climb can pass the working folder: with "a/b" in /home/u and
  // no "a" there, it ends at /home/u.
  path = fs::absolute(path).lexically_normal();
  while (!fs::exists(path) && path.has_parent_path() && path != path.parent_path()) path = path.parent_path();
  return path;
}

}  // namespace

void checkOutputFolder(const fs::path& folder, const std::string& option, const Stamp& stamp) {
  std::string named = option + " " + folder.string();
  // The folder may not exist yet, so what can be tested is the place where it would be made.
  fs::path existing = nearestExisting(folder);
  if (!fs::is_directory(existing)) {
    // The same normal form as nearestExisting() returns, so equality means the path itself exists
    // and is no folder.
    if (existing == fs::absolute(folder).lexically_normal()) throw UsageError(named + " is a file, not a folder");
    throw UsageError(named + " cannot be made: " + existing.string() + " is a file");
  }
  // Adding an entry to a folder takes both write and search permission.
  if (access(existing.c_str(), W_OK | X_OK) != 0) {
    throw UsageError(named + " cannot be written: " + existing.string() + ": " + std::strerror(errno));
  }
  // An empty folder passes without a stamp, as there is nothing in it to lose.
  if (fs::exists(folder) && !fs::is_empty(folder) && !stamped(folder, stamp)) {
    throw UsageError(named + " holds files the package tool did not write (it has no " + stamp.name +
                     "); give a new or an empty folder");
  }
}

void makeOutputFolder(const fs::path& folder, const Stamp& stamp) {
  fs::create_directories(folder);
  if (!stamped(folder, stamp)) writeFile((folder / stamp.name).string(), stamp.text);
}

void removeOutputFolder(const fs::path& folder, const Stamp& stamp) {
  if (!fs::exists(folder)) return;
  // Thrown before anything is deleted.
  if (!stamped(folder, stamp)) throw std::runtime_error(folder.string() + " is not the package tool's; left as it is");
  fs::remove_all(folder);
}

// The old folder is moved aside first, so that the new one takes its place
// at once; then the old one goes.
void replaceOutputFolder(const fs::path& staging, const fs::path& folder, const Stamp& stamp) {
  fs::path old = staging;
  // A sibling of staging, so both renames stay within one parent folder when `folder` is there
  // too.
  old += "-old";
  if (fs::exists(folder)) {
    if (!stamped(folder, stamp)) throw std::runtime_error(folder.string() + " is not the package tool's; left as it is");
    fs::rename(folder, old);
  }
  // Until this rename succeeds the old contents still exist under the "-old" name; they are
  // deleted only after it.
  fs::rename(staging, folder);
  fs::remove_all(old);
}

}  // namespace judge
