// Clocks set to a chosen moment. ShiftedClock runs on from it: it reads the
// system clock and adds a fixed offset, so the interactive program behaves
// as if the machine's clock had been set, summer time included. StillClock
// stands at one moment for the printed tariff, so every question asked of
// it (the date, the time, each period's test) sees the same instant.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

#include "tariff/clock.h"

namespace app {

// The reading of a chosen moment, as the system clock takes its own.
using tariff::LocalReading;

class ShiftedClock final : public tariff::Clock {
 public:
  // A wall clock `offset` ahead of the system's (behind when negative).
  explicit ShiftedClock(std::chrono::seconds offset) : offset_(offset) {}

  tariff::ClockReading Query() override;
  // The time that passes is not shifted: a call lasts as long as it lasts.
  int64_t SteadyMilliseconds() override { return system_.SteadyMilliseconds(); }

 private:
  std::chrono::seconds offset_;
  tariff::SystemClock system_;
};

class StillClock final : public tariff::Clock {
 public:
  explicit StillClock(const tariff::ClockReading& reading) : reading_(reading) {}

  tariff::ClockReading Query() override { return reading_; }
  int64_t SteadyMilliseconds() override { return 0; }

 private:
  tariff::ClockReading reading_;
};

}  // namespace app
