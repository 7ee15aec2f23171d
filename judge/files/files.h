// Whole files and their digests: what every part of the tool reads, writes
// and names by content. The engine reads its controls and the supervisor's
// bytes with these, the cache keys everything by these digests.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace judge {

// The whole file, read in one go, or nothing when it cannot be read.
std::optional<std::string> readBytes(const std::string& path);

// The whole file, or "" when it cannot be read.
std::string readFile(const std::string& path);

// The first line of a file, for messages: as printable() gives it, at most
// 300 bytes of it.
std::string firstLine(const std::string& path);

// Text a program wrote, safe to show and to keep in a report, a JSON file or
// the cache: valid UTF-8 stays, other bytes and control characters are
// escaped (\xFF, \x00, \n), and past `cap` bytes it is cut, its length said:
// "abc... (67108864 bytes)".
std::string printable(std::string_view text, size_t cap);

// Writes a file afresh, making its folder first; throws when it cannot.
void writeFile(const std::string& path, const std::string& text);

// The disk of a folder the tool writes has no room left (less than a file
// of any size needs): whatever was written there last may be cut short.
struct DiskFull : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws DiskFull, naming the folder of `path`, when its disk is full.
void checkRoom(const std::string& path);

// Copies a file, replacing `to`; throws DiskFull where the disk of `to` is
// full, else the file system's error.
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Takes every write permission away from a file: the cache's files, and
// the published tests and answers that are links to them, are read, never
// written, once made. A new one takes an old one's place by a rename, which
// the folder's permission governs.
void makeReadOnly(const std::filesystem::path& file);

// SHA-256 of bytes, as 64 hex digits.
std::string digestOf(const std::string& bytes);

// SHA-256 of a file's bytes; throws when it cannot be read.
std::string fileDigest(const std::string& path);

// The digest of a program, read once per run of the tool: the package's
// programs do not change while it runs.
std::string programDigest(const std::string& path);

}  // namespace judge
