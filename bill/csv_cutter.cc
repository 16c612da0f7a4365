// Cutting a CSV input into pieces of whole records for the threads: the
// lines before the next quote end at their line ends and need no state;
// a record with a quote is scanned to its end, quotes and all, so that a
// piece never ends inside a quoted field, nor between the CR and the LF of
// a CRLF that has been read.
#include <algorithm>
#include <cstring>

#include "bill/csv_reader.h"
#include "bill/csv_scan.h"

namespace bill {
namespace {

// The CR or LF of the last line end in [from, to), or npos. Lines are
// short: a plain loop from the end finds it soon.
size_t LastLineEnd(const char* bytes, size_t from, size_t to) {
  for (size_t at = to; at > from; --at) {
    if (IsLineEndByte(bytes[at - 1])) return at - 1;
  }
  return std::string_view::npos;
}

// The CR or LF of the first line end in [from, to), or npos.
size_t FirstLineEnd(const char* bytes, size_t from, size_t to) {
  for (size_t at = from; at < to; ++at) {
    if (IsLineEndByte(bytes[at])) return at;
  }
  return std::string_view::npos;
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
  PassOpenCr();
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
    size_t line_end = LastLineEnd(bytes, at, plain_end);
    if (line_end == std::string_view::npos && at == begin_) {
      line_end = FirstLineEnd(bytes, at, std::min({next_quote_, end_, begin_ + kMaxCsvRecordBytes}));
    }
    if (line_end != std::string_view::npos) {
      const size_t after = AfterLineEnd(line_end);
      const auto count = static_cast<size_t>(CountLineEnds(bytes + at, after - at));
      if (taken + count <= most_records) {
        taken += count;
        lines += static_cast<int64_t>(count);
        at = after;
      } else {
        // Dense short lines: no more of them than a piece may hold.
        for (; taken < most_records; ++taken, ++lines) at = AfterLineEnd(FirstLineEnd(bytes, at, after));
        break;
      }
    }
    if (at >= limit || next_quote_ >= limit || taken == most_records) break;
    // The record from `at` has the quote on its first line.
    const Extent extent = FindEnd(bytes + at, end_ - at, separator_);
    if (extent.end == std::string_view::npos || extent.end > kMaxCsvRecordBytes) break;
    lines += 1 + extent.inner_lines;
    at = AfterLineEnd(at + extent.end);
    ++taken;
  }
  if (at == begin_) return false;
  records.bytes = std::string_view(bytes + begin_, at - begin_);
  records.line = line_;
  line_ += lines;
  // Past the last line end, as Next would pass it.
  PassLineEnd(at - 1);
  return true;
}

}  // namespace bill
