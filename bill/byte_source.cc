// Reading a bill's bytes with read(2).
#include "bill/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace bill {
namespace {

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
      return "lässt sich nicht öffnen (Fehler " + std::to_string(error) + ")";
  }
}

}  // namespace

base::Result<std::unique_ptr<FileSource>> FileSource::Open(const std::string& path) {
  if (path == "-") return std::unique_ptr<FileSource>(new FileSource(STDIN_FILENO, "Standardeingabe"));
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return base::Problem{"\"" + path + "\" " + WhyNotOpened(errno)};
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    close(fd);
    return base::Problem{"\"" + path + "\" ist ein Verzeichnis, keine Datei"};
  }
  return std::unique_ptr<FileSource>(new FileSource(fd, "\"" + path + "\""));
}

FileSource::~FileSource() {
  if (fd_ != STDIN_FILENO) close(fd_);
}

base::Result<size_t> FileSource::Read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = read(fd_, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) {
      return base::Problem{name_ + " konnte nicht gelesen werden (" +
                             (errno == EISDIR ? std::string("ein Verzeichnis")
                                              : "Fehler " + std::to_string(errno)) +
                             ")"};
    }
  }
}

}  // namespace bill
