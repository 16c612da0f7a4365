// Reading CSV as spreadsheets write it (RFC 4180) and Python's csv module
// reads it, record by record from a stream of bytes: fields separated by
// ';' or ',', whichever the first record (the header) has more of when
// read with it; a field that begins with a double quote may hold the
// separator, line breaks and doubled quotes ("" for one), a quote anywhere
// else is text; LF, CRLF or a CR alone ends a record, mixed as they come,
// the last one may end without; a UTF-8 byte order mark at the start is
// passed over. Text after a field's closing quote is taken as it stands,
// as spreadsheets take it. Quotes are read this one way everywhere: for
// the separator, the header and every record.
//
// Memory stays at one block of input plus the longest record, however long
// the input. A record that cannot be read is handed out as unreadable with
// its first line and the reason: one over kMaxCsvRecordBytes (line end not
// counted), read to its end, quotes and all, and reading goes on after it
// (a header that long is refused at once: NextHeader); or one whose quote
// is never closed, which holds the rest of the input. Nothing inside a
// quoted field is ever taken for a record.
//
//   CsvReader reader(source);
//   CsvRecord record;
//   for (;;) {
//     const base::Result<CsvRead> read = reader.Next(record);
//     if (!read) return read.problem();     // the source failed
//     if (*read == CsvRead::End) break;
//     ...record.line, record.fields or record.problem...
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "bill/byte_source.h"

namespace bill {

inline constexpr size_t kMaxCsvRecordBytes = size_t{1} << 20;

struct CsvField {
  std::string_view text;  // without the quotes, "" read as "
  bool quoted = false;    // written in quotes
};

struct CsvRecord {
  int64_t line = 0;  // the line it begins on, the first line being 1
  std::vector<CsvField> fields;  // of a readable record
  std::string problem;           // German, of an unreadable one
};

enum class CsvRead { Record, Unreadable, End };

// Whole records as they stand in the input, each with its line end, for a
// reader of their own to split (one on another thread, say).
struct CsvRecords {
  std::string_view bytes;
  int64_t line = 0;  // the line the first one begins on
};

class CsvReader {
 public:
  explicit CsvReader(ByteSource& source);
  // A reader of the records in `bytes`, cut from a longer input, which
  // begin on line `first_line` and are separated by `separator`: no byte
  // order mark is looked for, and no header. It splits them where they
  // stand; Release hands the memory back.
  CsvReader(std::vector<char> bytes, char separator, int64_t first_line);
  std::vector<char> Release() { return std::move(buffer_); }

  // The next record, readable or not, or the end. Its texts stay valid
  // until the next call. A Problem when the source cannot be read.
  base::Result<CsvRead> Next(CsvRecord& record);
  // As Next, for a record that has to be read before anything else can
  // be (the header): one over the limit is refused as soon as the limit is
  // passed, without reading on to its end, which may never come.
  base::Result<CsvRead> NextHeader(CsvRecord& record);

  // The next records, as many as are whole in about `most` bytes from
  // here and at most `most_records`, at least one, as they stand; read as
  // Next would read them one by one. Reads ahead only what has arrived: a
  // slow source is not waited for. False, and nothing taken, where the next
  // record needs more than a glance (a quote left open, a line longer than
  // the input read ahead, the last line without its line end): Next reads
  // that one. The bytes stay valid until the next call.
  bool TakeRecords(size_t most, size_t most_records, CsvRecords& records);

  // Called before a read of the source that would wait for input to
  // arrive, so that what is done so far can go out first.
  void BeforeWaiting(std::function<void()> call) { before_waiting_ = std::move(call); }

  // Known once the first record has been read.
  char separator() const { return separator_; }
  bool byte_order_mark() const { return byte_order_mark_; }
  // "\r\n", "\n" or "\r", as the first record ends ("\n" without one).
  std::string_view line_end() const { return line_end_; }

 private:
  // Reads one more block behind what is kept; false at the end.
  base::Result<bool> Fill();
  // Passes over the byte order mark and finds the separator of the header.
  base::Status Start();
  // Splits the next record into `record` when it is a whole line without
  // quotes, as most are, in one pass; false otherwise, `record` left empty.
  bool SplitPlainLine(CsvRecord& record);
  // Splits the record held in [begin, end) into `record`.
  void Split(size_t begin, size_t end, CsvRecord& record);
  // The record from begin_ on is longer than kMaxCsvRecordBytes: refuses
  // it whole, reading on to its end.
  base::Result<CsvRead> PassOverlong(CsvRecord& record);
  // After the line end whose CR or LF is at `at`: a CRLF whole where its LF
  // has been read.
  size_t AfterLineEnd(size_t at) const {
    return buffer_[at] == '\r' && at + 1 < end_ && buffer_[at + 1] == '\n' ? at + 2 : at + 1;
  }
  // Moves begin_ past the line end at `at`; a CR read last may yet be
  // followed by the LF of its CRLF.
  void PassLineEnd(size_t at) {
    begin_ = AfterLineEnd(at);
    cr_open_ = begin_ == end_ && buffer_[begin_ - 1] == '\r' && !at_end_;
  }
  // The LF of a CRLF whose CR ended the record before, once it has come.
  void PassOpenCr() {
    if (!cr_open_ || begin_ == end_) return;
    if (buffer_[begin_] == '\n') ++begin_;
    cr_open_ = false;
  }

  ByteSource* source_ = nullptr;  // none for bytes in memory
  std::vector<char> buffer_;
  size_t begin_ = 0;  // the first byte not yet handed out
  size_t end_ = 0;    // after the last byte read
  // Where the buffer's next quote from begin_ on is, end_ when it has none;
  // npos when it is to be searched again (more was read, or begin_ passed it).
  size_t next_quote_ = std::string_view::npos;
  bool at_end_ = false;
  bool started_ = false;
  // The record before ended at a CR that was the last byte read.
  bool cr_open_ = false;
  // Over the limit: refused at once (the header), or read to its end.
  bool pass_overlong_ = true;
  int64_t line_ = 1;
  char separator_ = ';';
  bool byte_order_mark_ = false;
  std::string_view line_end_ = "\n";
  // Why the source could not be read when reading ahead for TakeRecords;
  // told once the records before it have been taken.
  std::optional<base::Problem> failed_;
  std::function<void()> before_waiting_;
};

}  // namespace bill
