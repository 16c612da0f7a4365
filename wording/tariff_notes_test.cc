// The notes of --print, --call and --bill: the lines on the tariff's own
// dates before, within and after the half year its figures were charged.
#include "wording/tariff_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/cp437.h"

namespace wording {
namespace {

using text::operator""_cp437;

constexpr const tariff::Tariff& kTariff = tariff::kTariff1996;

const std::string kName = "Tarif der Deutschen Telekom vom 01.01.1996";
const std::string kNotYet = "Dieser Tarif trat am 01.01.1996 in Kraft; vorher galt ein anderer.";
// A _cp437 literal is bound to a constexpr view before it makes a string:
// clang 14 crashes on one in the initializer of a const std::string.
constexpr std::string_view kRevisedText =
    "Ab 01.07.1996 längere Takte in Region 200 und Fern; gezeigt: Stand 01.01.1996"_cp437;
const std::string kRevised(kRevisedText);

TEST(TariffNotes, TheTariffAndItsDatesAroundTheDaysAskedAbout) {
  const struct {
    const char* what;
    dates::CalendarDay first, last;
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
    EXPECT_EQ(notes, c.notes);
    for (const std::string& note : notes) EXPECT_LE(note.size(), 80u) << note;
  }
}

// The special rate between the years is charged as a holiday where the
// record gives it; only 24 and 31 December 1996, which it does not, are
// named, each for itself, and nothing just outside them; a bill names only
// the days its calls met.
TEST(TariffNotes, BetweenTheYearsOnlyTheDaysNoRecordGives) {
  const std::string eve = "24.12.1996: Sondertarif zwischen den Jahren nicht enthalten";
  const std::string last = "31.12.1996: Sondertarif zwischen den Jahren nicht enthalten";
  const struct {
    dates::CalendarDay first, last;
    std::vector<std::string> special;  // the notes after kName and kRevised
  } cases[] = {
      {{1996, 12, 23}, {1996, 12, 23}, {}},
      {{1996, 12, 23}, {1996, 12, 24}, {eve}},  // a call into Christmas Eve
      {{1996, 12, 24}, {1996, 12, 24}, {eve}},
      {{1996, 12, 27}, {1996, 12, 30}, {}},  // charged as holidays
      {{1996, 12, 30}, {1996, 12, 31}, {last}},
      {{1996, 12, 31}, {1996, 12, 31}, {last}},
      {{1997, 1, 1}, {1997, 1, 1}, {}},
      {{1997, 12, 24}, {1998, 1, 1}, {}},
      {{1996, 12, 1}, {1998, 2, 1}, {eve, last}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(DayDate(c.first) + " " + DayDate(c.last));
    std::vector<std::string> notes = {kName, kRevised};
    notes.insert(notes.end(), c.special.begin(), c.special.end());
    EXPECT_EQ(TariffNotes(kTariff, c.first, c.last), notes);
  }
  EXPECT_EQ(SpecialRatesOn(kTariff, {1996, 12, 31}), (SpecialRateDays{false, true}));
  EXPECT_EQ(SpecialRatesOn(kTariff, {1996, 12, 27}), (SpecialRateDays{false, false}));
  EXPECT_EQ(TariffNotes(kTariff, {1996, 12, 1}, {1998, 2, 1}, {false, true}),
            (std::vector<std::string>{kName, kRevised, last}));
}

// A booked weekend rate says that it is applied, that its fee is no part
// of a price, and which days before its first were charged without it.
TEST(TariffNotes, ABookedWeekendRate) {
  const tariff::Tariff booked = tariff::WithWeekendRate(kTariff);
  constexpr std::string_view kApplied =
      "City Weekend: City am Wochenende und an Feiertagen ganztägig 240 s je Einheit"_cp437;
  constexpr std::string_view kFee =
      "Der Monatspreis von City Weekend (5,00 DM) ist in keinem Gespräch enthalten"_cp437;
  constexpr std::string_view kBefore = "Gespräche vor dem 01.12.1996 ohne City Weekend berechnet"_cp437;
  const std::string applied(kApplied), fee(kFee), before(kBefore);
  EXPECT_EQ(TariffNotes(booked, {1996, 12, 7}, {1996, 12, 7}),
            (std::vector<std::string>{kName, kRevised, applied, fee}));
  EXPECT_EQ(TariffNotes(booked, {1996, 11, 30}, {1996, 12, 1}),
            (std::vector<std::string>{kName, kRevised, applied, fee, before}));
  EXPECT_EQ(TariffNotes(booked, {1996, 11, 2}, {1996, 11, 30}),
            (std::vector<std::string>{kName, kRevised, before}));
  // Offered but not booked: not a word of it.
  EXPECT_EQ(TariffNotes(kTariff, {1996, 12, 7}, {1996, 12, 7}), (std::vector<std::string>{kName, kRevised}));
  for (const std::string& note : {applied, fee, before}) EXPECT_LE(note.size(), 80u) << note;
}

TEST(TariffNotes, TheRevisionNamesItsZonesAndATariffWithoutOneHasNoLine) {
  tariff::Tariff other = kTariff;
  other.revision->lengthened_zones = {true, true, false, true};
  EXPECT_EQ(TariffNotes(other, {1996, 8, 1}, {1996, 8, 1}).back(),
            "Ab 01.07.1996 längere Takte in City, Region 50 und Fern; gezeigt: Stand 01.01.1996"_cp437);
  other.revision.reset();
  EXPECT_EQ(TariffNotes(other, {1996, 8, 1}, {1996, 8, 1}), std::vector<std::string>{kName});
}

}  // namespace
}  // namespace wording
