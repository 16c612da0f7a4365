// The buffer the bill's outputs write through: it hands the text to the
// stream in large blocks, so that a list of any length costs one write per
// block and the same small memory; or it collects the text of a piece of
// the bill, to be written later in its turn.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace bill {

class OutputBuffer {
 public:
  explicit OutputBuffer(std::ostream& out);
  // Into `text`, appended to at each block.
  explicit OutputBuffer(std::string& text);

  void Append(std::string_view text) {
    if (size_ + text.size() > kCapacity) {
      Flush();
      if (text.size() > kCapacity) {
        Send(text);
        return;
      }
    }
    std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }

  // Reserves room for `size` more bytes, written there and then committed
  // up to `end`: a row costs no append per piece. REQUIRES: size <= kMaxReserve.
  char* Reserve(size_t size) {
    assert(size <= kMaxReserve);
    if (size_ + size > kCapacity) Flush();
    return data_.get() + size_;
  }
  void Commit(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }

  // Hands the text to the stream once a whole block is there.
  void FlushIfFull() {
    if (size_ >= kBlock) Flush();
  }
  // Hands all the text to the stream.
  void Flush() {
    Send(std::string_view(data_.get(), size_));
    size_ = 0;
  }
  // Flush, and the stream's own buffer too: the text is out.
  void FlushStream();

  // False once the stream has failed; error() is then the system's reason
  // (errno) if it gave one, else 0.
  bool ok() const { return out_ == nullptr || static_cast<bool>(*out_); }
  int error() const { return error_; }

  static constexpr size_t kMaxReserve = size_t{1} << 10;

 private:
  void Send(std::string_view bytes);

  static constexpr size_t kBlock = size_t{1} << 16;
  static constexpr size_t kCapacity = kBlock + kMaxReserve;
  std::ostream* out_ = nullptr;
  std::string* text_ = nullptr;
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  int error_ = 0;
};

}  // namespace bill
