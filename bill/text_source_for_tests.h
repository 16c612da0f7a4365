// For the bill's tests: a bill's bytes from a text, handed out in pieces of at most `piece`
// bytes, so that a reader meets its input cut anywhere; or a source whose
// read fails after the text.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "bill/byte_source.h"

namespace bill {

class TextSource final : public bill::ByteSource {
 public:
  explicit TextSource(std::string text, size_t piece = 1 << 16, bool fail_at_end = false)
      : text_(std::move(text)), piece_(piece), fail_at_end_(fail_at_end) {}

  base::Result<size_t> Read(char* buffer, size_t size) override {
    const size_t n = std::min({size, piece_, text_.size() - at_});
    if (n == 0 && fail_at_end_) return base::Problem{"Lesefehler"};
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string text_;
  size_t piece_;
  bool fail_at_end_;
  size_t at_ = 0;
};

}  // namespace bill
