// Reading CSV records from a stream of bytes.
//
// A record is found in two passes: the first finds where it ends (the line
// end outside quotes), and may be run again from the record's start when
// more input has to be read; the second, once the record is whole, splits
// it into fields and removes the quoting in place, since a field never
// grows by losing its quotes. A line without a quote, the usual case, ends
// at its first line end and needs no state at all.
#include "bill/csv_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace bill {
namespace {

constexpr size_t kBlockBytes = size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

struct Extent {
  size_t end = std::string_view::npos;  // of the record's line end, npos when not yet read
  int64_t inner_lines = 0;              // line ends within quotes
  bool in_quotes = false;               // the bytes so far end within quotes
};

// Eight bytes at a time: the high bit of each lane of `word` that holds the
// byte of `lanes`, exactly (no carry crosses a lane).
constexpr uint64_t kLows = 0x7f7f7f7f7f7f7f7f;
constexpr uint64_t kLineEnds = 0x0101010101010101 * '\n';
inline uint64_t LanesEqual(uint64_t word, uint64_t lanes) {
  const uint64_t x = word ^ lanes;
  return ~(((x & kLows) + kLows) | x | kLows);
}

int64_t CountLineEnds(const char* bytes, size_t size) {
  int64_t count = 0;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, sizeof(word));
    // One bit per lane, summed into the top lane by the multiplication
    // (std::popcount is a library call without the POPCNT instruction).
    count += static_cast<int64_t>(((LanesEqual(word, kLineEnds) >> 7) * 0x0101010101010101) >> 56);
  }
  for (; i < size; ++i) count += bytes[i] == '\n' ? 1 : 0;
  return count;
}

enum class Scan { FieldStart, Unquoted, Quoted, QuoteSeen };

Extent FindEnd(const char* bytes, size_t size, char separator) {
  // Lines are short: a plain loop finds the end faster than a search call.
  size_t plain = 0;
  while (plain < size && bytes[plain] != '\n' && bytes[plain] != '"') ++plain;
  if (plain == size) return {};
  if (bytes[plain] == '\n') return {plain, 0, false};
  Scan state = Scan::FieldStart;
  int64_t inner_lines = 0;
  for (size_t i = 0; i < size; ++i) {
    const char c = bytes[i];
    switch (state) {
      case Scan::FieldStart:
        if (c == '"') {
          state = Scan::Quoted;
          break;
        }
        [[fallthrough]];
      case Scan::Unquoted:
        if (c == '\n') return {i, inner_lines, false};
        state = c == separator ? Scan::FieldStart : Scan::Unquoted;
        break;
      case Scan::Quoted:
        if (c == '"') {
          state = Scan::QuoteSeen;
        } else if (c == '\n') {
          ++inner_lines;
        }
        break;
      case Scan::QuoteSeen:
        if (c == '"') {
          state = Scan::Quoted;
          break;
        }
        if (c == '\n') return {i, inner_lines, false};
        state = c == separator ? Scan::FieldStart : Scan::Unquoted;
        break;
    }
  }
  return {std::string_view::npos, inner_lines, state == Scan::Quoted};
}

// The header's separator: of ';' and ',' the one it has more of outside
// quotes, ';' when even. Quotes toggle, as the separator is not known yet.
char SeparatorOf(std::string_view header) {
  int semicolons = 0, commas = 0;
  bool quoted = false;
  for (const char c : header) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') break;
    if (c == ';') ++semicolons;
    if (c == ',') ++commas;
  }
  return commas > semicolons ? ',' : ';';
}

[[gnu::noinline]] void AddField(std::vector<CsvField>& fields, CsvField field) {
  fields.push_back(field);
}

// Sets field `index`, the list growing only past its longest: a list of
// calls has the same fields on every line, and no line allocates.
inline void SetField(std::vector<CsvField>& fields, size_t index, CsvField field) {
  if (index < fields.size()) {
    fields[index] = field;
  } else {
    AddField(fields, field);
  }
}

std::string TooLong(int64_t line) {
  return "Zeile " + std::to_string(line) + " ist länger als " +
         std::to_string(kMaxCsvRecordBytes >> 20) + " MiB";
}

}  // namespace

CsvReader::CsvReader(ByteSource& source) : source_(&source) {}

CsvReader::CsvReader(std::vector<char> bytes, char separator, int64_t first_line)
    : buffer_(std::move(bytes)),
      end_(buffer_.size()),
      at_end_(true),
      started_(true),
      line_(first_line),
      separator_(separator) {}

base::Result<bool> CsvReader::Fill() {
  if (failed_) return *failed_;
  if (source_ == nullptr) {
    at_end_ = true;
    return false;
  }
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  next_quote_ = std::string_view::npos;
  if (buffer_.size() < end_ + kBlockBytes) buffer_.resize(end_ + kBlockBytes);
  const base::Result<size_t> read = source_->Read(buffer_.data() + end_, kBlockBytes);
  if (!read) return read.problem();
  end_ += *read;
  if (*read == 0) at_end_ = true;
  return *read > 0;
}

base::Status CsvReader::Start() {
  started_ = true;
  while (!at_end_ && end_ - begin_ < kByteOrderMark.size()) {
    if (const base::Result<bool> more = Fill(); !more) return more.problem();
  }
  if (std::string_view(buffer_.data() + begin_, end_ - begin_).starts_with(kByteOrderMark)) {
    byte_order_mark_ = true;
    begin_ += kByteOrderMark.size();
  }
  // The header whole, or as much of it as a record may have.
  for (;;) {
    const std::string_view kept(buffer_.data() + begin_, end_ - begin_);
    bool quoted = false;
    size_t line_end = std::string_view::npos;
    for (size_t i = 0; i < kept.size(); ++i) {
      if (kept[i] == '"') quoted = !quoted;
      if (kept[i] == '\n' && !quoted) {
        line_end = i;
        break;
      }
    }
    if (line_end != std::string_view::npos || at_end_ || kept.size() > kMaxCsvRecordBytes) {
      separator_ = SeparatorOf(kept);
      crlf_ = line_end != std::string_view::npos && line_end > 0 && kept[line_end - 1] == '\r';
      return base::Done{};
    }
    if (const base::Result<bool> more = Fill(); !more) return more.problem();
  }
}

base::Result<CsvRead> CsvReader::Next(CsvRecord& record) {
  record.problem.clear();
  if (!started_) {
    if (const base::Status start = Start(); !start) return start.problem();
  }
  while (skipping_) {
    const auto* line_end =
        static_cast<const char*>(std::memchr(buffer_.data() + begin_, '\n', end_ - begin_));
    if (line_end != nullptr) {
      begin_ = static_cast<size_t>(line_end - buffer_.data()) + 1;
      ++line_;
      skipping_ = false;
      break;
    }
    begin_ = end_;
    if (at_end_) {
      record.fields.clear();
      return CsvRead::End;
    }
    if (const base::Result<bool> more = Fill(); !more) return more.problem();
  }
  for (;;) {
    const size_t kept = end_ - begin_;
    if (kept == 0 && at_end_) {
      record.fields.clear();
      return CsvRead::End;
    }
    if (SplitPlainLine(record)) return record.problem.empty() ? CsvRead::Record : CsvRead::Unreadable;
    const Extent extent = FindEnd(buffer_.data() + begin_, kept, separator_);
    if (extent.end != std::string_view::npos || (at_end_ && !extent.in_quotes)) {
      const size_t end = extent.end != std::string_view::npos ? begin_ + extent.end : end_;
      record.line = line_;
      const bool too_long = end - begin_ > kMaxCsvRecordBytes;
      if (too_long) {
        record.problem = TooLong(line_);
        record.fields.clear();
      } else {
        Split(begin_, end, record);
      }
      line_ += 1 + extent.inner_lines;
      begin_ = end < end_ ? end + 1 : end;
      return too_long ? CsvRead::Unreadable : CsvRead::Record;
    }
    if (extent.in_quotes && (at_end_ || kept > kMaxCsvRecordBytes)) return RefuseOpenQuote(record);
    if (kept > kMaxCsvRecordBytes) {
      record.line = line_;
      record.problem = TooLong(line_);
      record.fields.clear();
      skipping_ = true;
      begin_ = end_;
      return CsvRead::Unreadable;
    }
    if (const base::Result<bool> more = Fill(); !more) return more.problem();
  }
}

bool CsvReader::SplitPlainLine(CsvRecord& record) {
  const char* const bytes = buffer_.data() + begin_;
  const char* const kept_end = buffer_.data() + end_;
  // The next quote of the buffer, searched for once for the many lines
  // before it rather than once per line.
  if (next_quote_ == std::string_view::npos || next_quote_ < begin_) {
    const auto* quote = static_cast<const char*>(std::memchr(bytes, '"', end_ - begin_));
    next_quote_ = quote != nullptr ? static_cast<size_t>(quote - buffer_.data()) : end_;
  }
  const char* const quote = buffer_.data() + next_quote_;

  std::vector<CsvField>& fields = record.fields;
  size_t count = 0;
  const char* field = bytes;
  const char* line_end = nullptr;
  const char* at = bytes;
  const char separator = separator_;
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t separators = 0x0101010101010101 * static_cast<unsigned char>(separator);
    for (; line_end == nullptr && at + 8 <= kept_end; at += 8) {
      uint64_t word;
      std::memcpy(&word, at, sizeof(word));
      uint64_t found = LanesEqual(word, separators) | LanesEqual(word, kLineEnds);
      while (found != 0) {
        const char* const stop = at + std::countr_zero(found) / 8;
        if (*stop == '\n') {
          line_end = stop;
          break;
        }
        SetField(fields, count++, {std::string_view(field, static_cast<size_t>(stop - field)), false});
        field = stop + 1;
        found &= found - 1;
      }
    }
  }
  for (; line_end == nullptr && at < kept_end; ++at) {
    if (*at == '\n') {
      line_end = at;
    } else if (*at == separator) {
      SetField(fields, count++, {std::string_view(field, static_cast<size_t>(at - field)), false});
      field = at + 1;
    }
  }
  if (line_end == nullptr && !at_end_) return false;
  const char* const end = line_end != nullptr ? line_end : kept_end;
  if (quote < end) return false;
  record.line = line_++;
  if (static_cast<size_t>(end - bytes) > kMaxCsvRecordBytes) {
    // Whole in the buffer, but longer than a record may be.
    record.problem = TooLong(record.line);
    fields.clear();
  } else {
    const char* last = end;
    if (last > field && last[-1] == '\r') --last;
    SetField(fields, count++, {std::string_view(field, static_cast<size_t>(last - field)), false});
    fields.resize(count);
  }
  begin_ = static_cast<size_t>(end - buffer_.data()) + (line_end != nullptr ? 1 : 0);
  return true;
}

bool CsvReader::TakeRecords(size_t most, CsvRecords& records) {
  if (!started_ || skipping_) return false;
  while (!at_end_ && !failed_ && end_ - begin_ < most) {
    if (const base::Result<bool> more = Fill(); !more) failed_ = more.problem();
  }
  const char* const bytes = buffer_.data();
  const size_t limit = std::min(end_, begin_ + most);
  size_t at = begin_;
  int64_t lines = 0;
  while (at < limit) {
    if (next_quote_ == std::string_view::npos || next_quote_ < at) {
      const auto* quote = static_cast<const char*>(std::memchr(bytes + at, '"', end_ - at));
      next_quote_ = quote != nullptr ? static_cast<size_t>(quote - bytes) : end_;
    }
    // The lines before the next quote need no state: they end at their
    // line ends. The last one may reach past `limit`.
    const size_t plain_end = std::min(next_quote_, limit);
    const auto* line_end = static_cast<const char*>(memrchr(bytes + at, '\n', plain_end - at));
    if (line_end == nullptr && at == begin_) {
      const size_t first_end = std::min({next_quote_, end_, begin_ + kMaxCsvRecordBytes});
      line_end = static_cast<const char*>(std::memchr(bytes + at, '\n', first_end - at));
    }
    if (line_end != nullptr) {
      const size_t after = static_cast<size_t>(line_end - bytes) + 1;
      lines += CountLineEnds(bytes + at, after - at);
      at = after;
    }
    if (at >= limit || next_quote_ >= limit) break;
    // The record from `at` has the quote on its first line.
    const Extent extent = FindEnd(bytes + at, end_ - at, separator_);
    if (extent.end == std::string_view::npos || extent.end > kMaxCsvRecordBytes) break;
    lines += 1 + extent.inner_lines;
    at += extent.end + 1;
  }
  if (at == begin_) return false;
  records.bytes = std::string_view(bytes + begin_, at - begin_);
  records.line = line_;
  line_ += lines;
  begin_ = at;
  return true;
}

CsvRead CsvReader::RefuseOpenQuote(CsvRecord& record) {
  record.line = line_;
  record.problem = "ein Anführungszeichen wird nicht geschlossen";
  record.fields.clear();
  const auto* line_end =
      static_cast<const char*>(std::memchr(buffer_.data() + begin_, '\n', end_ - begin_));
  if (line_end != nullptr) {
    begin_ = static_cast<size_t>(line_end - buffer_.data()) + 1;
    ++line_;
  } else {
    begin_ = end_;
    skipping_ = !at_end_;
  }
  return CsvRead::Unreadable;
}

void CsvReader::Split(size_t begin, size_t end, CsvRecord& record) {
  char* const bytes = buffer_.data();
  if (end > begin && bytes[end - 1] == '\r') --end;
  std::vector<CsvField>& fields = record.fields;
  size_t count = 0;
  size_t read = begin;
  for (;;) {
    const size_t start = read;
    size_t written = read;
    bool quoted = false;
    if (read < end && bytes[read] == '"') {
      quoted = true;
      ++read;
      bool in_quotes = true;
      while (read < end) {
        const char c = bytes[read];
        if (in_quotes && c == '"') {
          if (read + 1 < end && bytes[read + 1] == '"') {
            bytes[written++] = '"';
            read += 2;
          } else {
            in_quotes = false;
            ++read;
          }
        } else if (!in_quotes && c == separator_) {
          break;
        } else {
          bytes[written++] = c;
          ++read;
        }
      }
    } else {
      while (read < end && bytes[read] != separator_) ++read;
      written = read;
    }
    SetField(fields, count++, {std::string_view(bytes + start, written - start), quoted});
    if (read >= end) break;
    ++read;  // the separator; a record that ends with one has an empty last field
    if (read == end) {
      SetField(fields, count++, {std::string_view(bytes + end, 0), false});
      break;
    }
  }
  fields.resize(count);
}

}  // namespace bill
