// Padding the tariff's names to the screens' columns.
#include "layout/tariff_labels.h"

#include "text/padding.h"

namespace layout {

// A name longer than its column is shown whole; a tariff's names fit.
std::string ZoneLabel(const tariff::Tariff& tariff, tariff::TariffZone zone) {
  return text::LeftAligned(tariff.ZoneName(zone), kZoneLabelWidth);
}

std::string PeriodLabel(const tariff::Tariff& tariff, tariff::TariffPeriod period) {
  return text::Centred(tariff.PeriodName(period), kPeriodLabelWidth);
}

}  // namespace layout
