// The start (Beginn) of a call on a bill: a date with a time of day as --at
// reads them, TT.MM.JJJJ HH:MM[:SS] or JJJJ-MM-TT HH:MM[:SS] (also with a
// T between), in the time zone of TZ with the rules of --at: a time the
// clocks skip does not exist, one they pass more than once is its first
// pass unless an offset after it (MEZ, MESZ, +01:00, Z) names another; a
// named offset must be in force at one of its passes.
//
// A list has many starts, so the usual layouts of the two forms are read
// here directly, and the point in time comes from the remembered UTC
// offsets; only a text of another shape goes to the reader of --at (which
// also gives the German reason), and only a start near a change of offset
// to the passes of the zone's rules.
#pragma once

#include <cstdint>
#include <ctime>
#include <array>
#include <string_view>

#include "base/result.h"
#include "dates/local_date_time.h"
#include "dates/utc_offsets.h"
#include "tariff/calendar.h"

namespace bill {

struct CallStart {
  // As written, seconds 0 when left out, with the offset in force then.
  dates::LocalDateTime moment;
  std::time_t time = 0;
};

class CallStartReader {
 public:
  explicit CallStartReader(dates::UtcOffsets& offsets) : offsets_(offsets) {}

  base::Result<CallStart> Read(std::string_view text);

 private:
  // The date, and the character after it, of the last start in one of the
  // layouts a list writes: "05.02.1996 ", "1996-02-05T".
  static constexpr size_t kDateLength = 11;

  dates::UtcOffsets& offsets_;
  std::array<char, kDateLength> last_date_text_{};  // all zeros before the first
  dates::LocalDateTime last_date_;                  // its date
  int64_t last_days_ = 0;                           // its days since 1970-01-01
};

}  // namespace bill
