// Cutting a CSV input into pieces of whole records for the threads: the
// lines before the next quote end at their line ends and need no state;
// a record with a quote is scanned to its end, quotes and all, so that a
// piece never ends inside a quoted field.
#include <string.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "bill/csv_reader.h"
#include "bill/csv_scan.h"

namespace bill {
namespace {

// The last line end of `size` bytes, or null: memrchr where the C library
// has it (glibc's is vectorised), else a search from the back.
const char* LastLineEnd(const char* bytes, size_t size) {
#ifdef TAKTUHR_HAVE_MEMRCHR
  return static_cast<const char*>(memrchr(bytes, '\n', size));
#else
  const size_t at = std::string_view(bytes, size).rfind('\n');
  return at == std::string_view::npos ? nullptr : bytes + at;
#endif
}

}  // namespace

bool CsvReader::TakeRecords(size_t most, size_t most_records, CsvRecords& records) {
  if (!started_) return false;
  // As much as has come, without waiting for more: what is whole goes to
  // the threads now, and its answer out before the reading waits.
  while (!at_end_ && !failed_ && end_ - begin_ < most &&
         (source_ == nullptr || !source_->WouldWait())) {
    if (const base::Result<bool> more = Fill(); !more) failed_ = more.problem();
  }
  const char* const bytes = buffer_.data();
  const size_t limit = std::min(end_, begin_ + most);
  size_t at = begin_;
  int64_t lines = 0;
  size_t taken = 0;  // records
  while (at < limit && taken < most_records) {
    if (next_quote_ == std::string_view::npos || next_quote_ < at) {
      const auto* quote = static_cast<const char*>(std::memchr(bytes + at, '"', end_ - at));
      next_quote_ = quote != nullptr ? static_cast<size_t>(quote - bytes) : end_;
    }
    // The lines before the next quote need no state: they end at their
    // line ends. The last one may reach past `limit`.
    const size_t plain_end = std::min(next_quote_, limit);
    const char* line_end = LastLineEnd(bytes + at, plain_end - at);
    if (line_end == nullptr && at == begin_) {
      const size_t first_end = std::min({next_quote_, end_, begin_ + kMaxCsvRecordBytes});
      line_end = static_cast<const char*>(std::memchr(bytes + at, '\n', first_end - at));
    }
    if (line_end != nullptr) {
      const size_t after = static_cast<size_t>(line_end - bytes) + 1;
      const auto count = static_cast<size_t>(CountLineEnds(bytes + at, after - at));
      if (taken + count <= most_records) {
        taken += count;
        lines += static_cast<int64_t>(count);
        at = after;
      } else {
        // Dense short lines: no more of them than a piece may hold.
        for (; taken < most_records; ++taken, ++lines) {
          at = static_cast<size_t>(static_cast<const char*>(std::memchr(bytes + at, '\n', after - at)) -
                                   bytes) + 1;
        }
        break;
      }
    }
    if (at >= limit || next_quote_ >= limit || taken == most_records) break;
    // The record from `at` has the quote on its first line.
    const Extent extent = FindEnd(bytes + at, end_ - at, separator_);
    if (extent.end == std::string_view::npos || extent.end > kMaxCsvRecordBytes) break;
    lines += 1 + extent.inner_lines;
    at += extent.end + 1;
    ++taken;
  }
  if (at == begin_) return false;
  records.bytes = std::string_view(bytes + begin_, at - begin_);
  records.line = line_;
  line_ += lines;
  begin_ = at;
  return true;
}

}  // namespace bill
