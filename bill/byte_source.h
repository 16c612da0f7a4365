// Where a bill's bytes come from: a file or standard input, read in blocks
// as they are needed, so that a list of any length goes through in the
// same small memory. A failure to open or to read is a German sentence.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"

namespace bill {

class ByteSource {
 public:
  ByteSource() = default;
  virtual ~ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // Up to `size` bytes into `buffer`: how many arrived, 0 at the end, or
  // why none can be read.
  virtual base::Result<size_t> Read(char* buffer, size_t size) = 0;

  // True when a Read now would wait for input to arrive: a pipe or a
  // terminal with nothing in it yet. A file never waits.
  virtual bool WouldWait() { return false; }
};

// A file opened for reading, or standard input for "-". Messages name the
// file as given, quoted for the locale's `codeset` (text/quoted.h), and
// standard input as "Die Standardeingabe".
class FileSource final : public ByteSource {
 public:
  static base::Result<std::unique_ptr<FileSource>> Open(const std::string& path,
                                                        std::string_view codeset);
  ~FileSource() override;

  base::Result<size_t> Read(char* buffer, size_t size) override;
  bool WouldWait() override;

 private:
  FileSource(int fd, std::string name);

  int fd_;
  std::string name_;
  bool may_wait_;  // not a file: a pipe, a terminal, a socket
};

}  // namespace bill
