// Tests of the bill checked against a column of charges: each charge read
// and compared (units, amounts with comma or point, fields that cannot be
// read), the marks and sums of the table, the columns CSV and JSON append
// and the exit status; the totals' columns however large the sums; and the
// days a bill's notes and a booked weekend rate follow.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bill/bill.h"
#include "bill/bill_table.h"
#include "bill/text_source_for_tests.h"
#include "testing/german_time.h"
#include "testing/scoped_locale.h"

namespace bill {
namespace {

using test_support::ScopedGermanTime;

struct Answer {
  int status = -1;
  std::string out, errors;
};

class BillCheckTest : public ::testing::Test {
 protected:
  static Answer Price(const std::string& text, wording::AnswerFormat format,
                      const tariff::Tariff& tariff = tariff::kTariff1996, BillPieces pieces = {}) {
    TextSource source(text);
    std::ostringstream out, errors;
    Answer answer;
    answer.status = PriceBill(source, "", tariff, BillOutput{format, text::TextStyle{}, "UTF-8"},
                              out, errors, pieces);
    answer.out = out.str();
    answer.errors = errors.str();
    return answer;
  }

 private:
  const ScopedGermanTime german_;
  const test_support::ScopedLocale locale_{"C.UTF-8"};
};

// 05.02.1996 10:30, 183 s Fern: 16 units, 1.92 DM by the tariff.
TEST_F(BillCheckTest, EachChargeIsReadAndCompared) {
  const struct {
    const char* column;
    const char* charged;
    int status;
    int64_t units, pfennig;  // the difference, when read
    const char* error;       // or the message
  } cases[] = {
      {"Einheiten", "16", 0, 0, 0, nullptr},
      {"einheiten", " 18 ", 3, 2, 24, nullptr},
      {"Einheiten", "15", 3, -1, -12, nullptr},
      {"Betrag", "1,92", 0, 0, 0, nullptr},
      {"Betrag", "2.16", 3, 2, 24, nullptr},
      {"DM", "1,8", 3, -1, -12, nullptr},
      {"DM", "2", 3, 1, 8, nullptr},  // 8 Pfennig: the nearest whole unit
      {"Betrag", "1,925", 2, 0, 0, "Betrag \"1,925\": erwartet wird ein Betrag in DM (1,92 oder 1.92)"},
      {"Betrag", "1,92 DM", 2, 0, 0, "Betrag \"1,92 DM\": erwartet wird ein Betrag in DM (1,92 oder 1.92)"},
      {"Einheiten", "16x", 2, 0, 0, "Einheiten \"16x\": erwartet wird eine ganze Zahl von Einheiten (16)"},
      {"Einheiten", "", 2, 0, 0, "Einheiten \"\": erwartet wird eine ganze Zahl von Einheiten (16)"},
      {"Einheiten", "-1", 2, 0, 0, "Einheiten \"-1\": erwartet wird eine ganze Zahl von Einheiten (16)"},
      // The same bound for units and amounts, however many digits.
      {"Einheiten", "40000", 3, 39984, 479808, nullptr},
      {"Einheiten", "0040000", 3, 39984, 479808, nullptr},
      {"Einheiten", "40001", 2, 0, 0, "Einheiten \"40001\": höchstens 40000"},
      {"Einheiten", "1000000000", 2, 0, 0, "Einheiten \"1000000000\": höchstens 40000"},
      {"Betrag", "4800,00", 3, 39984, 479808, nullptr},
      {"DM", "4800.01", 2, 0, 0, "DM \"4800.01\": höchstens 4800,00 DM, der Preis von 40000 Einheiten"},
      {"Betrag", "99999999999999999999,99", 2, 0, 0,
       "Betrag \"99999999999999999999,99\": höchstens 4800,00 DM, der Preis von 40000 Einheiten"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.charged);
    const std::string bill =
        "Beginn;Dauer;Zone;" + std::string(c.column) + "\n05.02.1996 10:30;183;Fern;" + c.charged + "\n";
    const Answer answer = Price(bill, wording::AnswerFormat::Json);
    EXPECT_EQ(answer.status, c.status);
    const nlohmann::json json = nlohmann::json::parse(answer.out);
    if (c.error != nullptr) {
      EXPECT_EQ(answer.errors, "taktuhr: Zeile 2: " + std::string(c.error) + "\n");
      EXPECT_TRUE(json.at("gespraeche").empty());
      continue;
    }
    EXPECT_EQ(answer.errors, "");
    const nlohmann::json& call = json.at("gespraeche").at(0);
    EXPECT_EQ(call.at("differenz").at("einheiten"), c.units);
    EXPECT_DOUBLE_EQ(call.at("differenz").at("dm").get<double>(), static_cast<double>(c.pfennig) / 100);
    EXPECT_EQ(call.at("einheiten"), 16);
    const nlohmann::json& sums = json.at("summen");
    EXPECT_EQ(sums.at("zu_viel").at("gespraeche"), c.pfennig > 0 ? 1 : 0);
    EXPECT_EQ(sums.at("zu_wenig").at("gespraeche"), c.pfennig < 0 ? 1 : 0);
  }
}

const std::string kCheckedBill =
    "Beginn;Dauer;Zone;Einheiten\n"
    "05.02.1996 10:30:00;183;Fern;16\n"
    "05.02.1996 17:58;5:00;Region 200;20\n"
    "09.02.1996 23:00:00;6:30:00;Fern;600\n"
    "08.04.1996 14:00;10:00;Region 50;15\n"
    "08.04.1996 14:00;10:00;City;4\n";

TEST_F(BillCheckTest, TheTableMarksTheCallsThatDifferAndSumsEachSide) {
  const Answer answer = Price(kCheckedBill, wording::AnswerFormat::Text);
  EXPECT_EQ(answer.status, 3);
  EXPECT_EQ(answer.errors, "");
  EXPECT_EQ(answer.out,
            "Beginn                  Dauer  Zone        Einheiten          DM  Diff. Diff. DM\n"
            "────────────────────────────────────────────────────────────────────────────────\n"
            "05.02.1996 10:30:00   0:03:03  Fern               16        1.92\n"
            "05.02.1996 17:58:00   0:05:00  Region 200         18        2.16     +2    +0.24\n"
            "09.02.1996 23:00:00   6:30:00  Fern              613       73.56    -13    -1.56\n"
            "08.04.1996 14:00:00   0:10:00  Region 50          14        1.68     +1    +0.12\n"
            "08.04.1996 14:00:00   0:10:00  City                5        0.60     -1    -0.12\n"
            "\n"
            "Zone          Gespräche  Einheiten          DM\n"
            "──────────────────────────────────────────────\n"
            "City                  1          5        0.60\n"
            "Region 50             1         14        1.68\n"
            "Region 200            1         18        2.16\n"
            "Fern                  2        629       75.48\n"
            "──────────────────────────────────────────────\n"
            "Summe                 5        666       79.92\n"
            "\n"
            "5 Gespräche berechnet, keine Zeile abgewiesen\n"
            "Zu viel berechnet: 2 Gespräche, zusammen 3 Einheiten, 0.36 DM\n"
            "Zu wenig berechnet: 2 Gespräche, zusammen 14 Einheiten, 1.68 DM\n"
            "Tarif der Deutschen Telekom vom 01.01.1996\n");
  // Pieces on threads give the same, and so does a bill that agrees, but
  // with status 0 and one line for the check.
  EXPECT_EQ(Price(kCheckedBill, wording::AnswerFormat::Text, tariff::kTariff1996, {2, 40}).out,
            answer.out);
  const Answer agreed = Price("Beginn;Dauer;Zone;Einheiten\n05.02.1996 10:30:00;183;Fern;16\n",
                              wording::AnswerFormat::Text);
  EXPECT_EQ(agreed.status, 0);
  EXPECT_NE(agreed.out.find("\nAlle Gespräche wie nach dem Tarif berechnet\n"), std::string::npos);
  EXPECT_NE(agreed.out.find("Diff. DM\n"), std::string::npos);
  // Nothing priced, nothing compared: no claim that all agree.
  const Answer refused = Price("Beginn;Dauer;Zone;Einheiten\n05.02.1996 10:30:00;183;Fern;x\n",
                               wording::AnswerFormat::Text);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.out.find("\n0 Gespräche berechnet, 1 Zeile abgewiesen\nKein Gespräch mit dem Tarif verglichen\n"),
            std::string::npos);
  EXPECT_EQ(refused.out.find("Alle Gespräche"), std::string::npos);
}

// 2 for a refused line wins over 3 for a difference, as does a bill with
// a refused line and no difference.
TEST_F(BillCheckTest, ARefusedLineWinsOverADifference) {
  const std::string head = "Beginn;Dauer;Zone;Einheiten\n";
  const std::string differs = "05.02.1996 10:30;183;Fern;17\n";
  const std::string refused = "05.02.1996 10:30;3 Min;Fern;16\n";
  const std::string agrees = "05.02.1996 10:30;183;Fern;16\n";
  const struct {
    std::string bill;
    int status;
  } cases[] = {
      {head + differs + refused, 2},
      {head + agrees + refused, 2},
      {head + agrees + differs, 3},
      {head + agrees, 0},
      // Without a column of charges nothing is compared.
      {"Beginn;Dauer;Zone\n05.02.1996 10:30;183;Fern\n", 0},
  };
  for (const wording::AnswerFormat format :
       {wording::AnswerFormat::Text, wording::AnswerFormat::Csv, wording::AnswerFormat::Json}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.bill);
      EXPECT_EQ(Price(c.bill, format).status, c.status);
    }
  }
}

// Einheiten is compared before Betrag and DM; the column compared must be
// named once, the others may repeat as any other column.
TEST_F(BillCheckTest, TheUnitsAreComparedFirstAndNamedOnce) {
  const Answer units =
      Price("Beginn;Dauer;Zone;DM;Einheiten;DM\n05.02.1996 10:30;183;Fern;9,99;17;0\n",
            wording::AnswerFormat::Json);
  EXPECT_EQ(units.status, 3);
  EXPECT_EQ(nlohmann::json::parse(units.out).at("gespraeche").at(0).at("abgerechnet"),
            (nlohmann::json{{"einheiten", 17}}));
  const Answer twice = Price("Beginn;Dauer;Zone;Betrag;betrag\n", wording::AnswerFormat::Text);
  EXPECT_EQ(twice.status, 2);
  EXPECT_EQ(twice.out, "");
  EXPECT_EQ(twice.errors, "taktuhr: Zeile 1: die Spalte \"Betrag\" steht zweimal in der Kopfzeile\n");
}

TEST_F(BillCheckTest, CsvAppendsTheDifferenceUnderNamesTheInputDoesNotHave) {
  const struct {
    const char* header;
    const char* appended;
  } cases[] = {
      {"Beginn;Dauer;Zone", "Einheiten;DM"},
      {"Beginn;Dauer;Zone;Einheiten",
       "Einheiten (Tarif);DM (Tarif);Differenz Einheiten;Differenz DM"},
      {"Beginn;Dauer;Zone;Betrag;DM (tarif)",
       "Einheiten (Tarif);DM (Tarif) (taktuhr);Differenz Einheiten;Differenz DM"},
      {"Beginn;Dauer;Zone;Notiz; einheiten ", "Einheiten (Tarif);DM (Tarif);Differenz Einheiten;Differenz DM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const Answer answer = Price(std::string(c.header) + "\n", wording::AnswerFormat::Csv);
    EXPECT_EQ(answer.out, std::string(c.header) + ";" + c.appended + "\n");
  }
  const std::string expected =
      "Beginn;Dauer;Zone;Einheiten;Einheiten (Tarif);DM (Tarif);Differenz Einheiten;Differenz DM\n"
      "05.02.1996 10:30:00;183;Fern;16;16;1,92;0;0,00\n"
      "05.02.1996 17:58;5:00;Region 200;20;18;2,16;2;0,24\n"
      "09.02.1996 23:00:00;6:30:00;Fern;600;613;73,56;-13;-1,56\n"
      "08.04.1996 14:00;10:00;Region 50;15;14;1,68;1;0,12\n"
      "08.04.1996 14:00;10:00;City;4;5;0,60;-1;-0,12\n";
  EXPECT_EQ(Price(kCheckedBill, wording::AnswerFormat::Csv).out, expected);
  // Priced in pieces on threads, whose writers never see the header.
  EXPECT_EQ(Price(kCheckedBill, wording::AnswerFormat::Csv, tariff::kTariff1996, {2, 40}).out,
            expected);
}

// Every row of every charge the bill accepts within 80 columns: the
// longest calls at the shortest interval, charged nothing or the most.
TEST_F(BillCheckTest, EveryRowFitsIn80Columns) {
  const std::string calls[] = {"05.02.1996 09:00;99:59:59;Fern", "05.02.1996 09:00;0;City"};
  const struct {
    const char* column;
    const char* charged;
  } cases[] = {{"Einheiten", "0"}, {"Einheiten", "40000"}, {"Betrag", "0,00"}, {"Betrag", "4800,00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.charged);
    std::string bill = "Beginn;Dauer;Zone;" + std::string(c.column) + "\n";
    for (const std::string& call : calls) bill += call + ";" + c.charged + "\n";
    const Answer answer = Price(bill, wording::AnswerFormat::Text);
    EXPECT_EQ(answer.status, 3);
    std::istringstream lines(answer.out);
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
      // Columns: the bytes that begin a character.
      const auto columns = std::count_if(line.begin(), line.end(), [](char b) { return (b & 0xc0) != 0x80; });
      EXPECT_LE(columns, 80) << line;
      rows += line.starts_with("05.02.1996") ? 1 : 0;
    }
    EXPECT_EQ(rows, 2);
  }
}

// However large the sums, a blank stands between every two columns; sums
// that fit keep the columns of a small bill.
TEST(BillTableTotals, ColumnsNeverRunTogether) {
  const struct {
    int64_t calls, units;
    size_t width;  // of a row, where it must stay that of a small bill
  } cases[] = {{2, 629, 46}, {200000, 40278000004833360, 0}, {123456789012, 999999999999999, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    BillTotals totals;
    totals.zones[tariff::TariffZone::Fern] = {c.calls, c.units};
    totals.zones[tariff::TariffZone::City] = {1, 7};
    std::ostringstream out;
    {
      OutputBuffer buffer(out);
      const text::TextStyle style;  // the table keeps a reference to it
      const std::unique_ptr<BillWriter> table = MakeBillTable(buffer, tariff::kTariff1996, style);
      table->Totals(totals);
      buffer.Flush();
    }
    std::istringstream lines(out.str());
    std::string line;
    size_t width = 0;
    int rows = 0;
    while (std::getline(lines, line)) {
      for (const char* name : {"City ", "Region 50 ", "Region 200 ", "Fern ", "Summe "}) {
        if (!line.starts_with(name)) continue;
        std::istringstream words(line.substr(std::string(name).size()));
        std::vector<std::string> figures;
        for (std::string word; words >> word;) figures.push_back(word);
        EXPECT_EQ(figures.size(), 3u) << line;
        if (width == 0) width = line.size();
        EXPECT_EQ(line.size(), width) << line;  // the figures right-aligned in one column each
        ++rows;
      }
    }
    EXPECT_EQ(rows, 5);
    if (c.width != 0) {
      EXPECT_EQ(width, c.width);
    }
  }
}

// City calls of a customer with City Weekend: Saturday 30 November 1996,
// before the rate, at the Freizeit's 150 s (5 units in 10 minutes), and
// Saturday 7 December at 240 s (3 units); the Monday after as on any
// workday.
const std::string kCityBill =
    "Beginn;Dauer;Zone;Einheiten\n"
    "30.11.1996 10:00;10:00;City;5\n"
    "07.12.1996 10:00;10:00;City;3\n"
    "09.12.1996 10:00;10:00;City;7\n";

TEST_F(BillCheckTest, ABookedWeekendRateChargesFromItsFirstDayOn) {
  const tariff::Tariff booked = tariff::WithWeekendRate(tariff::kTariff1996);
  const Answer answer = Price(kCityBill, wording::AnswerFormat::Json, booked);
  EXPECT_EQ(answer.status, 0) << answer.out;
  const nlohmann::json json = nlohmann::json::parse(answer.out);
  EXPECT_EQ(json.at("gespraeche").at(0).at("einheiten"), 5);
  EXPECT_EQ(json.at("gespraeche").at(1).at("einheiten"), 3);
  EXPECT_EQ(json.at("gespraeche").at(2).at("einheiten"), 7);
  const std::vector<std::string> notes = json.at("hinweise");
  EXPECT_EQ(notes.back(), "Gespräche vor dem 01.12.1996 ohne City Weekend berechnet");
  EXPECT_EQ(notes.at(notes.size() - 3),
            "City Weekend: City am Wochenende und an Feiertagen ganztägig 240 s je Einheit");
  // Checked without the rate, its weekend City call differs.
  const Answer unbooked = Price(kCityBill, wording::AnswerFormat::Json);
  EXPECT_EQ(unbooked.status, 3);
  const nlohmann::json plain = nlohmann::json::parse(unbooked.out);
  EXPECT_EQ(plain.at("gespraeche").at(1).at("differenz").at("einheiten"), -2);
  EXPECT_EQ(plain.at("summen").at("zu_wenig").at("gespraeche"), 1);
  EXPECT_EQ(plain.at("summen").at("zu_viel").at("gespraeche"), 0);
}

// The notes name the rate between the years only for the days a call met:
// a bill of December and January with no call on 24.12.1996 says nothing.
// The days the record gives are charged as holidays and named in the rows.
TEST_F(BillCheckTest, TheNotesFollowTheDaysOfTheCalls) {
  const std::string eve = "24.12.1996: Sondertarif zwischen den Jahren nicht enthalten";
  const auto json = [](const std::string& bill) {
    return nlohmann::json::parse(Price(bill, wording::AnswerFormat::Json).out);
  };
  const std::string head = "Beginn;Dauer;Zone\n";
  const nlohmann::json around = json(head + "20.12.1996 10:00;60;City\n27.12.1996 10:00;60;City\n");
  const std::vector<std::string> around_notes = around.at("hinweise");
  EXPECT_EQ(std::count(around_notes.begin(), around_notes.end(), eve), 0);
  EXPECT_EQ(around.at("gespraeche").at(1).at("tagesart"), "Wochenende");
  EXPECT_EQ(around.at("gespraeche").at(1).at("feiertag"), "Sondertarif zwischen den Jahren");
  const std::vector<std::string> within =
      json(head + "20.12.1996 10:00;60;City\n24.12.1996 10:00;60;City\n02.01.1997 10:00;60;City\n")
          .at("hinweise");
  EXPECT_EQ(std::count(within.begin(), within.end(), eve), 1);
  // Priced in pieces on threads, the table says the same.
  const std::string bill = head + "20.12.1996 10:00;60;City\n24.12.1996 10:00;60;City\n";
  EXPECT_NE(Price(bill, wording::AnswerFormat::Text, tariff::kTariff1996, {2, 30}).out.find(eve),
            std::string::npos);
}

}  // namespace
}  // namespace bill
