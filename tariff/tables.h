// The tariff as one value: the length of one charge unit per zone and
// period, the workday and weekend schedules, the names of the zones and
// periods, the call lengths the overview prices and the unit price. The
// model and the screens receive a Tariff and read nothing else, so another
// tariff is another value of this type; kTariff1996 is the one the program
// shows. Beside the figures it holds what a reader needs to know of them:
// the day they took effect, a later change they do not include, and whether
// holidays are charged as weekend days. The shape (four zones, five
// periods, eight schedule entries, six call lengths) is fixed by the type.
// Names are plain, without blanks around them; the screens pad them to
// their columns and colour them (layout/tariff_labels.h).
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "dates/calendar_day.h"
#include "dates/clock_time.h"

namespace tariff {

enum class TariffZone : int8_t { City = 0, Region50 = 1, Region200 = 2, Fern = 3 };
enum class TariffPeriod : int8_t { Mondschein = 0, Nacht = 1, Freizeit = 2, Vormittag = 3, Nachmittag = 4 };

inline constexpr int kZoneCount = 4;
inline constexpr int kPeriodCount = 5;

inline constexpr std::array<TariffZone, kZoneCount> kZones = {
    TariffZone::City, TariffZone::Region50, TariffZone::Region200, TariffZone::Fern};

// One value per zone, indexed by TariffZone; initialised in zone order
// like the array it is, {city, region_50, region_200, fern}.
template <typename T>
struct PerZone : std::array<T, kZoneCount> {
  using std::array<T, kZoneCount>::operator[];
  constexpr T& operator[](TariffZone zone) { return (*this)[static_cast<size_t>(zone)]; }
  constexpr const T& operator[](TariffZone zone) const {
    return (*this)[static_cast<size_t>(zone)];
  }
};

// Which of a tariff's two day schedules a day is charged by.
enum class DayKind : uint8_t { Workday, Weekend };

// The other kind, as the key W switches to.
constexpr DayKind OtherKind(DayKind kind) {
  return kind == DayKind::Workday ? DayKind::Weekend : DayKind::Workday;
}

struct ScheduleEntry {
  TariffPeriod period;
  dates::ClockTime start;
  bool operator==(const ScheduleEntry&) const = default;
};

inline constexpr int16_t kScheduleEntries = 8;
inline constexpr dates::ClockTime kEndOfDay = 240000;

// A day of n periods uses entries 1 to n + 1; entry n + 1 and all after it
// are the end mark (Mondschein at 24:00:00). Entries are numbered from 1, as
// the tariff's printed schedule counts its periods, so entry i + 1 is always
// the end of entry i and the end mark needs no case of its own.
struct DaySchedule {
  std::array<ScheduleEntry, kScheduleEntries> entries;

  // REQUIRES: 1 <= number <= 8.
  constexpr const ScheduleEntry& Entry(int16_t number) const {
    assert(number >= 1 && number <= kScheduleEntries);
    return entries[static_cast<size_t>(number - 1)];
  }
  bool operator==(const DaySchedule&) const = default;
};

// A day schedule with its number of periods, which the entries do not hold.
struct ScheduledDay {
  DaySchedule schedule;
  int16_t periods;
  bool operator==(const ScheduledDay&) const = default;
};

inline constexpr size_t kCostLengths = 6;

// A change to a tariff on a later day whose figures the Tariff value does
// not hold: the zones whose units were lengthened that day (what the
// program names of it; the new lengths are not known).
struct TariffRevision {
  dates::CalendarDay on;
  PerZone<bool> lengthened_zones{};
};

// A rate a customer could book for a monthly fee on top of the tariff: from
// `from` on, the zones it names are charged on weekend days, and on the
// holidays charged as such, all day at the interval of `period`. The fee is
// paid with the line's rent and is no part of any call's price.
struct WeekendRate {
  std::string_view name;  // code page 437, as the labels
  dates::CalendarDay from;
  PerZone<bool> zones{};
  TariffPeriod period = TariffPeriod::Mondschein;
  int32_t monthly_fee_pfennig = 0;
};

inline constexpr size_t kSpecialRateSpans = 2;

// The first and the last day of a stretch of days, both included.
struct DaySpan {
  dates::CalendarDay first, last;
};

struct Tariff {
  // Code page 437; a period's name at most 8 characters, as the overview
  // and --call show it.
  std::array<std::string_view, kZoneCount> zone_names;
  std::array<std::string_view, kPeriodCount> period_names;
  // The call time one unit buys, in half-seconds (43 is 21.5 s), by zone
  // and period.
  std::array<std::array<int16_t, kPeriodCount>, kZoneCount> unit_intervals;
  ScheduledDay workday;
  ScheduledDay weekend;
  // Call lengths in minutes, ascending; the overview shows two neighbours
  // at a time. REQUIRES of a tariff: each at most 45 minutes.
  std::array<int16_t, kCostLengths> cost_minutes;
  int32_t unit_price_pfennig;
  // The tariff as a sentence names it ("Tarif der ...", code page 437 like
  // the labels), and the first day its figures were charged.
  std::string_view name;
  dates::CalendarDay in_force_from;
  std::optional<TariffRevision> revision;
  // Nationwide public holidays (holidays.h) that fall from Monday to
  // Friday are charged by the weekend schedule.
  bool holidays_as_weekend = false;
  // Special rates the operator may have charged on these days whose
  // figures are not known; the answers name them, the figures shown are
  // the tariff's own.
  std::array<std::optional<DaySpan>, kSpecialRateSpans> special_rates_not_held{};
  // Days between the years that the operator charged as holidays, the
  // workdays among them too: by the weekend schedule, named as the special
  // rate they were (Holiday::ZwischenDenJahren).
  std::array<std::optional<DaySpan>, kSpecialRateSpans> holiday_rate_days{};
  // The weekend rate a customer could book, and whether this value is the
  // tariff of one who did (WithWeekendRate).
  std::optional<WeekendRate> weekend_rate;
  bool weekend_rate_booked = false;

  // The interval of the table, whatever rate is booked.
  constexpr int16_t Interval(TariffZone zone, TariffPeriod period) const {
    return unit_intervals[static_cast<size_t>(zone)][static_cast<size_t>(period)];
  }
  // The interval a unit takes that begins in `period` on a day of `kind`:
  // the table's, or on a weekend day the booked weekend rate's.
  constexpr int16_t Interval(DayKind kind, TariffZone zone, TariffPeriod period) const {
    if (kind == DayKind::Weekend && weekend_rate_booked && weekend_rate &&
        weekend_rate->zones[zone]) {
      return Interval(zone, weekend_rate->period);
    }
    return Interval(zone, period);
  }
  // The interval of every zone in `period` on a day of `kind`, the one a
  // zone's next unit takes.
  constexpr PerZone<int16_t> Intervals(DayKind kind, TariffPeriod period) const {
    PerZone<int16_t> intervals{};
    for (const TariffZone zone : kZones) intervals[zone] = Interval(kind, zone, period);
    return intervals;
  }
  constexpr const ScheduledDay& Day(DayKind kind) const {
    return kind == DayKind::Workday ? workday : weekend;
  }
  constexpr std::string_view ZoneName(TariffZone zone) const {
    return zone_names[static_cast<size_t>(zone)];
  }
  constexpr std::string_view PeriodName(TariffPeriod period) const {
    return period_names[static_cast<size_t>(period)];
  }
  // The index of the last call length, where the paging wraps.
  constexpr int16_t LastCostPage() const { return static_cast<int16_t>(cost_minutes.size() - 1); }
};

// The Telekom tariff of 1996: 12 Pfennig a unit in every zone and period,
// in force from 1 January 1996, with the weekend rates "an allen
// Wochenenden und bundeseinheitlichen Feiertagen". On 1 July 1996 the units
// of Region 200 and Fern were lengthened (calls about five per cent
// cheaper); those figures are not known here, so the revision is only
// named. Between the years the Telekom charged the holiday rate on the
// workdays of 27 to 30 December 1996 and of 24 December 1997 to 1 January
// 1998; what it charged on 24 and 31 December 1996 is not known.
inline constexpr Tariff kTariff1996 = {
    .zone_names = {"City", "Region 50", "Region 200", "Fern"},
    .period_names = {"Mondsch.", "Nacht", "Freizeit", "Vormitt.", "Nachmit."},
    .unit_intervals = {{
        //  Mondschein Nacht Freizeit Vormittag Nachmittag
        {480, 480, 300, 180, 180},  // City
        {120, 240, 90, 52, 60},     // Region50
        {60, 240, 43, 24, 27},      // Region200
        {50, 240, 40, 23, 25},      // Fern
    }},
    .workday = {{{{
                    {TariffPeriod::Mondschein, 0},
                    {TariffPeriod::Nacht, 20000},
                    {TariffPeriod::Freizeit, 50000},
                    {TariffPeriod::Vormittag, 90000},
                    {TariffPeriod::Nachmittag, 120000},
                    {TariffPeriod::Freizeit, 180000},
                    {TariffPeriod::Mondschein, 210000},
                    {TariffPeriod::Mondschein, kEndOfDay},
                }}},
                7},
    .weekend = {{{{
                    {TariffPeriod::Mondschein, 0},
                    {TariffPeriod::Freizeit, 50000},
                    {TariffPeriod::Mondschein, 210000},
                    {TariffPeriod::Mondschein, kEndOfDay},
                    {TariffPeriod::Mondschein, kEndOfDay},
                    {TariffPeriod::Mondschein, kEndOfDay},
                    {TariffPeriod::Mondschein, kEndOfDay},
                    {TariffPeriod::Mondschein, kEndOfDay},
                }}},
                3},
    .cost_minutes = {1, 3, 10, 15, 30, 45},
    .unit_price_pfennig = 12,
    .name = "Tarif der Deutschen Telekom",
    .in_force_from = {1996, 1, 1},
    .revision = TariffRevision{{1996, 7, 1}, {false, false, true, true}},
    .holidays_as_weekend = true,
    // The tariff matrix of 1 July 1996 leaves out "die Sondertarife für die
    // Werktage vom 27. bis 30. Dezember", and in 1997 the holiday rate was
    // to hold "von Heiligabend bis einschließlich Neujahr"; the two days of
    // 1996 outside that stretch are only named.
    .special_rates_not_held = {DaySpan{{1996, 12, 24}, {1996, 12, 24}},
                               DaySpan{{1996, 12, 31}, {1996, 12, 31}}},
    .holiday_rate_days = {DaySpan{{1996, 12, 27}, {1996, 12, 30}},
                          DaySpan{{1997, 12, 24}, {1998, 1, 1}}},
    // From 1 December 1996, for 5 DM a month more: City calls on weekend
    // days and nationwide holidays all day at the Mondschein interval.
    .weekend_rate = WeekendRate{"City Weekend", {1996, 12, 1}, {true, false, false, false},
                                TariffPeriod::Mondschein, 500},
};

// The tariff of a customer who booked its weekend rate. REQUIRES:
// tariff.weekend_rate.
constexpr Tariff WithWeekendRate(Tariff tariff) {
  assert(tariff.weekend_rate);
  tariff.weekend_rate_booked = true;
  return tariff;
}

// Whether a call on `day` is charged by the booked weekend rate's
// intervals (on a weekend day): only from the rate's first day on.
constexpr bool WeekendRateOn(const Tariff& tariff, const dates::CalendarDay& day) {
  return tariff.weekend_rate_booked && tariff.weekend_rate && day >= tariff.weekend_rate->from;
}

// The same tariff without a booked weekend rate, as it charges the days
// before the rate's first day.
constexpr Tariff WithoutWeekendRate(Tariff tariff) {
  tariff.weekend_rate_booked = false;
  return tariff;
}

}  // namespace tariff
