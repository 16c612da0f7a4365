// Setting TZ for one test and putting it back; local moments in it.
#include "testing/german_time.h"

#include <cstdlib>
#include <ctime>

namespace test_support {

ScopedTimeZone::ScopedTimeZone(const char* rules) {
  if (const char* old = std::getenv("TZ")) saved_ = old;
  setenv("TZ", rules, 1);
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  if (saved_) {
    setenv("TZ", saved_->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second,
                      int is_dst) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = is_dst;
  return std::mktime(&t);
}

}  // namespace test_support
