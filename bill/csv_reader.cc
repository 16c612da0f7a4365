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
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "bill/csv_scan.h"

namespace bill {
namespace {

constexpr size_t kBlockBytes = size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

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

// The limit in words, for the messages.
std::string Limit() { return std::to_string(kMaxCsvRecordBytes >> 20) + " MiB"; }

// Why a record over the limit, from line `first` to line `last`, is refused;
// `open` when its quote is still open at the end of the input. `so_far`:
// it was not read to its end, and `last` is the line it had reached.
std::string TooLong(int64_t first, int64_t last, bool open, bool so_far = false) {
  if (so_far) {
    if (first == last) return "die Zeile ist länger als " + Limit() + ", die Grenze eines Datensatzes";
    return "der Datensatz ist schon bis Zeile " + std::to_string(last) + " länger als " + Limit() +
           ", die Grenze eines Datensatzes";
  }
  if (open) {
    return "ein Anführungszeichen wird nicht geschlossen; der Datensatz reicht bis zum Ende der "
           "Eingabe (Zeile " + std::to_string(last) + ") und ist länger als " + Limit() +
           ", die Grenze eines Datensatzes";
  }
  if (first == last) return "die Zeile ist länger als " + Limit() + ", die Grenze eines Datensatzes";
  return "der Datensatz bis Zeile " + std::to_string(last) + " ist länger als " + Limit() +
         ", die Grenze eines Datensatzes";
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
  if (before_waiting_ && source_->WouldWait()) before_waiting_();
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
  // The header read once with each separator, as the records will be read
  // with the one chosen: of ';' and ',' the one whose reading finds more of
  // it outside quotes, ';' when even. Read whole by both, or as much of it
  // as a record may have. Offsets from begin_, which a fill moves.
  struct Reading {
    char separator;
    RecordScan scan;
    size_t end = std::string_view::npos;
  };
  std::array<Reading, 2> readings{{{';', {}}, {',', {}}}};
  size_t scanned = 0;
  for (;;) {
    const char* const kept = buffer_.data() + begin_;
    const size_t size = end_ - begin_;
    for (Reading& reading : readings) {
      if (reading.end != std::string_view::npos) continue;
      const size_t end = reading.scan.Over(kept + scanned, size - scanned, reading.separator);
      if (end != std::string_view::npos) reading.end = scanned + end;
    }
    scanned = size;
    const bool both = readings[0].end != std::string_view::npos && readings[1].end != std::string_view::npos;
    if (both || at_end_ || size > kMaxCsvRecordBytes) {
      const Reading& chosen =
          readings[1].scan.separators() > readings[0].scan.separators() ? readings[1] : readings[0];
      const size_t end = chosen.end;
      // A CR last of all: whether a LF follows it decides the line end.
      if (end != std::string_view::npos && end + 1 == size && kept[end] == '\r' && !at_end_) {
        if (const base::Result<bool> more = Fill(); !more) return more.problem();
        continue;
      }
      separator_ = chosen.separator;
      if (end != std::string_view::npos) {
        line_end_ = kept[end] == '\n' ? "\n" : end + 1 < size && kept[end + 1] == '\n' ? "\r\n" : "\r";
      }
      return base::Done{};
    }
    if (const base::Result<bool> more = Fill(); !more) return more.problem();
  }
}

base::Result<CsvRead> CsvReader::NextHeader(CsvRecord& record) {
  pass_overlong_ = false;
  const base::Result<CsvRead> read = Next(record);
  pass_overlong_ = true;
  return read;
}

base::Result<CsvRead> CsvReader::Next(CsvRecord& record) {
  record.problem.clear();
  if (!started_) {
    if (const base::Status start = Start(); !start) return start.problem();
  }
  for (;;) {
    PassOpenCr();
    const size_t kept = end_ - begin_;
    if (kept == 0 && at_end_) {
      record.fields.clear();
      return CsvRead::End;
    }
    if (SplitPlainLine(record)) return record.problem.empty() ? CsvRead::Record : CsvRead::Unreadable;
    const Extent extent = FindEnd(buffer_.data() + begin_, kept, separator_);
    const bool whole = extent.end != std::string_view::npos || at_end_;
    const size_t end = extent.end != std::string_view::npos ? begin_ + extent.end : end_;
    // The limit is on the record without its line end.
    if (end - begin_ > kMaxCsvRecordBytes) {
      if (pass_overlong_) return PassOverlong(record);
      record.line = line_;
      record.fields.clear();
      record.problem = TooLong(line_, line_ + extent.inner_lines, false, true);
      return CsvRead::Unreadable;
    }
    if (whole && at_end_ && extent.in_quotes) {
      // The quote is open to the end: all that follows is its field.
      record.line = line_;
      record.problem = "ein Anführungszeichen wird nicht geschlossen";
      record.fields.clear();
      line_ += 1 + extent.inner_lines;
      begin_ = end_;
      return CsvRead::Unreadable;
    }
    if (whole) {
      record.line = line_;
      Split(begin_, end, record);
      line_ += 1 + extent.inner_lines;
      if (end < end_) {
        PassLineEnd(end);
      } else {
        begin_ = end;
      }
      return CsvRead::Record;
    }
    if (const base::Result<bool> more = Fill(); !more) return more.problem();
  }
}

base::Result<CsvRead> CsvReader::PassOverlong(CsvRecord& record) {
  record.line = line_;
  record.fields.clear();
  RecordScan scan;
  for (;;) {
    const size_t end = scan.Over(buffer_.data() + begin_, end_ - begin_, separator_);
    if (end != std::string_view::npos) {
      PassLineEnd(begin_ + end);
      break;
    }
    begin_ = end_;
    if (at_end_) break;
    if (const base::Result<bool> more = Fill(); !more) return more.problem();
  }
  const int64_t last = line_ + scan.inner_lines();
  record.problem = TooLong(line_, last, at_end_ && begin_ == end_ && scan.in_quotes());
  line_ = last + 1;
  return CsvRead::Unreadable;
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
  const char* line_end = nullptr;  // its CR or LF
  const char* at = bytes;
  const char separator = separator_;
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t separators = kLaneOnes * static_cast<unsigned char>(separator);
    for (; line_end == nullptr && at + 8 <= kept_end; at += 8) {
      uint64_t word;
      std::memcpy(&word, at, sizeof(word));
      uint64_t found = LanesEqual(word, separators) | LanesEqual(word, kLineFeeds) |
                       LanesEqual(word, kCarriageReturns);
      while (found != 0) {
        const char* const stop = at + std::countr_zero(found) / 8;
        if (IsLineEndByte(*stop)) {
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
    if (IsLineEndByte(*at)) {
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
    record.problem = TooLong(record.line, record.line, false);
    fields.clear();
  } else {
    SetField(fields, count++, {std::string_view(field, static_cast<size_t>(end - field)), false});
    fields.resize(count);
  }
  if (line_end != nullptr) {
    PassLineEnd(static_cast<size_t>(line_end - buffer_.data()));
  } else {
    begin_ = end_;
  }
  return true;
}

void CsvReader::Split(size_t begin, size_t end, CsvRecord& record) {
  char* const bytes = buffer_.data();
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
