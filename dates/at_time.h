// The time of --at: a local date and time of day as the user writes it,
// read into calendar fields and then taken as a point in time in the time
// zone of TZ.
//
// Accepted forms, seconds optional everywhere:
//   TT.MM.JJJJ HH:MM      05.02.1996 17:55
//   TT.MM.JJ HH:MM        05.02.96 17:55, as --print and the full screen
//                         write the date (69 to 99 the 1900s, else 2000s)
//   JJJJ-MM-TT HH:MM      1996-02-05 17:55   (also 1996-02-05T17:55)
//   HH:MM                 17:55              (today)
//   Wochentag HH:MM       Sa 14:00, Samstag 14:00 (the next such day; today
//                         when today is that day)
//   Wochentag Datum HH:MM Mo 05.02.1996 17:55, as --call writes its start;
//                         the day must be the date's
//   [Wochentag] TT.MM. HH:MM  Di 06.02. 01:59:35, as --cheapest writes its
//                         starts: the next such day, today included, a
//                         29.02. the next leap year's; the day must be the
//                         date's, or on today's date that of the date a
//                         year on (which --until may still reach). Not
//                         where only forms with a date count (Start).
// The time may be followed by "Uhr", as the answers write it. Each may
// name its offset from UTC at the end: "MEZ" or "MESZ" as a word after the
// time (27.10.1996 02:30 Uhr MEZ), or ISO's "+01:00" or "Z" joined to it
// (1996-10-27T02:30:00+01:00) or after a blank; not "+0100" nor "+01". The
// offset must be in force at that time; it tells apart the passes of an
// hour the clocks show twice when summer time ends, and without one the
// first pass is meant. A reading that fails says in German what was not
// understood, without the value, which callers quote before it on one
// line after "taktuhr: ".
#pragma once

#include <ctime>
#include <string_view>

#include "base/result.h"
#include "dates/local_date_time.h"

namespace dates {

// Where a time is read: --at takes every form; the start of a call on a
// bill needs its date, and its messages name only the forms with one.
enum class TimePlace { At, Start };

// The date and time that `text` names, with the date of `today` standing
// in for a date that is left out.
base::Result<LocalDateTime> ReadAtTime(std::string_view text, const LocalDateTime& today,
                                       TimePlace place = TimePlace::At);

// The point in time of the text of --at, with `now` giving today.
base::Result<std::time_t> ParseAtTime(std::string_view text, std::time_t now);

}  // namespace dates
