// Tests of the CSV reader: the separator the header uses, quoted fields
// with separators, line breaks and doubled quotes, LF, CRLF and CR alone as
// Python's csv module reads them, the byte order mark, line numbers,
// records cut anywhere by the input's blocks, the lines after a record that
// cannot be read, and a header that cannot end.
#include "bill/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bill/text_source_for_tests.h"

namespace bill {
namespace {


struct Read {
  int64_t line;
  std::vector<std::string> fields;  // of a readable record
  std::string problem;              // of one that is not
  bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Read& r) {
  out << "line " << r.line << " [";
  for (const std::string& f : r.fields) out << "<" << f << ">";
  return out << "] " << r.problem;
}

// Every record of `text`, its input handed out `piece` bytes at a time.
std::vector<Read> ReadAll(const std::string& text, size_t piece) {
  TextSource source(text, piece);
  CsvReader reader(source);
  std::vector<Read> records;
  CsvRecord record;
  for (;;) {
    const base::Result<CsvRead> read = reader.Next(record);
    if (!read) {
      ADD_FAILURE() << read.problem().message;
      break;
    }
    if (*read == CsvRead::End) break;
    Read r{record.line, {}, record.problem};
    for (const CsvField& field : record.fields) r.fields.emplace_back(field.text);
    records.push_back(r);
  }
  return records;
}

struct ReaderCase {
  const char* what;
  std::string text;
  std::vector<Read> records;
};

TEST(CsvReader, RecordsFieldsAndLines) {
  const ReaderCase cases[] = {
      {"semicolons, last line without a line end",
       "Beginn;Dauer;Zone\n05.02.1996 10:30;183;Fern",
       {{1, {"Beginn", "Dauer", "Zone"}, ""}, {2, {"05.02.1996 10:30", "183", "Fern"}, ""}}},
      {"commas, an empty field and a trailing separator",
       "a,b,c\r\n1,,3,\r\n",
       {{1, {"a", "b", "c"}, ""}, {2, {"1", "", "3", ""}, ""}}},
      {"the separator the header has more of",
       "Beginn,Dauer,Zone,Notiz; privat\n1,2,3,4;5\n",
       {{1, {"Beginn", "Dauer", "Zone", "Notiz; privat"}, ""}, {2, {"1", "2", "3", "4;5"}, ""}}},
      {"quotes: separator, doubled quote, line break; lines counted on",
       "a;b\n\"x;y\";\"sagte \"\"ja\"\"\"\n\"zwei\nZeilen\";z\nletzte;1\n",
       {{1, {"a", "b"}, ""},
        {2, {"x;y", "sagte \"ja\""}, ""},
        {3, {"zwei\nZeilen", "z"}, ""},
        {5, {"letzte", "1"}, ""}}},
      {"a quote inside an unquoted field, text after a closing quote",
       "a;b\n5\" Disk;\"ab\"c\n",
       {{1, {"a", "b"}, ""}, {2, {"5\" Disk", "abc"}, ""}}},
      {"byte order mark and empty lines",
       "\xef\xbb\xbf" "a;b\n\n1;2\n",
       {{1, {"a", "b"}, ""}, {2, {""}, ""}, {3, {"1", "2"}, ""}}},
      // Line ends as Python's csv module reads them (its expectations here
      // are what csv.reader gives for the same text, read with newline='').
      {"LF, CRLF and CR alone, mixed",
       "a;b\r1;2\r\n3;4\n5;6\r",
       {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}, {3, {"3", "4"}, ""}, {4, {"5", "6"}, ""}}},
      {"within quotes kept as they stand, each a line",
       "a;b\r\"x\ry\r\nz\n\";1\r2;\"3\"\r\n",
       {{1, {"a", "b"}, ""}, {2, {"x\ry\r\nz\n", "1"}, ""}, {6, {"2", "3"}, ""}}},
      {"CR CR LF: a line end, then an empty line",
       "a;b\r\r\n1;2\n\r",
       {{1, {"a", "b"}, ""}, {2, {""}, ""}, {3, {"1", "2"}, ""}, {4, {""}, ""}}},
      {"a quote inside a header field, CRLF",
       "Beginn;Dauer;Zone;No\"tiz\r\n1;2;3;4\r\n",
       {{1, {"Beginn", "Dauer", "Zone", "No\"tiz"}, ""}, {2, {"1", "2", "3", "4"}, ""}}},
      {"a quote inside a field opens nothing, for the separator neither",
       "a\"b;c;d\"e,f\n1;2;3,4\n",
       {{1, {"a\"b", "c", "d\"e,f"}, ""}, {2, {"1", "2", "3,4"}, ""}}},
      {"a quote never closed holds the rest of the input",
       "a;b\n1;2\n\"offen;1\n2;3\n",
       {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}, {3, {}, "ein Anführungszeichen wird nicht geschlossen"}}},
  };
  for (const ReaderCase& c : cases) {
    // Whole, and cut into pieces of every small size, so that records and
    // the byte order mark straddle the reads.
    for (const size_t piece : {size_t{1} << 16, size_t{1}, size_t{2}, size_t{3}, size_t{7}}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
      EXPECT_EQ(ReadAll(c.text, piece), c.records);
    }
  }
}

TEST(CsvReader, KnowsTheHeadersSeparatorMarkAndLineEnd) {
  const struct {
    const char* text;
    char separator;
    bool byte_order_mark;
    const char* line_end;
    size_t fields;  // of the header
  } cases[] = {
      {"\xef\xbb\xbf" "a,b\r\n1,2\r\n", ',', true, "\r\n", 2},
      {"a;b\n1;2\r\n", ';', false, "\n", 2},
      {"a;b\r1;2\r\n", ';', false, "\r", 2},
      {"a;b", ';', false, "\n", 2},
      {"Beginn;Dauer;Zone;No\"tiz\r\n", ';', false, "\r\n", 4},
      {"\"a;b;c\",d\n", ',', false, "\n", 2},
  };
  for (const auto& c : cases) {
    // Cut after every byte too: the CR of a CRLF may come alone.
    for (const size_t piece : {size_t{1} << 16, size_t{1}}) {
      SCOPED_TRACE(std::string(c.text) + ", pieces of " + std::to_string(piece));
      TextSource source(c.text, piece);
      CsvReader reader(source);
      CsvRecord record;
      ASSERT_TRUE(reader.Next(record).ok());
      EXPECT_EQ(reader.separator(), c.separator);
      EXPECT_EQ(reader.byte_order_mark(), c.byte_order_mark);
      EXPECT_EQ(reader.line_end(), c.line_end);
      EXPECT_EQ(record.fields.size(), c.fields);
    }
  }
}

// Input without end: bytes of a line that never ends, or a quote never
// closed over line after line; a source that gives up after 64 MiB.
class EndlessSource final : public ByteSource {
 public:
  explicit EndlessSource(std::string start, char fill) : start_(std::move(start)), fill_(fill) {}
  base::Result<size_t> Read(char* buffer, size_t size) override {
    if (given_ >= (size_t{64} << 20)) return base::Problem{"zu weit gelesen"};
    for (size_t i = 0; i < size; ++i) buffer[i] = given_ + i < start_.size() ? start_[given_ + i] : fill_;
    given_ += size;
    return size;
  }
  size_t given() const { return given_; }

 private:
  std::string start_;
  char fill_;
  size_t given_ = 0;
};

TEST(CsvReader, AHeaderOverTheLimitIsRefusedAtOnce) {
  const struct {
    const char* start;
    char fill;
    const char* problem;  // its start, and its end after the line reached
  } cases[] = {
      {"", '\0', "die Zeile ist länger als 1 MiB"},
      {"\r\nBeginn;\"", '\n', "der Datensatz ist schon bis Zeile "},
  };
  const std::string limit = "länger als 1 MiB, die Grenze eines Datensatzes";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    EndlessSource source(c.start, c.fill);
    CsvReader reader(source);
    CsvRecord record;
    base::Result<CsvRead> read = reader.NextHeader(record);
    if (c.start[0] == '\r') read = reader.NextHeader(record);  // past the empty line
    ASSERT_TRUE(read.ok()) << read.problem().message;
    EXPECT_EQ(*read, CsvRead::Unreadable);
    EXPECT_TRUE(record.problem.starts_with(c.problem) && record.problem.ends_with(limit)) << record.problem;
    EXPECT_LE(source.given(), kMaxCsvRecordBytes + (size_t{1} << 17));
  }
}

// Every record of `text` as the reading thread and the pricing threads
// see them: pieces cut by TakeRecords (of at most `most` bytes and
// `most_records` records) read by readers of their own, the rest by Next.
std::vector<Read> ReadCut(const std::string& text, size_t most, size_t most_records) {
  TextSource source(text, 1 << 16);
  CsvReader reader(source);
  std::vector<Read> records;
  CsvRecord record;
  const auto keep = [&records](const CsvRecord& r) {
    Read read{r.line, {}, r.problem};
    for (const CsvField& field : r.fields) read.fields.emplace_back(field.text);
    records.push_back(read);
  };
  CsvRecords cut;
  for (;;) {
    if (!records.empty() && reader.TakeRecords(most, most_records, cut)) {
      CsvReader piece(std::vector<char>(cut.bytes.begin(), cut.bytes.end()), reader.separator(), cut.line);
      for (base::Result<CsvRead> read = piece.Next(record); read && *read != CsvRead::End;
           read = piece.Next(record)) {
        keep(record);
      }
      continue;
    }
    const base::Result<CsvRead> read = reader.Next(record);
    if (!read || *read == CsvRead::End) break;
    keep(record);
  }
  return records;
}

TEST(CsvReader, TheRecordLimit) {
  constexpr size_t kMax = kMaxCsvRecordBytes;
  const std::string too_long = "die Zeile ist länger als 1 MiB, die Grenze eines Datensatzes";
  // A quoted field of `size` bytes in lines of `line` bytes (line end
  // included), closed: a record of size + 4 bytes, "1;" and the quotes.
  const auto quoted = [](size_t size, size_t line) {
    std::string field;
    while (field.size() < size) {
      const size_t n = std::min(line, size - field.size());
      field += std::string(n - 1, 'n') + (n == line ? "\n" : "n");
    }
    return field;
  };
  const auto lines_in = [](const std::string& text) {
    return static_cast<int64_t>(std::count(text.begin(), text.end(), '\n'));
  };
  const std::string under = quoted(kMax - 5, 300000), at = quoted(kMax - 4, 300000),
                    over = quoted(kMax - 3, 300000);
  const std::string phantom = std::string(300000, 'n') + "\n" + std::string(300000, 'n') + "\n" +
                              std::string(300000, 'n') + "\n" + std::string(300000, 'n') +
                              "\n05.02.1996 11:00:00;600\n";
  const std::string plain_over(kMax + 1, 'x');
  const ReaderCase cases[] = {
      {"just under the limit, quoted across lines",
       "a;b\n1;\"" + under + "\"\n2;3\n",
       {{1, {"a", "b"}, ""}, {2, {"1", under}, ""}, {3 + lines_in(under), {"2", "3"}, ""}}},
      {"at the limit", "a;b\n1;\"" + at + "\"\r\n2;3\n",
       {{1, {"a", "b"}, ""}, {2, {"1", at}, ""}, {3 + lines_in(at), {"2", "3"}, ""}}},
      {"just over: one record refused, read on after its end",
       "a;b\n1;\"" + over + "\"\n2;3\n",
       {{1, {"a", "b"}, ""},
        {2, {}, "der Datensatz bis Zeile " + std::to_string(2 + lines_in(over)) +
                    " ist länger als 1 MiB, die Grenze eines Datensatzes"},
        {3 + lines_in(over), {"2", "3"}, ""}}},
      {"nothing inside the quotes is a record",
       "a;b\n1;\"" + phantom + "\"\n2;3\n",
       {{1, {"a", "b"}, ""},
        {2, {}, "der Datensatz bis Zeile 7 ist länger als 1 MiB, die Grenze eines Datensatzes"},
        {8, {"2", "3"}, ""}}},
      {"a plain line over the limit, a quote in it",
       "a;b\n" + plain_over + ";\"x\ny\"\n2;3\n",
       {{1, {"a", "b"}, ""},
        {2, {}, "der Datensatz bis Zeile 3 ist länger als 1 MiB, die Grenze eines Datensatzes"},
        {4, {"2", "3"}, ""}}},
      {"over the limit at the end of the input", "a;b\n" + plain_over,
       {{1, {"a", "b"}, ""}, {2, {}, too_long}}},
      {"over the limit with its quote open to the end",
       "a;b\n1;\"" + phantom,
       {{1, {"a", "b"}, ""},
        {2, {}, "ein Anführungszeichen wird nicht geschlossen; der Datensatz reicht bis zum Ende der "
                "Eingabe (Zeile 7) und ist länger als 1 MiB, die Grenze eines Datensatzes"}}},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadAll(c.text, 1 << 16), c.records);
    EXPECT_EQ(ReadAll(c.text, 4093), c.records);
    // Cut for the threads, the long record where a piece would end.
    for (const size_t most : {size_t{4}, size_t{100}, size_t{1} << 15}) {
      SCOPED_TRACE("pieces of " + std::to_string(most) + " bytes");
      EXPECT_EQ(ReadCut(c.text, most, 1024), c.records);
    }
  }
}

TEST(CsvReader, PiecesForTheThreadsEndWithWholeRecords) {
  // Quotes holding line ends and separators across every piece boundary,
  // short lines beyond the bound on records.
  std::string text = "a;b\n";
  for (int i = 0; i < 300; ++i) text += std::to_string(i) + ";\"x\n" + std::to_string(i) + ";y\"\n";
  for (int i = 0; i < 3000; ++i) text += "z\n";
  const std::vector<Read> whole = ReadAll(text, 1 << 16);
  for (const size_t most : {size_t{1}, size_t{7}, size_t{64}, size_t{1} << 15}) {
    for (const size_t most_records : {size_t{1}, size_t{3}, size_t{1024}}) {
      SCOPED_TRACE(std::to_string(most) + " bytes, " + std::to_string(most_records) + " records");
      EXPECT_EQ(ReadCut(text, most, most_records), whole);
    }
  }
}

TEST(CsvReader, AFailedReadIsAProblem) {
  TextSource source("a;b\n1;2", 1 << 16, /*fail_at_end=*/true);
  CsvReader reader(source);
  CsvRecord record;
  ASSERT_EQ(reader.Next(record).value(), CsvRead::Record);
  const base::Result<CsvRead> read = reader.Next(record);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.problem().message, "Lesefehler");
}

}  // namespace
}  // namespace bill
