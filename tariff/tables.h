// The tariff as one value: the length of one charge unit per zone and
// period, the workday and weekend schedules, the names and colours of the
// periods, the call lengths the overview prices and the unit price. The
// model and the screens receive a Tariff and read nothing else, so another
// tariff is another value of this type; kTariff1996 is the one the program
// shows. Beside the figures it holds what a reader needs to know of them:
// the day they took effect, a later change they do not include, and whether
// holidays are charged as weekend days. The shape (four zones, five
// periods, eight schedule entries, six call lengths) is fixed by the type.
// Labels keep their blanks: the screens rely on their fixed widths.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tariff/calendar_day.h"
#include "tariff/clock_time.h"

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
  ClockTime start;
  bool operator==(const ScheduleEntry&) const = default;
};

inline constexpr int16_t kScheduleEntries = 8;
inline constexpr ClockTime kEndOfDay = 240000;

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
  CalendarDay on;
  PerZone<bool> lengthened_zones{};
};

struct Tariff {
  // Each zone label fills exactly 10 columns, each period label 8.
  std::array<std::string_view, kZoneCount> zone_names;
  std::array<std::string_view, kPeriodCount> period_names;
  // The colour (PC text-mode palette) of a period's overview column while
  // the period is in force.
  std::array<uint8_t, kPeriodCount> period_colors;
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
  CalendarDay in_force_from;
  std::optional<TariffRevision> revision;
  // Nationwide public holidays (holidays.h) that fall from Monday to
  // Friday are charged by the weekend schedule.
  bool holidays_as_weekend = false;

  constexpr int16_t Interval(TariffZone zone, TariffPeriod period) const {
    return unit_intervals[static_cast<size_t>(zone)][static_cast<size_t>(period)];
  }
  // The interval of every zone in `period`, the one a zone's next unit takes.
  constexpr PerZone<int16_t> Intervals(TariffPeriod period) const {
    PerZone<int16_t> intervals{};
    for (const TariffZone zone : kZones) intervals[zone] = Interval(zone, period);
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
  constexpr uint8_t PeriodColor(TariffPeriod period) const {
    return period_colors[static_cast<size_t>(period)];
  }
  // The index of the last call length, where the paging wraps.
  constexpr int16_t LastCostPage() const { return static_cast<int16_t>(cost_minutes.size() - 1); }
};

// The Telekom tariff of 1996: 12 Pfennig a unit in every zone and period,
// in force from 1 January 1996, with the weekend rates "an allen
// Wochenenden und bundeseinheitlichen Feiertagen". On 1 July 1996 the units
// of Region 200 and Fern were lengthened (calls about five per cent
// cheaper); those figures are not known here, so the revision is only
// named.
inline constexpr Tariff kTariff1996 = {
    .zone_names = {"City      ", "Region 50 ", "Region 200", "Fern      "},
    .period_names = {"Mondsch.", "  Nacht ", "Freizeit", "Vormitt.", "Nachmit."},
    .period_colors = {14, 14, 14, 14, 14},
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
};

// Indexed by day of week, Sunday first. Part of the calendar, not of a tariff.
inline constexpr std::array<std::string_view, 7> kDayAbbreviations = {"So", "Mo", "Di", "Mi",
                                                                      "Do", "Fr", "Sa"};

}  // namespace tariff
