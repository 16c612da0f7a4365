// Setting TZ for one test and putting it back.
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

}  // namespace test_support
