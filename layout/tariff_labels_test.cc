// Tests of the tariff's names in the screens' columns: each zone and
// period of the 1996 tariff as the overview and the stopwatch show it.
#include "layout/tariff_labels.h"

#include <gtest/gtest.h>

namespace layout {
namespace {

using tariff::TariffPeriod;
using tariff::TariffZone;

TEST(TariffLabels, TheNamesOf1996InTheirColumns) {
  const struct {
    TariffZone zone;
    const char* label;
  } zones[] = {
      {TariffZone::City, "City      "},
      {TariffZone::Region50, "Region 50 "},
      {TariffZone::Region200, "Region 200"},
      {TariffZone::Fern, "Fern      "},
  };
  for (const auto& c : zones) EXPECT_EQ(ZoneLabel(tariff::kTariff1996, c.zone), c.label);
  const struct {
    TariffPeriod period;
    const char* label;
  } periods[] = {
      {TariffPeriod::Mondschein, "Mondsch."},
      {TariffPeriod::Nacht, "  Nacht "},
      {TariffPeriod::Freizeit, "Freizeit"},
      {TariffPeriod::Vormittag, "Vormitt."},
      {TariffPeriod::Nachmittag, "Nachmit."},
  };
  for (const auto& c : periods) {
    EXPECT_EQ(PeriodLabel(tariff::kTariff1996, c.period), c.label);
  }
}

// Another tariff's names: shorter ones padded, an even gap split evenly,
// a name too long for its column shown whole.
TEST(TariffLabels, OtherNamesPaddedOrWhole) {
  tariff::Tariff other = tariff::kTariff1996;
  other.zone_names[0] = "Ort";
  other.zone_names[1] = "Nahzone 50 km";
  other.period_names[0] = "Tage";
  other.period_names[1] = "Abend";
  other.period_names[2] = "Nacht 22";
  EXPECT_EQ(ZoneLabel(other, TariffZone::City), "Ort       ");
  EXPECT_EQ(ZoneLabel(other, TariffZone::Region50), "Nahzone 50 km");
  EXPECT_EQ(PeriodLabel(other, TariffPeriod::Mondschein), "  Tage  ");
  EXPECT_EQ(PeriodLabel(other, TariffPeriod::Nacht), "  Abend ");
  EXPECT_EQ(PeriodLabel(other, TariffPeriod::Freizeit), "Nacht 22");
}

}  // namespace
}  // namespace layout
