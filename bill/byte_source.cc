// Reading a bill's bytes with read(2).
#include "bill/byte_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/error_text.h"
#include "text/quoted.h"

namespace bill {
namespace {

// Opens a file or standard input and hands out its bytes block by block, turning failed system
// calls into German sentences. Open checks what it was given and passes the descriptor to a
// FileSource, which closes it at its end unless it is standard input. The constructor finds out
// once whether reads may wait, and WouldWait relies on that.
std::string WhyNotOpened(int error) {
  switch (error) {
    case ENOENT:
      return "gibt es nicht";
    case EACCES:
    case EPERM:
      return "darf nicht gelesen werden";
    case ENOTDIR:
      return "hat einen Pfad, dessen Teil kein Verzeichnis ist";
    default:
      return "lässt sich nicht öffnen: " + base::ErrorText(error);
  }
}

// Whether reads of `fd` may wait for input: all but those of a file.
bool MayWait(int fd) {
  struct stat status {};
  // When fstat fails the kind is unknown and counts as one that may wait, so WouldWait goes on to
  // ask poll.
  return fstat(fd, &status) != 0 || !S_ISREG(status.st_mode);
}

}  // namespace

base::Result<std::unique_ptr<FileSource>> FileSource::Open(const std::string& path,
                                                           std::string_view codeset) {
  // A directory opens by name and on standard input alike, and only its
  // first read would fail: it is refused here, the same way for both.
  const auto is_directory = [](int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
  };
  if (path == "-") {
    if (fcntl(STDIN_FILENO, F_GETFD) < 0 && errno == EBADF) {
      return base::Problem{"Die Standardeingabe ist geschlossen"};
    }
    if (is_directory(STDIN_FILENO)) return base::Problem{"Die Standardeingabe ist ein Verzeichnis, keine Datei"};
    return std::unique_ptr<FileSource>(new FileSource(STDIN_FILENO, "Die Standardeingabe"));
  }
  const std::string shown = text::QuotedForCodeset(path, codeset);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return base::Problem{shown + " " + WhyNotOpened(errno)};
  if (is_directory(fd)) {
    close(fd);
    return base::Problem{shown + " ist ein Verzeichnis, keine Datei"};
  }
  return std::unique_ptr<FileSource>(new FileSource(fd, shown));
}

FileSource::FileSource(int fd, std::string name) : fd_(fd), name_(std::move(name)), may_wait_(MayWait(fd)) {}

FileSource::~FileSource() {
  if (fd_ != STDIN_FILENO) close(fd_);
}

base::Result<size_t> FileSource::Read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = read(fd_, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    // A signal that arrives before any byte ends read with EINGTR's sibling case of no data,
    // EINTR, and the loop tries again.
    if (errno != EINTR) {
      // Standard input can still be a directory, as Open looks for one only behind a path.
      return base::Problem{name_ + " konnte nicht gelesen werden: " +
                           (errno == EISDIR ? std::string("sie ist ein Verzeichnis")
                                            : base::ErrorText(errno))};
    }
  }
}

bool FileSource::WouldWait() {
  if (!may_wait_) return false;
  // With a timeout of 0 poll returns at once; a result of 0 means nothing has arrived, while a
  // closed pipe counts as ready.
  pollfd ready{fd_, POLLIN, 0};
  // A failed poll cannot tell; the read will.
  return poll(&ready, 1, 0) == 0;
}

}  // namespace bill
