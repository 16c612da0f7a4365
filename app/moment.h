// The moment of --at: a local date and time of day as the user writes it,
// read into calendar fields and then resolved to a point in time in the
// time zone of TZ.
//
// Accepted forms, seconds optional everywhere:
//   TT.MM.JJJJ HH:MM      05.02.1996 17:55
//   JJJJ-MM-TT HH:MM      1996-02-05 17:55   (also 1996-02-05T17:55)
//   HH:MM                 17:55              (today)
//   Wochentag HH:MM       Sa 14:00, Samstag 14:00 (the next such day; today
//                         when today is that day)
// A reading that fails says in German what was not understood; callers put
// it on one line after "taktuhr: ".
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// A local calendar date and time of day, fields as written (month 1 to 12).
struct LocalMoment {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const LocalMoment&) const = default;
};

// The fields that `text` names, with `today` (its date and day of week,
// 0 Sunday) standing in for a date that is left out; or why not.
struct MomentReading {
  std::optional<LocalMoment> moment;
  std::string problem;  // German, set when moment is empty
};
MomentReading ReadMoment(std::string_view text, const LocalMoment& today, int today_day_of_week);

// The point in time of a local moment in the current time zone. A time
// that the clocks skip when summer time begins does not exist; one that
// they pass twice when it ends is taken at its first, summer-time pass.
struct ResolvedMoment {
  std::optional<std::time_t> time;
  std::string problem;  // German, set when time is empty
};
ResolvedMoment ResolveMoment(const LocalMoment& moment);

// Both steps for the text of --at, with `now` giving today.
ResolvedMoment MomentOfText(std::string_view text, std::time_t now);

}  // namespace app
