// German time for tests that read or print local times: TZ set to the 1996
// rules of Germany (CET, and CEST from the last Sunday of March 02:00 to the
// last Sunday of October 03:00), written out so that no time zone database
// is needed. ScopedTimeZone sets rules of a test's own. The old TZ comes
// back when the holder goes.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace test_support {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* rules);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> saved_;
};

class ScopedGermanTime {
 public:
  ScopedGermanTime() : zone_("CET-1CEST,M3.5.0,M10.5.0/3") {}

 private:
  ScopedTimeZone zone_;
};

// The moment of a local date and time in the current TZ, as mktime finds
// it; is_dst -1 lets mktime decide, 0 and 1 pick winter and summer time
// where the clocks pass a time twice.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second,
                      int is_dst = -1);

}  // namespace test_support
