// Tests of --bill: a small bill worked by hand (within one period, across
// 18:00, across midnight, at the weekend, across the change to summer time,
// quoted fields and other columns) priced as a table, as CSV in both
// separators read back, and as JSON parsed back; lines that cannot be read,
// each with its line number, while every other line is priced; and the
// input that cannot be priced at all.
#include "bill/bill.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bill/csv_reader.h"
#include "bill/text_source_for_tests.h"
#include "testing/german_time.h"
#include "testing/scoped_locale.h"

namespace bill {
namespace {


using test_support::ScopedGermanTime;

// Line 1 the header; the call with the note over two lines takes lines 5
// and 6. By hand:
//   10:30, 183 s Fern, Vormittag at 11.5 s: units at 0 ... 172.5 s      16  1.92
//   17:58, 300 s Region 200: 13.5 s until 18:00 (9 units), then 21.5 s   18  2.16
//   Friday 23:00, 6.5 h Fern, the workday schedule into Saturday:
//     Mondschein 3 h at 25 s (432), Nacht 3 h at 120 s (90), Freizeit
//     from 05:00 at 20 s (91, the last in the last second)             613 73.56
//   Saturday 14:00, 600 s Region 50, Freizeit at 45 s                    14  1.68
//   Sunday 31 March 01:50, 20 min Region 200 while the clock jumps to
//     03:00: Mondschein at 30 s for the 1200 s of the call              41  4.92
//   12:00, 90 s City, Nachmittag at 90 s: the second unit at 90 s         2  0.24
const std::string kBill =
    "Nummer;Beginn;Dauer;Zone;Notiz\n"
    "0221 4711;05.02.1996 10:30:00;183;Fern;\"Köln; Büro\"\n"
    "\"089 12 34\";05.02.1996 17:58;5:00;region 200;\"sagte \"\"hallo\"\"\"\n"
    "040 555;09.02.1996 23:00:00;6:30:00;FERN;\n"
    "0228 1;1996-02-10 14:00;10:00;Region50;\"zwei\nZeilen\"\n"
    "030 9;31.03.1996 01:50:00;20:00;Region 200;Sommerzeit\n"
    "0228 2;05.02.1996 12:00:00;0:01:30;City;\n";

struct Priced {
  int64_t line;
  int units;
  double dm;
  const char* dm_text;
};
const Priced kPriced[] = {{2, 16, 1.92, "1.92"},    {3, 18, 2.16, "2.16"}, {4, 613, 73.56, "73.56"},
                          {5, 14, 1.68, "1.68"},    {7, 41, 4.92, "4.92"}, {8, 2, 0.24, "0.24"}};

// The bill with commas: the separators within fields are quoted.
std::string WithCommas(std::string text) {
  for (char& c : text) {
    if (c == ';') c = ',';
  }
  return text;
}

struct Answer {
  int status = -1;
  std::string out, errors;
};

class BillTest : public ::testing::Test {
 protected:
  static Answer Price(const std::string& text, wording::AnswerFormat format, size_t piece = 1 << 16,
                      bool fail_at_end = false, std::string codeset = "UTF-8") {
    TextSource source(text, piece, fail_at_end);
    std::ostringstream out, errors;
    const BillOutput output{format, text::TextStyle{}, std::move(codeset)};
    Answer answer;
    answer.status = PriceBill(source, "rechnung.csv", tariff::kTariff1996, output, out, errors);
    answer.out = out.str();
    answer.errors = errors.str();
    return answer;
  }

 private:
  const ScopedGermanTime german_;
  const test_support::ScopedLocale locale_{"C.UTF-8"};  // messages with their umlauts
};

// The records of CSV text.
std::vector<std::vector<std::string>> Records(const std::string& text) {
  TextSource source(text);
  CsvReader reader(source);
  std::vector<std::vector<std::string>> records;
  CsvRecord record;
  while (reader.Next(record).value() == CsvRead::Record) {
    records.emplace_back();
    for (const CsvField& field : record.fields) records.back().emplace_back(field.text);
  }
  return records;
}

TEST_F(BillTest, ATableOfTheCallsAndTheirTotals) {
  const Answer answer = Price(kBill, wording::AnswerFormat::Text);
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.errors, "");
  EXPECT_EQ(answer.out,
            "Beginn                  Dauer  Zone        Einheiten          DM\n"
            "────────────────────────────────────────────────────────────────\n"
            "05.02.1996 10:30:00   0:03:03  Fern               16        1.92\n"
            "05.02.1996 17:58:00   0:05:00  Region 200         18        2.16\n"
            "09.02.1996 23:00:00   6:30:00  Fern              613       73.56\n"
            "10.02.1996 14:00:00   0:10:00  Region 50          14        1.68\n"
            "31.03.1996 01:50:00   0:20:00  Region 200         41        4.92\n"
            "05.02.1996 12:00:00   0:01:30  City                2        0.24\n"
            "\n"
            "Zone          Gespräche  Einheiten          DM\n"
            "──────────────────────────────────────────────\n"
            "City                  1          2        0.24\n"
            "Region 50             1         14        1.68\n"
            "Region 200            2         59        7.08\n"
            "Fern                  2        629       75.48\n"
            "──────────────────────────────────────────────\n"
            "Summe                 6        704       84.48\n"
            "\n"
            "6 Gespräche berechnet, keine Zeile abgewiesen\n"
            "Tarif der Deutschen Telekom vom 01.01.1996\n");
  // The same, whatever the blocks the input arrives in, and with commas.
  EXPECT_EQ(Price(kBill, wording::AnswerFormat::Text, 5).out, answer.out);
  EXPECT_EQ(Price(WithCommas(kBill), wording::AnswerFormat::Text).out, answer.out);
}

TEST_F(BillTest, CsvReadsBackWithTheFiguresAppended) {
  for (const bool commas : {false, true}) {
    SCOPED_TRACE(commas ? "commas" : "semicolons");
    const std::string input = commas ? WithCommas(kBill) : kBill;
    const Answer answer = Price(input, wording::AnswerFormat::Csv);
    EXPECT_EQ(answer.status, 0);
    const std::vector<std::vector<std::string>> in = Records(input);
    const std::vector<std::vector<std::string>> out = Records(answer.out);
    ASSERT_EQ(out.size(), in.size());
    std::vector<std::string> header = in[0];
    header.insert(header.end(), {"Einheiten", "DM"});
    EXPECT_EQ(out[0], header);
    for (size_t i = 1; i < out.size(); ++i) {
      std::vector<std::string> row = in[i];
      std::string dm = kPriced[i - 1].dm_text;
      if (!commas) dm[dm.find('.')] = ',';  // the decimal comma beside semicolons
      row.insert(row.end(), {std::to_string(kPriced[i - 1].units), dm});
      EXPECT_EQ(out[i], row);
    }
  }
  // The input's own quoting, line by line.
  EXPECT_TRUE(Price(kBill, wording::AnswerFormat::Csv)
                  .out.starts_with("Nummer;Beginn;Dauer;Zone;Notiz;Einheiten;DM\n"
                                   "0221 4711;05.02.1996 10:30:00;183;Fern;\"Köln; Büro\";16;1,92\n"
                                   "\"089 12 34\";05.02.1996 17:58;5:00;region 200;"
                                   "\"sagte \"\"hallo\"\"\";18;2,16\n"));
}

TEST_F(BillTest, CsvKeepsTheMarkAndLineEndAndFillsShortRows) {
  const struct {
    const char* what;
    std::string input, output;
  } cases[] = {
      {"a byte order mark, CRLF, a short row",
       "\xef\xbb\xbf" "Beginn;Dauer;Zone;Notiz\r\n05.02.1996 10:30;183;Fern\r\n",
       "\xef\xbb\xbf" "Beginn;Dauer;Zone;Notiz;Einheiten;DM\r\n05.02.1996 10:30;183;Fern;;16;1,92\r\n"},
      {"a quote inside an unquoted header field, CRLF",
       "Beginn;Dauer;Zone;No\"tiz\r\n05.02.1996 10:30;183;Fern;a\r\n",
       "Beginn;Dauer;Zone;\"No\"\"tiz\";Einheiten;DM\r\n05.02.1996 10:30;183;Fern;a;16;1,92\r\n"},
      {"CR alone, as older Macintosh programs wrote, mixed with the others",
       "Beginn;Dauer;Zone\r05.02.1996 10:30;183;Fern\r\n05.02.1996 10:30;60;City\n",
       "Beginn;Dauer;Zone;Einheiten;DM\r05.02.1996 10:30;183;Fern;16;1,92\r05.02.1996 10:30;60;City;1;0,12\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Whole and a byte at a time, where the LF of a CRLF comes alone.
    for (const size_t piece : {size_t{1} << 16, size_t{1}}) {
      const Answer answer = Price(c.input, wording::AnswerFormat::Csv, piece);
      EXPECT_EQ(answer.status, 0) << answer.errors;
      EXPECT_EQ(answer.out, c.output);
    }
  }
}

TEST_F(BillTest, JsonParsesBack) {
  const Answer answer = Price(kBill, wording::AnswerFormat::Json);
  EXPECT_EQ(answer.status, 0);
  const nlohmann::json json = nlohmann::json::parse(answer.out);
  const nlohmann::json& calls = json.at("gespraeche");
  ASSERT_EQ(calls.size(), std::size(kPriced));
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].at("zeile"), kPriced[i].line);
    EXPECT_EQ(calls[i].at("einheiten"), kPriced[i].units);
    EXPECT_DOUBLE_EQ(calls[i].at("dm").get<double>(), kPriced[i].dm);
  }
  EXPECT_EQ(calls[1].at("beginn"), "1996-02-05T17:58:00+01:00");
  EXPECT_EQ(calls[1].at("dauer"), 300);
  EXPECT_EQ(calls[1].at("zone"), "Region 200");
  EXPECT_EQ(calls[1].at("tagesart"), "Werktag");
  EXPECT_EQ(calls[1].at("spalten"),
            (nlohmann::json{{"Nummer", "089 12 34"}, {"Notiz", "sagte \"hallo\""}}));
  EXPECT_EQ(calls[3].at("tagesart"), "Wochenende");
  EXPECT_EQ(calls[3].at("spalten").at("Notiz"), "zwei\nZeilen");

  const nlohmann::json& sums = json.at("summen");
  EXPECT_EQ(sums.at("zonen").at("Region 200"),
            (nlohmann::json{{"gespraeche", 2}, {"einheiten", 59}, {"dm", 7.08}}));
  EXPECT_EQ(sums.at("gesamt").at("gespraeche"), 6);
  EXPECT_EQ(sums.at("gesamt").at("einheiten"), 704);
  EXPECT_DOUBLE_EQ(sums.at("gesamt").at("dm").get<double>(), 84.48);
  EXPECT_EQ(sums.at("abgewiesen"), 0);
}

// The two passes of 02:30 on 27 October 1996: three hours of Fern from the
// second, in winter time, run into Freizeit at 05:00. The table shows the
// start as written, the JSON with its offset.
TEST_F(BillTest, TheRepeatedHourByItsOffset) {
  const std::string bill =
      "Beginn;Dauer;Zone\n"
      "27.10.1996 02:30;3:00:00;Fern\n"
      "27.10.1996 02:30 MEZ;3:00:00;Fern\n";
  const Answer json = Price(bill, wording::AnswerFormat::Json);
  EXPECT_EQ(json.status, 0) << json.errors;
  const nlohmann::json calls = nlohmann::json::parse(json.out).at("gespraeche");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].at("beginn"), "1996-10-27T02:30:00+02:00");
  EXPECT_EQ(calls[0].at("einheiten"), 433);
  EXPECT_EQ(calls[1].at("beginn"), "1996-10-27T02:30:00+01:00");
  EXPECT_EQ(calls[1].at("einheiten"), 451);
  const Answer table = Price(bill, wording::AnswerFormat::Text);
  EXPECT_NE(table.out.find("27.10.1996 02:30:00   3:00:00  Fern              433"), std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("27.10.1996 02:30:00   3:00:00  Fern              451"), std::string::npos)
      << table.out;
}

TEST_F(BillTest, JsonTextOfTheLocalesCharacterSet) {
  const Answer answer = Price("Beginn;Dauer;Zone;Ort\n05.02.1996 10:30;183;Fern;K\xf6ln\n",
                              wording::AnswerFormat::Json, 1 << 16, false, "ISO-8859-1");
  EXPECT_EQ(nlohmann::json::parse(answer.out).at("gespraeche")[0].at("spalten").at("Ort"), "Köln");
}

// Easter Monday 1996 is charged by the weekend schedule: Freizeit at 20 s,
// units at 0 to 600 s, 31 of them (a workday morning's 11.5 s would make
// 53). On 1 July 1996 the units of Region 200 and Fern were lengthened,
// which the tariff does not hold: the answer says so.
TEST_F(BillTest, HolidaysAndTheTariffsLaterChange) {
  const std::string bill =
      "Beginn;Dauer;Zone\n08.04.1996 10:00;600;Fern\n01.07.1996 10:00;600;Fern\n";
  const Answer table = Price(bill, wording::AnswerFormat::Text);
  EXPECT_NE(table.out.find("08.04.1996 10:00:00   0:10:00  Fern               31        3.72\n"
                           "01.07.1996 10:00:00   0:10:00  Fern               53        6.36\n"),
            std::string::npos)
      << table.out;
  EXPECT_TRUE(table.out.ends_with(
      "Tarif der Deutschen Telekom vom 01.01.1996\n"
      "Ab 01.07.1996 längere Takte in Region 200 und Fern; gezeigt: Stand 01.01.1996\n"))
      << table.out;

  const nlohmann::json json = nlohmann::json::parse(Price(bill, wording::AnswerFormat::Json).out);
  const nlohmann::json& calls = json.at("gespraeche");
  EXPECT_EQ(calls[0].at("tagesart"), "Wochenende");
  EXPECT_EQ(calls[0].at("feiertag"), "Ostermontag");
  EXPECT_EQ(calls[0].at("einheiten"), 31);
  EXPECT_FALSE(calls[1].contains("feiertag"));
  EXPECT_EQ(json.at("hinweise").size(), 2u);
}

const std::string kBadLines =
    "Beginn;Dauer;Zone\n"
    "05.02.1996 10:30:00;183;Fern\n"
    "05.02.996 10:30;183;Fern\n"
    "05.02.1996 10:30;3 Min;Mond\n"
    "31.03.1996 02:30;60;Fern\n"
    "05.02.1996 10:30;183\n"
    "05.02.1996 10:30;183;Fern;zu viel\n"
    ";;\n"
    "05.02.1996 12:00:00;90;City\n"
    // Open to the end: the rest of the input is its field.
    "\"05.02.1996 10:30;183;Fern\n"
    "05.02.1996 12:00:00;90;City\n";

TEST_F(BillTest, BadLinesLoseNothing) {
  const Answer answer = Price(kBadLines, wording::AnswerFormat::Text);
  EXPECT_EQ(answer.status, 2);
  EXPECT_EQ(answer.errors,
            "taktuhr: \"rechnung.csv\", Zeile 3: Beginn \"05.02.996 10:30\": \"05.02.996\" ist kein Datum "
            "(TT.MM.JJJJ oder JJJJ-MM-TT)\n"
            "taktuhr: \"rechnung.csv\", Zeile 4: Dauer \"3 Min\": erwartet werden ganze Sekunden (183) "
            "oder [H:]MM:SS (3:03); Zone \"Mond\": erwartet wird City, Region 50, Region 200 oder "
            "Fern\n"
            "taktuhr: \"rechnung.csv\", Zeile 5: Beginn \"31.03.1996 02:30\": diese Uhrzeit gibt es an "
            "dem Tag nicht (Beginn der Sommerzeit)\n"
            "taktuhr: \"rechnung.csv\", Zeile 6: die Zeile hat nur 2 Felder, erwartet werden 3 wie in "
            "der Kopfzeile\n"
            "taktuhr: \"rechnung.csv\", Zeile 7: die Zeile hat 4 Felder, die Kopfzeile nur 3\n"
            "taktuhr: \"rechnung.csv\", Zeile 10: ein Anführungszeichen wird nicht geschlossen\n");
  EXPECT_NE(answer.out.find("05.02.1996 10:30:00   0:03:03  Fern               16        1.92\n"
                            "05.02.1996 12:00:00   0:01:30  City                2        0.24\n"),
            std::string::npos)
      << answer.out;
  EXPECT_NE(answer.out.find("\n2 Gespräche berechnet, 6 Zeilen abgewiesen\n"), std::string::npos)
      << answer.out;

  const Answer json = Price(kBadLines, wording::AnswerFormat::Json);
  EXPECT_EQ(json.status, 2);
  const nlohmann::json parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed.at("gespraeche").size(), 2u);
  EXPECT_EQ(parsed.at("summen").at("abgewiesen"), 6);
  EXPECT_EQ(Records(Price(kBadLines, wording::AnswerFormat::Csv).out).size(), 3u);
}

TEST_F(BillTest, InputThatCannotBePriced) {
  const struct {
    const char* what;
    std::string input;
    const char* error;
  } cases[] = {
      {"empty", "", "taktuhr: \"rechnung.csv\" ist leer; erwartet wird eine Kopfzeile mit Beginn, Dauer und Zone\n"},
      {"blank lines only", "\n \n", "taktuhr: \"rechnung.csv\" ist leer; erwartet wird eine Kopfzeile mit Beginn, Dauer und Zone\n"},
      {"a column missing", "Datum;Dauer;Zone\n05.02.1996 10:30;183;Fern\n",
       "taktuhr: \"rechnung.csv\", Zeile 1: in der Kopfzeile fehlt die Spalte \"Beginn\"; gefunden: "
       "\"Datum\", \"Dauer\", \"Zone\"\n"},
      {"two missing", "Beginn,Minuten\n",
       "taktuhr: \"rechnung.csv\", Zeile 1: in der Kopfzeile fehlen die Spalten \"Dauer\", \"Zone\"; "
       "gefunden: \"Beginn\", \"Minuten\"\n"},
      {"a column twice", "Beginn;Dauer;Zone;dauer\n",
       "taktuhr: \"rechnung.csv\", Zeile 1: die Spalte \"Dauer\" steht zweimal in der Kopfzeile\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer answer = Price(c.input, wording::AnswerFormat::Text);
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.errors, c.error);
  }
  // A header alone is a bill without calls.
  const Answer header = Price(" beginn ; DAUER ;Zone\n", wording::AnswerFormat::Text);
  EXPECT_EQ(header.status, 0);
  EXPECT_TRUE(header.out.ends_with("0 Gespräche berechnet, keine Zeile abgewiesen\n")) << header.out;
}

// A source whose line never ends: it gives up, with a read error, only
// after far more than the record limit.
class EndlessLine final : public ByteSource {
 public:
  base::Result<size_t> Read(char* buffer, size_t size) override {
    if (given_ >= (size_t{64} << 20)) return base::Problem{"zu weit gelesen"};
    std::memset(buffer, 'x', size);
    given_ += size;
    return size;
  }
  size_t given() const { return given_; }

 private:
  size_t given_ = 0;
};

// Nothing can be priced without a header: one over the record limit ends
// the bill at once, with its message and status 2.
TEST_F(BillTest, AHeaderOverTheLimitEndsTheBillAtOnce) {
  for (const BillPieces pieces : {BillPieces{}, BillPieces{2, 40, 8}}) {
    EndlessLine source;
    std::ostringstream out, errors;
    const BillOutput output{wording::AnswerFormat::Csv, text::TextStyle{}, "UTF-8"};
    EXPECT_EQ(PriceBill(source, "s.csv", tariff::kTariff1996, output, out, errors, pieces), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(errors.str(),
              "taktuhr: \"s.csv\", Zeile 1, Kopfzeile: die Zeile ist länger als 1 MiB, die Grenze eines "
              "Datensatzes\n");
    EXPECT_LE(source.given(), kMaxCsvRecordBytes + (size_t{1} << 17));
  }
}

TEST_F(BillTest, AFailedReadWritesWhatWasPricedButNoTotals) {
  const Answer answer = Price("Beginn;Dauer;Zone\n05.02.1996 10:30;183;Fern\n",
                              wording::AnswerFormat::Text, 1 << 16, /*fail_at_end=*/true);
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.errors, "taktuhr: Lesefehler\n");
  EXPECT_TRUE(answer.out.ends_with("05.02.1996 10:30:00   0:03:03  Fern               16        1.92\n"));
  EXPECT_EQ(answer.out.find("Summe"), std::string::npos);
}

TEST_F(BillTest, MessagesNameTheFileAsGiven) {
  // The name's bytes reach the error stream as they are wherever the
  // locale shows them, escaped where it cannot, and never respelt.
  const struct {
    const char* codeset;
    std::string name;
    std::string shown;
  } cases[] = {
      {"UTF-8", "/tmp/\x1b[31mÖ", "\"/tmp/\\e[31mÖ\""},
      {"ANSI_X3.4-1968", "/tmp/Ö\x7f", "\"/tmp/\\xc3\\x96\\x7f\""},
      {"ISO-8859-1", "/tmp/\xd6 \x9b", "\"/tmp/\xd6 \\x9b\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codeset);
    const BillOutput output{wording::AnswerFormat::Csv, text::TextStyle{}, c.codeset};
    TextSource source("Beginn;Dauer;Zone\n05.02.1996 10:30;3 Min;Fern\n");
    std::ostringstream out, errors;
    EXPECT_EQ(PriceBill(source, c.name, tariff::kTariff1996, output, out, errors, BillPieces{0}), 2);
    EXPECT_TRUE(errors.str().starts_with("taktuhr: " + c.shown + ", Zeile 2: Dauer \"3 Min\""))
        << errors.str();
    TextSource empty("");
    std::ostringstream nothing, said;
    EXPECT_EQ(PriceBill(empty, c.name, tariff::kTariff1996, output, nothing, said), 2);
    EXPECT_TRUE(said.str().starts_with("taktuhr: " + c.shown + " ist leer")) << said.str();
  }
}

TEST_F(BillTest, AFailedWriteIsStatusOne) {
  TextSource source(kBill);
  std::ostream nowhere(nullptr);
  std::ostringstream errors;
  const BillOutput output{wording::AnswerFormat::Csv, text::TextStyle{}, "UTF-8"};
  EXPECT_EQ(PriceBill(source, "", tariff::kTariff1996, output, nowhere, errors), 1);
  EXPECT_EQ(errors.str(), "taktuhr: Die Ausgabe konnte nicht geschrieben werden.\n");
}

TEST_F(BillTest, AFileThatCannotBeOpened) {
  std::ostringstream out, errors;
  const BillOutput output{wording::AnswerFormat::Text, text::TextStyle{}, "UTF-8"};
  EXPECT_EQ(AnswerBill("/nicht/da.csv", tariff::kTariff1996, output, out, errors), 2);
  EXPECT_EQ(errors.str(), "taktuhr: \"/nicht/da.csv\" gibt es nicht\n");
  EXPECT_EQ(AnswerBill("/", tariff::kTariff1996, output, out, errors), 2);
  EXPECT_EQ(out.str(), "");
}

// A bill long enough to be cut into many pieces: calls across the year,
// notes over two lines, CRLF, CR alone, blank lines, lines that cannot be priced, a
// quote left open up to a later line's quote; and at the end the lines
// that cannot be priced, with a quote never closed, or a last line without
// its line end.
std::string LongBill(bool open_at_end) {
  std::string text = "Nummer;Beginn;Dauer;Zone;Notiz\n";
  const char* const zones[] = {"City", "Region 50", "region200", "FERN"};
  for (int i = 0; i < 300; ++i) {
    char start[32];
    std::snprintf(start, sizeof(start), "%02d.%02d.1996 %02d:%02d:%02d", 1 + i % 28,
                  1 + i / 28 % 12, i * 7 % 24, i * 13 % 60, i % 60);
    const std::string call = std::to_string(i) + ";" + start + ";" + std::to_string(17 * i % 4000) +
                             ";" + zones[i % 4] + ";";
    if (i % 7 == 3) {
      text += call + "\"zwei\nZeilen; \"\"so\"\"\"\n";
    } else if (i % 11 == 5) {
      text += call.substr(0, call.size() - 1) + "x;\n";  // no zone of the tariff
    } else if (i % 13 == 0) {
      text += call + "\n\n";
    } else if (i % 17 == 2) {
      text += call + "zu;viel\n";
    } else if (i % 19 == 4) {
      text += call + "\r\n";
    } else if (i % 23 == 6) {
      text += call + "\r";
    } else if (i == 151) {
      text += "\"" + call + "\n";
    } else {
      text += call + "\n";
    }
  }
  if (open_at_end) return text + kBadLines.substr(kBadLines.find('\n') + 1);
  return text +
         kBadLines.substr(kBadLines.find('\n') + 1, kBadLines.find("\n\"") - kBadLines.find('\n')) +
         "05.02.1996 12:00:00;90;City";
}

TEST_F(BillTest, PiecesOnThreadsAnswerAsOneThread) {
  const auto price = [](const std::string& text, wording::AnswerFormat format, BillPieces pieces,
                        size_t read_piece, bool fail_at_end) {
    TextSource source(text, read_piece, fail_at_end);
    std::ostringstream out, errors;
    const BillOutput output{format, text::TextStyle{}, "UTF-8"};
    Answer answer;
    answer.status =
        PriceBill(source, "rechnung.csv", tariff::kTariff1996, output, out, errors, pieces);
    answer.out = out.str();
    answer.errors = errors.str();
    return answer;
  };
  for (const bool open_at_end : {false, true}) {
    const std::string bill = LongBill(open_at_end);
    const size_t open = bill.rfind("\n\"");
    // Lines end at LF, CRLF and CR alone.
    int64_t lines_before = 0;
    for (size_t i = 0; i < open; ++i) {
      lines_before += bill[i] == '\r' || (bill[i] == '\n' && (i == 0 || bill[i - 1] != '\r')) ? 1 : 0;
    }
    const std::string open_line =
        "Zeile " + std::to_string(lines_before + 2) + ": ein Anführungszeichen wird nicht geschlossen\n";
    for (const bool fail_at_end : {false, true}) {
      for (const wording::AnswerFormat format :
           {wording::AnswerFormat::Text, wording::AnswerFormat::Csv, wording::AnswerFormat::Json}) {
        const Answer one = price(bill, format, BillPieces{0}, 1 << 16, fail_at_end);
        // Not a bill that passes easily.
        EXPECT_EQ(one.status, fail_at_end ? 1 : 2);
        EXPECT_NE(one.errors.find("Zeile 3"), std::string::npos);
        EXPECT_GT(one.out.size(), 10000u);
        if (!fail_at_end) {
          // Refused only once the end is known.
          EXPECT_EQ(one.errors.ends_with(open_line), open_at_end) << one.errors;
          if (format == wording::AnswerFormat::Text) {
            EXPECT_NE(one.out.find("Summe"), std::string::npos);
          }
        }
        for (const unsigned threads : {1U, 3U}) {
          for (const size_t bytes : {size_t{1}, size_t{40}, size_t{300}, size_t{1} << 15}) {
            for (const size_t read_piece : {size_t{7}, size_t{1} << 16}) {
              SCOPED_TRACE(std::to_string(threads) + " threads, pieces of " +
                           std::to_string(bytes) + " bytes read in " + std::to_string(read_piece) +
                           (format == wording::AnswerFormat::Csv    ? ", CSV"
                            : format == wording::AnswerFormat::Json ? ", JSON"
                                                                    : ", table") +
                           (fail_at_end ? ", failing at the end" : "") +
                           (open_at_end ? ", open at the end" : ""));
              // Few records a piece where pieces are large, so that the
              // bound on records cuts too.
              const size_t records = bytes > 1000 ? 5 : 1024;
              const Answer pieces =
                  price(bill, format, BillPieces{threads, bytes, records}, read_piece, fail_at_end);
              EXPECT_EQ(pieces.status, one.status);
              EXPECT_EQ(pieces.out, one.out);
              EXPECT_EQ(pieces.errors, one.errors);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace bill
