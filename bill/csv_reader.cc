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

#include "bill/csv_scan.h"

namespace bill {
namespace {

constexpr size_t kBlockBytes = size_t{1} << 16;
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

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

// The limit in words, for the messages.
std::string Limit() { return std::to_string(kMaxCsvRecordBytes >> 20) + " MiB"; }

// Why a record over the limit, from line `first` to line `last`, is refused;
// `open` when its quote is still open at the end of the input.
std::string TooLong(int64_t first, int64_t last, bool open) {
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
  for (;;) {
    const size_t kept = end_ - begin_;
    if (kept == 0 && at_end_) {
      record.fields.clear();
      return CsvRead::End;
    }
    if (SplitPlainLine(record)) return record.problem.empty() ? CsvRead::Record : CsvRead::Unreadable;
    const Extent extent = FindEnd(buffer_.data() + begin_, kept, separator_);
    const bool whole = extent.end != std::string_view::npos || at_end_;
    const size_t end = extent.end != std::string_view::npos ? begin_ + extent.end : end_;
    // The limit is on the record without its line end, CR included.
    size_t length = end - begin_;
    if (extent.end != std::string_view::npos && length > 0 && buffer_[end - 1] == '\r') --length;
    if (length > kMaxCsvRecordBytes + (whole ? 0 : 1)) return PassOverlong(record);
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
      begin_ = end < end_ ? end + 1 : end;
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
      begin_ += end + 1;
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
  const bool crlf = line_end != nullptr && end > bytes && end[-1] == '\r';
  if (static_cast<size_t>(end - bytes) - (crlf ? 1 : 0) > kMaxCsvRecordBytes) {
    // Whole in the buffer, but longer than a record may be.
    record.problem = TooLong(record.line, record.line, false);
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
