// The tariff's names as the screens' columns show them: a zone's name
// fills the label column, a period's name its column of the overview, and
// a period in force takes its colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tariff/tables.h"

namespace layout {

inline constexpr size_t kZoneLabelWidth = 10;
inline constexpr size_t kPeriodLabelWidth = 8;

// The zone's name left-aligned in the label column ("City      ").
std::string ZoneLabel(const tariff::Tariff& tariff, tariff::TariffZone zone);

// The period's name centred in its column, an odd blank in front
// ("  Nacht ").
std::string PeriodLabel(const tariff::Tariff& tariff, tariff::TariffPeriod period);

// The colour (PC text-mode palette) of a period's column while the period
// is in force: the highlight, for every period.
constexpr uint8_t PeriodColour(tariff::TariffPeriod) { return 14; }

}  // namespace layout
