// Results kept by the content of everything that made them, so that an
// unchanged program on an unchanged test is never run again. A key is the
// SHA-256 digest of its parts: what kind of result it is, the judge's own
// binaries and sandbox, and the bytes of every program and file the result
// depends on, never their names or times. Records and files live in a folder
// of the build; each is written whole to a scratch file and renamed into
// place, so that two runs at once never see half of one, and each is checked
// against its digest when read: a damaged one is a miss, never believed.
#pragma once

#include "files/files.h"

#include <filesystem>
#include <optional>
#include <string>

namespace judge {

class Cache {
 public:
  // A cache that never finds anything and keeps nothing (`--no-cache`).
  Cache() = default;
  // `context` names what every result depends on beyond its own key.
  Cache(std::filesystem::path folder, std::string context);

  bool enabled() const { return !folder_.empty(); }

  // A key from its parts, each taken whole (no two lists of parts give the
  // same key by running together).
  class Key {
   public:
    Key& operator<<(const std::string& part);
    std::string digest() const;

   private:
    std::string parts_;
  };
  Key key(const std::string& kind) const;

  std::optional<std::string> find(const Key& key) const;
  void keep(const Key& key, const std::string& record) const;

  // Files by the digest of their bytes: keepFile stores the file (a hard
  // link to it where it can, else a copy) and returns the digest; copyOut puts the file kept under `digest` at `to` (a hard
  // link where it can), false when there is none or it no longer matches
  // its digest.
  std::string keepFile(const std::string& path) const;
  bool copyOut(const std::string& digest, const std::string& to) const;

  // A file's digest for a key, when the cache is on ("" when off, as no key
  // is then looked up).
  std::string fileDigestIfKept(const std::string& path) const;

 private:
  std::filesystem::path place(const std::string& kind, const std::string& digest) const;
  std::filesystem::path scratchFile() const;
  void writeWhole(const std::filesystem::path& path, const std::string& bytes) const;

  std::filesystem::path folder_;
  std::string context_;
};

// A program's part of a key: its name (a program may read it) and its bytes.
std::string programKey(const std::string& path);

}  // namespace judge
