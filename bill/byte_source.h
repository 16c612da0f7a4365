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
};

// A file opened for reading, or standard input for "-". Messages name the
// file as given, standard input as "Standardeingabe".
class FileSource final : public ByteSource {
 public:
  static base::Result<std::unique_ptr<FileSource>> Open(const std::string& path);
  ~FileSource() override;

  base::Result<size_t> Read(char* buffer, size_t size) override;

 private:
  FileSource(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

  int fd_;
  std::string name_;
};

}  // namespace bill
