// Handing the bill's text to its stream, and keeping why that failed.
#include "bill/output_buffer.h"

#include <cerrno>

namespace bill {

OutputBuffer::OutputBuffer(std::ostream& out)
    : out_(&out), data_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

OutputBuffer::OutputBuffer(std::string& text)
    : text_(&text), data_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

void OutputBuffer::Send(std::string_view bytes) {
  if (out_ == nullptr) {
    text_->append(bytes);
    return;
  }
  if (bytes.empty() || !*out_) return;
  // The stream keeps no reason: the system's is taken right at the failure.
  errno = 0;
  out_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!*out_) error_ = errno;
}

void OutputBuffer::FlushStream() {
  Flush();
  if (out_ == nullptr || !*out_) return;
  errno = 0;
  out_->flush();
  if (!*out_) error_ = errno;
}

}  // namespace bill
