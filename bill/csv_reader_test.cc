// Tests of the CSV reader: the separator the header uses, quoted fields
// with separators, line breaks and doubled quotes, CRLF, the byte order
// mark, line numbers, records cut anywhere by the input's blocks, and the
// lines after a record that cannot be read.
#include "bill/csv_reader.h"

#include <gtest/gtest.h>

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
      {"a quote never closed costs its own line only",
       "a;b\n\"offen;1\n2;3\n",
       {{1, {"a", "b"}, ""},
        {2, {}, "ein Anführungszeichen wird nicht geschlossen"},
        {3, {"2", "3"}, ""}}},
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
  TextSource source("\xef\xbb\xbf" "a,b\r\n1,2\r\n");
  CsvReader reader(source);
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record).ok());
  EXPECT_EQ(reader.separator(), ',');
  EXPECT_TRUE(reader.byte_order_mark());
  EXPECT_EQ(reader.line_end(), "\r\n");
  ASSERT_EQ(record.fields.size(), 2u);
  EXPECT_EQ(record.fields[1].text, "b");
}

TEST(CsvReader, AnOverlongLineIsPassedOver) {
  const std::string text = "a;b\n" + std::string(kMaxCsvRecordBytes + 10, 'x') + "\n1;2\n";
  const std::vector<Read> records = ReadAll(text, 1 << 16);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].line, 2);
  EXPECT_EQ(records[1].problem, "Zeile 2 ist länger als 1 MiB");
  EXPECT_EQ(records[2], (Read{3, {"1", "2"}, ""}));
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
