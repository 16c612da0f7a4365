// A clock set to a chosen time that runs on from it: it reads the system
// clock and adds a fixed offset, so the interactive program behaves as if
// the machine's clock had been set, summer time included. It is the one
// owner of the offset: its readings keep the unshifted instant they were
// taken at, and the waits end at moments computed from them, so nothing
// else needs to know the offset.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

#include "dates/clock.h"

namespace app {

class ShiftedClock final : public dates::Clock {
 public:
  // A wall clock `offset` ahead of the system's (behind when negative).
  explicit ShiftedClock(std::chrono::seconds offset) : offset_(offset) {}

  dates::ClockReading Query() override;
  // The time that passes is not shifted: a call lasts as long as it lasts.
  int64_t SteadyMilliseconds() override { return system_.SteadyMilliseconds(); }

 private:
  std::chrono::seconds offset_;
  dates::SystemClock system_;
};

}  // namespace app
