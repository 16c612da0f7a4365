// Padding the tariff's names to the screens' columns.
#include "layout/tariff_labels.h"

namespace layout {
namespace {

// A name longer than its column is shown whole; a tariff's names fit.
std::string Padded(std::string_view name, size_t width, size_t in_front) {
  std::string label(in_front, ' ');
  label += name;
  if (label.size() < width) label.append(width - label.size(), ' ');
  return label;
}

}  // namespace

std::string ZoneLabel(const tariff::Tariff& tariff, tariff::TariffZone zone) {
  return Padded(tariff.ZoneName(zone), kZoneLabelWidth, 0);
}

std::string PeriodLabel(const tariff::Tariff& tariff, tariff::TariffPeriod period) {
  const std::string_view name = tariff.PeriodName(period);
  const size_t blanks = name.size() < kPeriodLabelWidth ? kPeriodLabelWidth - name.size() : 0;
  return Padded(name, kPeriodLabelWidth, (blanks + 1) / 2);
}

}  // namespace layout
