// The notes of the printed answers about the tariff.
#include "wording/tariff_notes.h"

#include <string_view>

#include "dates/local_date_time.h"
#include "text/cp437.h"
#include "text/number_text.h"

namespace wording {
namespace {

using text::operator""_cp437;

// "Fern", "Region 200 und Fern", "City, Region 50 und Fern".
std::string ZoneList(const tariff::Tariff& tariff, const tariff::PerZone<bool>& zones) {
  // The names are gathered first because the separator depends on which one is last: of three, the
  // second follows ", " and the third " und ". They come in the order of kZones, and no zone set
  // gives an empty text.
  std::vector<std::string_view> names;
  for (const tariff::TariffZone zone : tariff::kZones) {
    if (zones[zone]) names.push_back(tariff.ZoneName(zone));
  }
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " und " : ", ";
    list += names[i];
  }
  return list;
}

}  // namespace

SpecialRateDays SpecialRatesOn(const tariff::Tariff& tariff, const dates::CalendarDay& day) {
  SpecialRateDays met{};
  for (size_t i = 0; i < met.size(); ++i) {
    const std::optional<tariff::DaySpan>& span = tariff.special_rates_not_held[i];
    // Both ends of the span belong to it, and an index without a span stays false.
    met[i] = span && day >= span->first && day <= span->last;
  }
  return met;
}

std::vector<std::string> TariffNotes(const tariff::Tariff& tariff, const dates::CalendarDay& first,
                                     const dates::CalendarDay& last) {
  SpecialRateDays met{};
  for (size_t i = 0; i < met.size(); ++i) {
    const std::optional<tariff::DaySpan>& span = tariff.special_rates_not_held[i];
    // Two ranges that include their ends overlap when each begins no later than the other ends: a
    // span from the 27th to the 30th is met by an answer from the 30th to the 31st, but not by one
    // from the 31st on.
    met[i] = span && first <= span->last && last >= span->first;
  }
  return TariffNotes(tariff, first, last, met);
}

// An answer about scattered days passes its own `met`, because the range from `first` to `last`
// may cover a special rate that none of those days lies in.
std::vector<std::string> TariffNotes(const tariff::Tariff& tariff, const dates::CalendarDay& first,
                                     const dates::CalendarDay& last, const SpecialRateDays& met) {
  std::vector<std::string> notes;
  const std::string since = DayDate(tariff.in_force_from);
  notes.push_back(std::string(tariff.name) + " vom " + since);
  // A month of 0 marks a date that is no day, so the comparisons below would say nothing true
  // about it.
  if (first.month == 0 || last.month == 0) return notes;
  if (first < tariff.in_force_from) {
    notes.push_back("Dieser Tarif trat am " + since + " in Kraft; vorher galt ein anderer.");
  }
  // The day of the revision itself already counts as after the change.
  if (tariff.revision && last >= tariff.revision->on) {
    notes.push_back("Ab " + DayDate(tariff.revision->on) + " " + std::string("längere"_cp437) +
                    " Takte in " + ZoneList(tariff, tariff.revision->lengthened_zones) +
                    "; gezeigt: Stand " + since);
  }
  for (size_t i = 0; i < met.size(); ++i) {
    const std::optional<tariff::DaySpan>& span = tariff.special_rates_not_held[i];
    // `met` comes from the caller and may be set at an index that has no span, so the span is
    // tested before it is read.
    if (!met[i] || !span) continue;
    const std::string days = span->first == span->last
                                 ? DayDate(span->first)
                                 : DayDate(span->first) + " bis " + DayDate(span->last);
    notes.push_back(days + ": Sondertarif zwischen den Jahren nicht enthalten");
  }
  if (tariff.weekend_rate_booked && tariff.weekend_rate) {
    const tariff::WeekendRate& rate = *tariff.weekend_rate;
    const std::string name(rate.name);
    // This test and the one on `first` below are independent: days that straddle rate.from get
    // both sets of notes, days wholly before it only the one about calls charged without the rate.
    if (last >= rate.from) {
      std::string line = name + ": " + ZoneList(tariff, rate.zones) + " am Wochenende" +
                         (tariff.holidays_as_weekend ? " und an Feiertagen" : "") +
                         std::string(" ganztägig"_cp437);
      // The line has room for one interval, so it takes that of the first zone in kZones that has
      // the rate and stops there.
      for (const tariff::TariffZone zone : tariff::kZones) {
        if (!rate.zones[zone]) continue;
        line += " " + text::ShortHalfSecondsText(tariff.Interval(zone, rate.period)) + " s je Einheit";
        break;
      }
      notes.push_back(line);
      notes.push_back("Der Monatspreis von " + name + " (" +
                      text::DmText(rate.monthly_fee_pfennig, ',') +
                      std::string(" DM) ist in keinem Gespräch enthalten"_cp437));
    }
    if (first < rate.from) {
      notes.push_back(std::string("Gespräche"_cp437) + " vor dem " + DayDate(rate.from) + " ohne " +
                      name + " berechnet");
    }
  }
  return notes;
}

std::string DayDate(const dates::CalendarDay& day) {
  return dates::DateText(day);
}

}  // namespace wording
