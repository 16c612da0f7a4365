// The 1996 tariff as constant tables: zones, periods, the length of one
// charge unit per zone and period, the workday and weekend schedules, the
// call lengths the overview prices, the day names and the unit price.
// Labels keep their blanks: the screens rely on their fixed widths.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string_view>

#include "tariff/clock_time.h"

namespace tariff {

enum TariffZone : int8_t { City = 0, Region50 = 1, Region200 = 2, Fern = 3 };
enum TariffPeriod : int8_t { Mondschein = 0, Nacht = 1, Freizeit = 2, Vormittag = 3, Nachmittag = 4 };

inline constexpr int kZoneCount = 4;
inline constexpr int kPeriodCount = 5;

// Each label fills exactly 10 columns.
inline constexpr std::array<std::string_view, kZoneCount> ZoneNames = {
    "City      ", "Region 50 ", "Region 200", "Fern      "};

// Each label fills exactly 8 columns.
inline constexpr std::array<std::string_view, kPeriodCount> PeriodNames = {
    "Mondsch.", "  Nacht ", "Freizeit", "Vormitt.", "Nachmit."};

// The call time one unit buys, in half-seconds (43 is 21.5 s), by zone and period.
inline constexpr std::array<std::array<int16_t, kPeriodCount>, kZoneCount> UnitIntervals = {{
    //  Mondschein Nacht Freizeit Vormittag Nachmittag
    {480, 480, 300, 180, 180},  // City
    {120, 240, 90, 52, 60},     // Region50
    {60, 240, 43, 24, 27},      // Region200
    {50, 240, 40, 23, 25},      // Fern
}};

struct ScheduleEntry {
  TariffPeriod period;
  ClockTime start;
  bool operator==(const ScheduleEntry&) const = default;
};

inline constexpr int16_t kScheduleEntries = 8;
inline constexpr ClockTime kEndOfDay = 240000;

// A day of n periods uses entries 1 to n + 1; entry n + 1 and all after it
// are the end mark (Mondschein at 24:00:00). Entries are numbered from 1.
struct DaySchedule {
  std::array<ScheduleEntry, kScheduleEntries> entries;

  // REQUIRES: 1 <= number <= 8.
  constexpr const ScheduleEntry& Entry(int16_t number) const {
    assert(number >= 1 && number <= kScheduleEntries);
    return entries[static_cast<size_t>(number - 1)];
  }
  bool operator==(const DaySchedule&) const = default;
};

inline constexpr DaySchedule WeekdaySchedule = {{{
    {Mondschein, 0},
    {Nacht, 20000},
    {Freizeit, 50000},
    {Vormittag, 90000},
    {Nachmittag, 120000},
    {Freizeit, 180000},
    {Mondschein, 210000},
    {Mondschein, kEndOfDay},
}}};
inline constexpr int16_t kWeekdayPeriods = 7;

inline constexpr DaySchedule WeekendSchedule = {{{
    {Mondschein, 0},
    {Freizeit, 50000},
    {Mondschein, 210000},
    {Mondschein, kEndOfDay},
    {Mondschein, kEndOfDay},
    {Mondschein, kEndOfDay},
    {Mondschein, kEndOfDay},
    {Mondschein, kEndOfDay},
}}};
inline constexpr int16_t kWeekendPeriods = 3;

// Call lengths in minutes; the overview shows two neighbours at a time.
inline constexpr std::array<int16_t, 6> CostMinutes = {1, 3, 10, 15, 30, 45};

// Indexed by day of week, Sunday first.
inline constexpr std::array<std::string_view, 7> DayAbbreviations = {"So", "Mo", "Di", "Mi",
                                                                     "Do", "Fr", "Sa"};

inline constexpr int32_t UnitPricePfennig = 12;

}  // namespace tariff
