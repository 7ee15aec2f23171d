// Output folders. The tool marks every folder it makes with a stamp file,
// and clears or replaces only folders that carry it: it never destroys what
// it did not make. A folder's contents are made beside it and then put in
// its place, so that an interrupted run leaves nothing that looks finished.
// (Each command checks its folders before it writes anything: commands/command.h.)
#pragma once

#include <filesystem>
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

}  // namespace judge
