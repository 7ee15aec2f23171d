// Whole files read and written, and SHA-256 digests of bytes and files.
#include "files/files.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <cstring>
#include <map>
#include <mutex>
#include <openssl/evp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/statvfs.h>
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
  return printable(std::string_view(text).substr(0, text.find('\n')), 300);
}

namespace {

// The length of the valid UTF-8 character at the start of `text`, 0 when
// its first byte starts none (a stray byte, a cut or overlong sequence, a
// surrogate or a code point past U+10FFFF).
size_t utf8Length(std::string_view text) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char first = byte(0);
  size_t length = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3 : (first >> 3) == 30 ? 4 : 0;
  if (length == 0 || length > text.size()) return 0;
  unsigned long code = length == 1 ? first : first & (0x7F >> length);
  for (size_t i = 1; i < length; i++) {
    if ((byte(i) >> 6) != 2) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  static const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string printable(std::string_view text, size_t cap) {
  static const char digits[] = "0123456789ABCDEF";
  std::string shown;
  size_t at = 0;
  while (at < text.size() && shown.size() < cap) {
    size_t length = utf8Length(text.substr(at));
    auto byte = static_cast<unsigned char>(text[at]);
    if (length > 1 || (length == 1 && byte >= 0x20 && byte != 0x7F) || byte == '\t') {
      shown.append(text.substr(at, length ? length : 1));
      at += length ? length : 1;
      continue;
    }
    if (byte == '\n') shown += "\\n";
    else if (byte == '\r') shown += "\\r";
    else shown += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
    at++;
  }
  if (at < text.size()) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return shown;
}

void writeFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file.flush()) {
    checkRoom(path);
    throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  }
}

void copyFile(const fs::path& from, const fs::path& to) {
  try {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  } catch (const fs::filesystem_error&) {
    checkRoom(to.string());
    throw;
  }
}

// A program that meets a full disk may end well with its output cut short,
// so the disk itself is asked: fewer free bytes than a page or two left.
void checkRoom(const std::string& path) {
  fs::path folder = fs::absolute(path).parent_path();
  struct statvfs disk {};
  if (statvfs(folder.c_str(), &disk) != 0) return;
  auto free = static_cast<unsigned long long>(geteuid() == 0 ? disk.f_bfree : disk.f_bavail) * disk.f_frsize;
  if (free >= 64 * 1024) return;
  throw DiskFull("the disk of " + folder.lexically_normal().string() + " is full (" + std::to_string(free / 1024) +
                 " KiB free): make room there, or choose another folder (--out; the cache is in the build "
                 "folder, scratch files in TMPDIR)");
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
