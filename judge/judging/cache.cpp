// The cache of results: records sealed with their key's digest, files kept
// by their bytes' digest, each written whole and checked when read.
#include "judging/cache.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace judge {

namespace fs = std::filesystem;

namespace {

// A record's last line: '#' and the digest of its key and text.
constexpr size_t sealSize = 1 + 64 + 1;

std::string seal(const std::string& key, const std::string& record) {
  return "#" + digestOf(key + "\n" + record) + "\n";
}

}  // namespace

// Scratch files of runs that were killed before they could rename them go.
Cache::Cache(fs::path folder, std::string context) : folder_(std::move(folder)), context_(std::move(context)) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder_ / "scratch", error)) {
    long pid = std::atol(entry.path().filename().c_str());
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove(entry.path(), error);
  }
}

Cache::Key& Cache::Key::operator<<(const std::string& part) {
  parts_ += std::to_string(part.size()) + ":" + part;
  return *this;
}

std::string Cache::Key::digest() const { return digestOf(parts_); }

Cache::Key Cache::key(const std::string& kind) const {
  Key key;
  key << context_ << kind;
  return key;
}

std::string programKey(const std::string& path) {
  return fs::path(path).filename().string() + " " + programDigest(path);
}

fs::path Cache::place(const std::string& kind, const std::string& digest) const {
  return folder_ / kind / digest.substr(0, 2) / digest;
}

std::optional<std::string> Cache::find(const Key& key) const {
  if (!enabled()) return std::nullopt;
  std::string digest = key.digest();
  std::optional<std::string> text = readBytes(place("records", digest).string());
  if (!text || text->size() < sealSize) return std::nullopt;
  std::string record = text->substr(0, text->size() - sealSize);
  if (text->compare(record.size(), sealSize, seal(digest, record)) != 0) return std::nullopt;
  return record;
}

void Cache::keep(const Key& key, const std::string& record) const {
  if (!enabled()) return;
  std::string digest = key.digest();
  writeWhole(place("records", digest), record + seal(digest, record));
}

std::string Cache::fileDigestIfKept(const std::string& path) const {
  return enabled() ? fileDigest(path) : "";
}

std::string Cache::keepFile(const std::string& path) const {
  if (!enabled()) return "";
  std::optional<std::string> bytes = readBytes(path);
  if (!bytes) throw std::runtime_error("cannot read " + path);
  std::string digest = digestOf(*bytes);
  // Many outputs are the same bytes (the answer, mostly): each is kept once.
  // A damaged copy is removed where it is read, and kept again here.
  fs::path kept = place("files", digest);
  std::error_code error;
  if (fs::exists(kept, error)) return digest;
  // The file itself, linked in under a scratch name and renamed into place,
  // where it shares the cache's file system: nothing is copied.
  fs::path scratch = scratchFile();
  fs::create_hard_link(path, scratch, error);
  if (!error) {
    fs::create_directories(kept.parent_path(), error);
    makeReadOnly(scratch);
    fs::rename(scratch, kept, error);
    if (!error) return digest;
    fs::remove(scratch, error);
  }
  writeWhole(kept, *bytes);
  return digest;
}

bool Cache::copyOut(const std::string& digest, const std::string& to) const {
  if (!enabled() || digest.size() != 64) return false;
  fs::path kept = place("files", digest);
  std::optional<std::string> bytes = readBytes(kept.string());
  if (!bytes) return false;
  std::error_code error;
  if (digestOf(*bytes) != digest) {
    fs::remove(kept, error);  // damaged: the next run keeps it afresh
    return false;
  }
  // A link where the folders share a file system: tests and answers are
  // large, and the copy is checked against its digest whenever it is read,
  // so that a change made to it through the link is found.
  fs::remove(to, error);
  fs::create_hard_link(kept, to, error);
  if (!error) return true;
  std::ofstream file(to, std::ios::binary | std::ios::trunc);
  file << *bytes;
  return static_cast<bool>(file.flush());
}

// A new name in the scratch folder, of this process (which the next run's
// sweep tells by its PID) and thread.
fs::path Cache::scratchFile() const {
  static std::atomic<long> made{0};
  fs::path scratch = folder_ / "scratch" /
                     (std::to_string(getpid()) + "-" +
                      std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + "-" +
                      std::to_string(made++));
  std::error_code error;
  fs::create_directories(scratch.parent_path(), error);
  return scratch;
}

// Written to a scratch file of this process and thread, then renamed into
// place: a reader sees the old file, the new one, or none, never a part. A
// cache that cannot be written (a full disk, no permission) only finds less:
// it says so once and judging goes on.
void Cache::writeWhole(const fs::path& path, const std::string& bytes) const {
  static std::once_flag warned;
  std::error_code error;
  fs::path scratch = scratchFile();
  fs::create_directories(path.parent_path(), error);
  bool done = false;
  {
    std::ofstream file(scratch, std::ios::binary | std::ios::trunc);
    file << bytes;
    done = static_cast<bool>(file.flush());
  }
  if (done) {
    makeReadOnly(scratch);
    fs::rename(scratch, path, error);
    done = !error;
  }
  if (!done) {
    fs::remove(scratch, error);
    std::call_once(warned, [&] {
      std::cerr << "judge: cannot keep results in " << folder_.string() << "; they will be made again next time\n";
    });
  }
}

}  // namespace judge
