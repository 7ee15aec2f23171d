// The tool's output folders: stamped when made, cleared and replaced only
// when they carry the stamp.
#include "files/folders.h"
#include "files/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace judge {

namespace fs = std::filesystem;

const Stamp toolStamp{".package-judge", "Written by the contest package's tool, which may clear or replace this folder.\n"};
const Stamp exportStamp{".package-export", "An export of the contest package; `judge export` replaces this folder whole.\n"};

// Only the stamp's name counts: its text is never read back, and a folder of that name is no
// stamp.
bool stamped(const fs::path& folder, const Stamp& stamp) { return fs::is_regular_file(folder / stamp.name); }

void makeOutputFolder(const fs::path& folder, const Stamp& stamp) {
  fs::create_directories(folder);
  // An existing folder is stamped whatever it holds, and from then on the other functions may
  // delete it whole; a stamp already there is not rewritten.
  if (!stamped(folder, stamp)) writeFile((folder / stamp.name).string(), stamp.text);
}

void removeOutputFolder(const fs::path& folder, const Stamp& stamp) {
  if (!fs::exists(folder)) return;
  if (!stamped(folder, stamp)) throw std::runtime_error(folder.string() + " is not the package tool's; left as it is");
  fs::remove_all(folder);
}

// The old folder is moved aside first, so that the new one takes its place
// at once; then the old one goes.
void replaceOutputFolder(const fs::path& staging, const fs::path& folder, const Stamp& stamp) {
  fs::path old = staging;
  // += adds to the last name, with no separator: "out/.sum.part" gives "out/.sum.part-old", a
  // sibling and not a folder inside staging.
  old += "-old";
  if (fs::exists(folder)) {
    if (!stamped(folder, stamp)) throw std::runtime_error(folder.string() + " is not the package tool's; left as it is");
    fs::rename(folder, old);
  }
  fs::rename(staging, folder);
  // Does nothing where there was no old folder.
  fs::remove_all(old);
}

FolderLock::FolderLock(const fs::path& locks, const fs::path& folder, const std::function<void()>& waiting) {
  fs::create_directories(locks);
  // Resolving links and relative parts gives one folder one lock however it is spelled; the digest
  // holds no slash, so it serves as a file name.
  std::string name = digestOf(fs::weakly_canonical(fs::absolute(folder)).string());
  fs::path file = locks / name;
  // Close-on-exec matters: a program started from here would otherwise inherit the descriptor, and
  // could hold the lock after this run ends.
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) throw std::runtime_error("cannot open the lock " + file.string() + ": " + strerror(errno));
  // A first try that does not block, so that `waiting` is called only when the lock was not had at
  // once.
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  waiting();
  // A signal can interrupt the wait, which then starts again.
  while (flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) throw std::runtime_error("cannot lock " + file.string() + ": " + strerror(errno));
  }
}

FolderLock::~FolderLock() {
  // Closing lets go of the lock. The file stays.
  if (fd_ >= 0) close(fd_);
}

}  // namespace judge
