// Whole files read and written, and SHA-256 digests of bytes and files.
#include "files/files.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <openssl/evp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace judge {

namespace fs = std::filesystem;

std::optional<std::string> readBytes(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::string bytes;
  if (fstat(fd, &info) == 0) bytes.resize(static_cast<size_t>(info.st_size));
  // Up to the end, wherever it is now: the size is only the first guess.
  size_t size = 0;
  bool ok = true;
  while (true) {
    char more[4096];
    bool room = size < bytes.size();
    ssize_t got = room ? ::read(fd, bytes.data() + size, bytes.size() - size) : ::read(fd, more, sizeof more);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    if (!room) bytes.append(more, static_cast<size_t>(got));
    size += static_cast<size_t>(got);
  }
  close(fd);
  if (!ok) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

std::string readFile(const std::string& path) { return readBytes(path).value_or(""); }

std::string firstLine(const std::string& path) {
  std::string text = readFile(path);
  std::string line = text.substr(0, text.find('\n'));
  return line.size() > 300 ? line.substr(0, 300) + "..." : line;
}

void writeFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

void makeReadOnly(const fs::path& file) {
  std::error_code ignored;  // a file system without modes keeps its own
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove, ignored);
}

std::string digestOf(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned i = 0; i < size; i++) {
    text += digits[digest[i] >> 4];
    text += digits[digest[i] & 15];
  }
  return text;
}

std::string fileDigest(const std::string& path) {
  std::optional<std::string> bytes = readBytes(path);
  if (!bytes) throw std::runtime_error("cannot read " + path);
  return digestOf(*bytes);
}

std::string programDigest(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::string> known;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = known.find(path);
    if (found != known.end()) return found->second;
  }
  std::string digest = fileDigest(path);
  std::lock_guard<std::mutex> lock(mutex);
  return known.emplace(path, digest).first->second;
}

}  // namespace judge
