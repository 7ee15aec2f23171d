// Output folders. The tool marks every folder it makes with a stamp file,
// and clears or replaces only folders that carry it: it never destroys what
// it did not make. A folder's contents are made beside it and then put in
// its place, so that an interrupted run leaves nothing that looks finished.
// (Each command checks its folders before it writes anything: commands/command.h.)
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace judge {

struct Stamp {
  const char* name;  // the stamp file's name
  const char* text;  // what it says to a person who finds it
};

// Tests and answers, statements, stress findings.
extern const Stamp toolStamp;
// An export for judging systems (only an export replaces an export).
extern const Stamp exportStamp;

// Whether the folder carries the stamp.
bool stamped(const std::filesystem::path& folder, const Stamp& stamp);

// Makes the folder (and its parents) and stamps it.
void makeOutputFolder(const std::filesystem::path& folder, const Stamp& stamp);

// Removes a stamped folder; an absent one is fine, an unstamped one an error.
void removeOutputFolder(const std::filesystem::path& folder, const Stamp& stamp);

// Puts the finished, stamped `staging` folder in the place of `folder`,
// which must be absent or stamped.
void replaceOutputFolder(const std::filesystem::path& staging, const std::filesystem::path& folder,
                         const Stamp& stamp);

// Holds an output folder for one run of the tool as long as it lives, so
// that two runs never clear or replace what the other writes: a second run
// on the same folder waits for the first, after `waiting` has said so. The
// lock is a file in `locks` named by the folder's absolute path, never a
// file in the user's own folders; the kernel lets go of it however the run
// ends, kill -9 included.
class FolderLock {
 public:
  FolderLock(const std::filesystem::path& locks, const std::filesystem::path& folder,
             const std::function<void()>& waiting);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace judge
