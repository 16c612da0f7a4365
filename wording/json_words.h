// The vocabulary of the program's JSON answers (--json with --print,
// --call and --bill), kept in one place so that the three agree: the zone
// by its name ("Region 50"), the period by its full name ("Mondschein") and
// the kind of day ("Werktag", "Wochenende").
#pragma once

#include <string>

#include "tariff/tables.h"

namespace wording {

std::string ZoneWord(const tariff::Tariff& tariff, tariff::TariffZone zone);
std::string PeriodWord(tariff::TariffPeriod period);
std::string KindWord(tariff::DayKind kind);

}  // namespace wording
