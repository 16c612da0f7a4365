// Charging every start of a span, crossing by crossing.
//
// A unit that begins at the half-second c of the call is seen at the whole
// second ceil(c / 2), so the units seen in a piece of call seconds
// [begin, stop) are those beginning at a half-second in [2 begin - 1,
// 2 stop - 1), and the call counts those up to 2 length.
#include "tariff/start_costs.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "dates/calendar_day.h"
#include "tariff/schedule.h"

namespace tariff {
namespace {

// Far enough for every span, near enough that twice it still fits.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max() / 4;

// The seconds of the day at which a period of either schedule may begin,
// ascending, ending with the end of the day.
std::vector<int32_t> WallBorders(const Tariff& tariff) {
  std::vector<int32_t> borders = {dates::kSecondsPerDay};
  for (const DayKind kind : {DayKind::Workday, DayKind::Weekend}) {
    const ScheduledDay& day = tariff.Day(kind);
    for (int16_t entry = 2; entry <= day.periods; ++entry) {
      borders.push_back(dates::ClockToSeconds(day.schedule.Entry(entry).start));
    }
  }
  std::sort(borders.begin(), borders.end());
  borders.erase(std::unique(borders.begin(), borders.end()), borders.end());
  return borders;
}

int32_t SecondOfDay(const dates::ClockReading& reading) {
  return int32_t{reading.hours} * 3600 + int32_t{reading.minutes} * 60 + int32_t{reading.seconds};
}

}  // namespace

StartCosts::StartCosts(const Tariff& tariff, std::time_t from, std::time_t until,
                       int32_t length_seconds, const StartDayKind& kind_of,
                       const dates::ZoneOffsets& zone)
    : tariff_(tariff), from_(from), until_(until), length_(length_seconds) {
  assert(from <= until && length_seconds >= 0);
  const std::vector<int32_t> borders = WallBorders(tariff);
  // The last call ends at until + length; the piece it ends in must end too.
  const int64_t last_end = until_ + length_;
  int64_t t = from_;
  for (;;) {
    const dates::ClockReading reading = dates::ZoneReading(zone, static_cast<std::time_t>(t), 0);
    Piece piece;
    piece.at = t;
    const dates::ClockTime time = dates::TimeOfReading(reading);
    for (const DayKind kind : {DayKind::Workday, DayKind::Weekend}) {
      piece.period[static_cast<size_t>(kind)] = PeriodAt(tariff, kind, time);
    }
    piece.start_kind = kind_of(dates::DateOfReading(reading));
    pieces_.push_back(piece);
    if (t > last_end) break;
    if (!reading.ok) {
      // A moment the zone cannot convert reads as midnight of no day,
      // for the rest of the span.
      pieces_.push_back({kNever, {}, DayKind::Workday});
      break;
    }
    const int32_t now = SecondOfDay(reading);
    const int32_t next = *std::upper_bound(borders.begin(), borders.end(), now);
    int64_t border = t + (next - now);
    // A change of the offset before that border moves the wall clock
    // itself: the first moment of the new offset is a border then.
    if (zone.OffsetAt(border) != reading.utc_offset) {
      int64_t same = t;
      while (border - same > 1) {
        const int64_t middle = same + (border - same) / 2;
        if (zone.OffsetAt(middle) == reading.utc_offset) {
          same = middle;
        } else {
          border = middle;
        }
      }
    }
    t = border;
  }
}

void StartCosts::ForEachRun(TariffZone zone, const std::function<void(const StartRun&)>& take) const {
  // Each piece's interval for this zone, by the kind of the call's day.
  std::vector<std::array<int64_t, 2>> intervals(pieces_.size());
  for (size_t i = 0; i < pieces_.size(); ++i) {
    for (const DayKind kind : {DayKind::Workday, DayKind::Weekend}) {
      const int16_t interval = tariff_.Interval(kind, zone, pieces_[i].period[static_cast<size_t>(kind)]);
      assert(interval > 2);
      intervals[i][static_cast<size_t>(kind)] = interval;
    }
  }
  const int64_t length = length_;
  const int64_t last_half = 2 * length + 1;  // units begin before it

  StartRun run;
  bool open = false;
  size_t first_piece = 0;  // the piece the start lies in
  for (int64_t start = from_; start <= until_;) {
    while (pieces_[first_piece + 1].at <= start) ++first_piece;
    const auto kind = static_cast<size_t>(pieces_[first_piece].start_kind);

    int64_t units = 1;
    int64_t next_unit = intervals[first_piece][kind];
    // The last unit boundary seen in the piece: at first the start itself.
    int64_t last_boundary = 0;
    bool boundary_here = true;
    int64_t steady = until_ - start + 1;  // seconds the charge holds from `start` on
    for (size_t piece = first_piece;; ++piece) {
      const int64_t interval = intervals[piece][kind];
      const int64_t stop = pieces_[piece + 1].at - start;
      const int64_t limit = std::min(2 * stop - 1, last_half);
      if (next_unit < limit) {
        const int64_t count = (limit - next_unit + interval - 1) / interval;
        units += count;
        next_unit += count * interval;
        last_boundary = next_unit - interval;
        boundary_here = true;
      }
      // The piece's last boundary keeps its period until the start has
      // moved so far that the boundary is seen at the piece's end.
      if (boundary_here) steady = std::min(steady, stop - (last_boundary + 1) / 2);
      boundary_here = false;
      if (stop > length) break;
    }

    const Charge charge = ChargeOf(tariff_, static_cast<int32_t>(units));
    if (open && charge == run.charge) {
      run.last = static_cast<std::time_t>(start + steady - 1);
    } else {
      if (open) take(run);
      run = {static_cast<std::time_t>(start), static_cast<std::time_t>(start + steady - 1), charge};
      open = true;
    }
    start += steady;
  }
  if (open) take(run);
}

}  // namespace tariff
