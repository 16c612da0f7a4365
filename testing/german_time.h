// German time for tests that read or print local times: TZ set to the 1996
// rules of Germany (CET, and CEST from the last Sunday of March 02:00 to the
// last Sunday of October 03:00), written out so that no time zone database
// is needed. The old TZ comes back when the holder goes.
#pragma once

#include <optional>
#include <string>

namespace test_support {

class ScopedGermanTime {
 public:
  ScopedGermanTime();
  ~ScopedGermanTime();
  ScopedGermanTime(const ScopedGermanTime&) = delete;
  ScopedGermanTime& operator=(const ScopedGermanTime&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace test_support
