// libFuzzer target of the bill's CSV reader: any bytes must read as a plain
// reference reading of RFC 4180 reads them (the same records, fields, lines
// and refusals), whole, handed out by the source in reads of any size, and
// cut into pieces for the threads wherever the cutter cuts them, also while
// the source has nothing more to give at once. Inputs stay far below the
// record limit, which the reader's unit tests cover.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bill/csv_reader.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "CSV reader invariant broken: %s\n", what);
    std::abort();
  }
}

struct Read {
  int64_t line = 0;
  std::vector<std::string> fields;
  bool unreadable = false;
  bool operator==(const Read&) const = default;
};

// The reference: one pass, a byte at a time, with nothing held back.
std::vector<Read> ReferenceReading(std::string_view input) {
  if (input.starts_with("\xef\xbb\xbf")) input.remove_prefix(3);
  // The header's separator: the one of ';' and ',' it has more of outside
  // quotes (quotes toggle), ';' when even.
  int semicolons = 0, commas = 0;
  bool toggled = false;
  for (const char c : input) {
    if (c == '"') toggled = !toggled;
    if (toggled) continue;
    if (c == '\n') break;
    semicolons += c == ';' ? 1 : 0;
    commas += c == ',' ? 1 : 0;
  }
  const char separator = commas > semicolons ? ',' : ';';

  std::vector<Read> records;
  int64_t line = 1;
  size_t at = 0;
  while (at < input.size()) {
    Read record;
    record.line = line;
    std::string field;
    enum { FieldStart, Unquoted, Quoted, QuoteSeen } state = FieldStart;
    bool ended = false;
    for (; at < input.size() && !ended; ++at) {
      const char c = input[at];
      if (c == '\n') ++line;
      switch (state) {
        case FieldStart:
          if (c == '"') {
            state = Quoted;
            break;
          }
          [[fallthrough]];
        case Unquoted:
        case QuoteSeen:
          if (state == QuoteSeen && c == '"') {
            field += '"';
            state = Quoted;
          } else if (c == '\n') {
            ended = true;
          } else if (c == separator) {
            record.fields.push_back(field);
            field.clear();
            state = FieldStart;
          } else {
            field += c;
            state = Unquoted;
          }
          break;
        case Quoted:
          if (c == '"') {
            state = QuoteSeen;
          } else {
            field += c;
          }
          break;
      }
    }
    if (state == Quoted) {
      // Open to the end: the rest is this record, refused.
      records.push_back(Read{record.line, {}, true});
      break;
    }
    // A CR before the line end belongs to it (an empty field has none).
    if (!field.empty() && field.back() == '\r' && state != QuoteSeen) field.pop_back();
    record.fields.push_back(field);
    records.push_back(record);
  }
  return records;
}

// The input in reads of `piece` bytes; WouldWait says so before every
// other read, as a slow pipe would.
class PieceSource final : public bill::ByteSource {
 public:
  PieceSource(std::string_view bytes, size_t piece, bool slow)
      : bytes_(bytes), piece_(piece), slow_(slow) {}

  base::Result<size_t> Read(char* buffer, size_t size) override {
    const size_t n = std::min({size, piece_, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }
  bool WouldWait() override { return slow_ && (++asked_ % 2 == 0); }

 private:
  std::string_view bytes_;
  size_t piece_;
  bool slow_;
  size_t at_ = 0;
  unsigned asked_ = 0;
};

void Keep(std::vector<Read>& records, bill::CsvRead read, const bill::CsvRecord& record) {
  Read r{record.line, {}, read == bill::CsvRead::Unreadable};
  if (!r.unreadable) {
    for (const bill::CsvField& field : record.fields) r.fields.emplace_back(field.text);
  }
  records.push_back(r);
}

// Every record through Next, or, after the header, through the cutter's
// pieces where it takes them.
std::vector<Read> Reading(std::string_view bytes, size_t piece, bool slow, size_t most,
                          size_t most_records) {
  PieceSource source(bytes, piece, slow);
  bill::CsvReader reader(source);
  std::vector<Read> records;
  bill::CsvRecord record;
  bill::CsvRecords cut;
  for (;;) {
    if (most > 0 && !records.empty() && reader.TakeRecords(most, most_records, cut)) {
      Check(!cut.bytes.empty() && cut.bytes.back() == '\n', "a piece ends with a line end");
      bill::CsvReader part(std::vector<char>(cut.bytes.begin(), cut.bytes.end()), reader.separator(),
                           cut.line);
      size_t count = 0;
      for (base::Result<bill::CsvRead> read = part.Next(record); read && *read != bill::CsvRead::End;
           read = part.Next(record)) {
        Keep(records, *read, record);
        ++count;
      }
      Check(count >= 1 && count <= most_records, "a piece holds 1 to most_records records");
      continue;
    }
    const base::Result<bill::CsvRead> read = reader.Next(record);
    Check(read.ok(), "bytes in memory read without fail");
    if (*read == bill::CsvRead::End) break;
    Keep(records, *read, record);
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t piece = size == 0 ? 1 : 1 + data[0] % 16;
  const size_t most = size < 2 ? 1 : 1 + data[1] % 64;
  const size_t most_records = size < 3 ? 1 : 1 + data[2] % 4;

  const std::vector<Read> reference = ReferenceReading(bytes);
  Check(Reading(bytes, 1 << 16, false, 0, 0) == reference, "whole, as the reference reads it");
  Check(Reading(bytes, piece, false, 0, 0) == reference, "in small reads");
  Check(Reading(bytes, 1 << 16, false, most, most_records) == reference, "cut for the threads");
  Check(Reading(bytes, piece, true, most, most_records) == reference,
        "cut for the threads from a slow source");
  return 0;
}
