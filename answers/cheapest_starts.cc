// Going through the runs of each zone once, keeping what the answer shows.
#include "answers/cheapest_starts.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "dates/zone_rules.h"
#include "tariff/calendar.h"
#include "wording/shown_day.h"

namespace answers {
namespace {

// Goes through the zone's runs once, in order of time, and keeps the lowest charge so far with the
// runs that have it, beside a list of ever cheaper runs. What counts as sooner is settled only
// after the pass, when the cheapest charge is known.
ZoneStarts StartsOfZone(const tariff::StartCosts& costs, tariff::TariffZone zone) {
  ZoneStarts starts;
  starts.zone = zone;
  bool first = true;
  // Runs of a minute or more, each cheaper than a start at once and than
  // every one before it.
  std::vector<tariff::StartRun> cheaper;
  costs.ForEachRun(zone, [&](const tariff::StartRun& run) {
    const int32_t units = run.charge.units;
    if (first) {
      starts.at_once = starts.cheapest = run.charge;
      first = false;
    }
    if (units < starts.cheapest.units) {
      // A new lowest charge drops the runs collected for the old one; the equality test below then
      // takes this run and later ones at the same charge.
      starts.cheapest = run.charge;
      starts.cheapest_runs.clear();
    }
    if (units == starts.cheapest.units) starts.cheapest_runs.push_back(run);
    const int32_t bar = cheaper.empty() ? starts.at_once.units : cheaper.back().charge.units;
    // The last start belongs to the run, hence the + 1: 17:59:35 to 20:30:19 is 9045 s. With 145
    // units at once, runs at 91, 73 and 16 each pass the falling bar.
    if (units < bar && run.last - run.first + 1 >= kShortestSoonerRun) cheaper.push_back(run);
  });
  assert(!starts.cheapest_runs.empty());
  const std::time_t cheapest_from = starts.cheapest_runs.front().first;
  for (const tariff::StartRun& run : cheaper) {
    // A cheapest run too short for `cheaper` leaves the bar high, so dearer runs after it can get
    // into the list; the test of time drops those.
    if (run.first < cheapest_from && run.charge.units > starts.cheapest.units) starts.sooner.push_back(run);
  }
  if (starts.sooner.size() > kSoonerRuns) {
    // Charges fall along the list, so erasing from the front keeps the cheapest ones, still in
    // order of time.
    starts.sooner.erase(starts.sooner.begin(),
                        starts.sooner.end() - static_cast<std::ptrdiff_t>(kSoonerRuns));
  }
  return starts;
}

}  // namespace

CheapestStarts FindCheapestStarts(const tariff::Tariff& tariff, std::time_t from, std::time_t until,
                                  int32_t minutes, std::optional<tariff::TariffZone> zone,
                                  std::optional<tariff::DayKind> chosen) {
  assert(from <= until && minutes >= 1);
  CheapestStarts found;
  found.minutes = minutes;
  found.from = from;
  found.until = until;
  found.chosen = chosen;
  const std::shared_ptr<const dates::ZoneRules> time_zone = dates::ZoneRules::Current();
  const tariff::StartCosts costs(
      tariff, from, until, minutes * 60,
      [&](const dates::CalendarDay& date) { return wording::DayToShow(tariff, date, chosen).kind; }, *time_zone);
  for (const tariff::TariffZone z : tariff::kZones) {
    if (!zone || *zone == z) found.zones.push_back(StartsOfZone(costs, z));
  }
  const dates::LocalDateTime first = dates::LocalDateTimeAt(from),
                             last = dates::LocalDateTimeAt(until);
  if (!chosen && first.utc_offset && last.utc_offset) {
    // Steps by date, not by seconds, so the last day counts whatever its hour: a span from 4 April
    // 14:00 to 6 April 14:00 looks at three days.
    for (dates::LocalDateTime day{first.date}; day.date <= last.date;
         day = dates::DaysLater(day, 1)) {
      if (const std::optional<tariff::Holiday> holiday =
              wording::DayToShow(tariff, day.date, chosen).holiday) {
        found.holidays.push_back({day.date, *holiday});
      }
    }
  }
  return found;
}

}  // namespace answers
