// libFuzzer target of the bill's CSV reader: any bytes must read as a plain
// reference reading of RFC 4180 reads them (the same records, fields, lines
// and refusals) with Python's csv module's line ends, whole, handed out by the source in reads of any size, and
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

enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };

// The state after `c` outside a line end; `closed` when `c` ends a field.
State Step(State state, char c, char separator, std::string* field, bool* closed) {
  *closed = false;
  const auto add = [field](char ch) {
    if (field != nullptr) *field += ch;
  };
  switch (state) {
    case State::FieldStart:
      if (c == '"') return State::Quoted;
      [[fallthrough]];
    case State::Unquoted:
    case State::QuoteSeen:
      if (state == State::QuoteSeen && c == '"') {
        add('"');
        return State::Quoted;
      }
      if (c == separator) {
        *closed = true;
        return State::FieldStart;
      }
      add(c);
      return State::Unquoted;
    case State::Quoted:
      if (c == '"') return State::QuoteSeen;
      add(c);
      return State::Quoted;
  }
  return state;
}

// The reference: one pass, a byte at a time, with nothing held back. A
// quote opens a field only at its start; LF, CRLF and a CR alone end a
// line, as Python's csv module reads them.
std::vector<Read> ReferenceReading(std::string_view input) {
  if (input.starts_with("\xef\xbb\xbf")) input.remove_prefix(3);
  const auto line_break = [input](size_t at) {
    return input[at] == '\r' || (input[at] == '\n' && (at == 0 || input[at - 1] != '\r'));
  };
  // The header's separator: of ';' and ',' the one it has more of outside
  // quotes when read with it, ';' when even.
  int64_t counts[2] = {0, 0};
  for (const int i : {0, 1}) {
    const char separator = i == 0 ? ';' : ',';
    State state = State::FieldStart;
    for (const char c : input) {
      if (state != State::Quoted && (c == '\n' || c == '\r')) break;
      bool closed = false;
      state = Step(state, c, separator, nullptr, &closed);
      counts[i] += closed ? 1 : 0;
    }
  }
  const char separator = counts[1] > counts[0] ? ',' : ';';

  std::vector<Read> records;
  int64_t line = 1;
  size_t at = 0;
  while (at < input.size()) {
    Read record;
    record.line = line;
    std::string field;
    State state = State::FieldStart;
    bool ended = false;
    for (; at < input.size() && !ended; ++at) {
      const char c = input[at];
      if (line_break(at)) ++line;
      if (state != State::Quoted && (c == '\n' || c == '\r')) {
        ended = true;
        if (c == '\r' && at + 1 < input.size() && input[at + 1] == '\n') ++at;
        continue;
      }
      bool closed = false;
      state = Step(state, c, separator, &field, &closed);
      if (closed) {
        record.fields.push_back(field);
        field.clear();
      }
    }
    if (state == State::Quoted) {
      // Open to the end: the rest is this record, refused.
      records.push_back(Read{record.line, {}, true});
      break;
    }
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
      Check(!cut.bytes.empty() && (cut.bytes.back() == '\n' || cut.bytes.back() == '\r'),
            "a piece ends with a line end");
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
