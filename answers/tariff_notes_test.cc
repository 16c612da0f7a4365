// The notes of --print and --call: the kind of day with the holiday that
// decided it, and the lines on the tariff's own dates before, within and
// after the half year its figures were charged.
#include "answers/tariff_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"

namespace answers {
namespace {

using console::operator""_cp437;

constexpr const tariff::Tariff& kTariff = tariff::kTariff1996;

const std::string kName = "Tarif der Deutschen Telekom vom 01.01.1996";
const std::string kNotYet = "Dieser Tarif trat am 01.01.1996 in Kraft; vorher galt ein anderer.";
// In code page 437 like the notes themselves; a plain UTF-8 literal would differ from them in the
// "ä".
const std::string kRevised(
    "Ab 01.07.1996 längere Takte in Region 200 und Fern; gezeigt: Stand 01.01.1996"_cp437);

TEST(DayToShow, TheCalendarDecidesUnlessTheUserChose) {
  // The fourth number is the day of the week: 3 for a Wednesday, 2 for the Tuesday before it.
  const tariff::Date christmas{1996, 12, 25, 3};
  const tariff::Date eve{1996, 12, 24, 2};
  EXPECT_EQ(DayToShow(kTariff, christmas, std::nullopt),
            (ShownDay{tariff::DayKind::Weekend, tariff::Holiday::ErsterWeihnachtstag}));
  // Christmas Eve is no holiday in the calendar, so this Tuesday keeps the workday schedule.
  EXPECT_EQ(DayToShow(kTariff, eve, std::nullopt), (ShownDay{tariff::DayKind::Workday, std::nullopt}));
  // A schedule the user chose follows from no holiday, even the one the
  // holiday would have given.
  EXPECT_EQ(DayToShow(kTariff, christmas, tariff::DayKind::Workday),
            (ShownDay{tariff::DayKind::Workday, std::nullopt}));
  // Same schedule as the calendar's answer above, but without the holiday: this is what tells a
  // choice from a holiday.
  EXPECT_EQ(DayToShow(kTariff, christmas, tariff::DayKind::Weekend),
            (ShownDay{tariff::DayKind::Weekend, std::nullopt}));
}

TEST(DayText, NamesTheHolidayBeforeTheSchedule) {
  EXPECT_EQ(DayText({tariff::DayKind::Workday, std::nullopt}), "Werktagstarif");
  EXPECT_EQ(DayText({tariff::DayKind::Weekend, std::nullopt}), "Wochenendtarif");
  EXPECT_EQ(DayText({tariff::DayKind::Weekend, tariff::Holiday::ErsterWeihnachtstag}),
            "Feiertag (1. Weihnachtstag): Wochenendtarif");
  EXPECT_EQ(DayText({tariff::DayKind::Weekend, tariff::Holiday::TagDerDeutschenEinheit}),
            "Feiertag (Tag der Deutschen Einheit): Wochenendtarif");
}

// The cases sit on both sides of each date. In the two calls over midnight the days differ, which
// shows that the first day decides about the start of the tariff and the last one about its
// revision.
TEST(TariffNotes, TheTariffAndItsDatesAroundTheDaysAskedAbout) {
  const struct {
    const char* what;
    tariff::CalendarDay first, last;
    std::vector<std::string> notes;
  } cases[] = {
      {"in force", {1996, 2, 5}, {1996, 2, 5}, {kName}},
      {"its first day", {1996, 1, 1}, {1996, 1, 1}, {kName}},
      {"the day before the revision", {1996, 6, 30}, {1996, 6, 30}, {kName}},
      {"the revision's day", {1996, 7, 1}, {1996, 7, 1}, {kName, kRevised}},
      {"after the revision", {1996, 8, 1}, {1996, 8, 1}, {kName, kRevised}},
      {"years later", {2026, 4, 5}, {2026, 4, 5}, {kName, kRevised}},
      {"before", {1995, 12, 15}, {1995, 12, 15}, {kName, kNotYet}},
      {"a call into the first day", {1995, 12, 31}, {1996, 1, 1}, {kName, kNotYet}},
      {"a call into the revision", {1996, 6, 30}, {1996, 7, 1}, {kName, kRevised}},
      {"a failed reading", {}, {}, {kName}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> notes = TariffNotes(kTariff, c.first, c.last);
    // Compares the whole list, so an extra note or another order fails too; the tariff's name
    // comes first even when the reading failed.
    EXPECT_EQ(notes, c.notes);
    // A character of code page 437 is one byte, so size() counts columns; the longest note here,
    // kRevised, has 77.
    for (const std::string& note : notes) EXPECT_LE(note.size(), 80u) << note;
  }
}

TEST(TariffNotes, TheRevisionNamesItsZonesAndATariffWithoutOneHasNoLine) {
  // A copy, so that the revision can be altered without touching the shared tariff.
  tariff::Tariff other = kTariff;
  // The flags follow the order City, Region 50, Region 200, Fern. Three names set need both the
  // comma and the "und" of the list, where kRevised has only the "und".
  other.revision->lengthened_zones = {true, true, false, true};
  // The revision's note is the last one added, hence back().
  EXPECT_EQ(TariffNotes(other, {1996, 8, 1}, {1996, 8, 1}).back(),
            "Ab 01.07.1996 längere Takte in City, Region 50 und Fern; gezeigt: Stand 01.01.1996"_cp437);
  // With the day unchanged, only the missing revision can take the line away.
  other.revision.reset();
  EXPECT_EQ(TariffNotes(other, {1996, 8, 1}, {1996, 8, 1}), std::vector<std::string>{kName});
}

}  // namespace
}  // namespace answers
