// Setting TZ for one test and putting it back.
#include "testing/german_time.h"

#include <cstdlib>
#include <ctime>

namespace test_support {

ScopedGermanTime::ScopedGermanTime() {
  if (const char* old = std::getenv("TZ")) saved_ = old;
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
}

ScopedGermanTime::~ScopedGermanTime() {
  if (saved_) {
    setenv("TZ", saved_->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace test_support
