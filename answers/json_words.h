// The vocabulary of the program's JSON answers (--json with --print,
// --call and --bill), kept in one place so that the three agree: the zone
// by its name ("Region 50"), the period by its full name ("Mondschein"), the
// kind of day ("Werktag", "Wochenende"), dates and times in ISO 8601 local
// time ("1996-02-05", "17:55:00"), a moment with its offset from UTC where
// it is known ("1996-02-05T17:55:00+01:00"), and a charge as
// {"einheiten": 12, "dm": 1.44}. Figures are JSON numbers; texts are UTF-8.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "answers/local_date_time.h"
#include "tariff/calendar.h"
#include "tariff/clock_time.h"
#include "tariff/tables.h"

namespace answers {

// Objects keep their keys in the order written.
using Json = nlohmann::ordered_json;

std::string ZoneWord(const tariff::Tariff& tariff, tariff::TariffZone zone);
std::string PeriodWord(tariff::TariffPeriod period);
std::string KindWord(tariff::DayKind kind);

std::string IsoDate(const tariff::Date& date);
// HH:MM:SS; 24:00:00 stays as it is.
std::string IsoTime(tariff::ClockTime time);
std::string IsoDateTime(const tariff::Date& date, tariff::ClockTime time);
// With the offset, "+01:00", where `t` has one.
std::string IsoDateTime(const LocalDateTime& t);

// The code page 437 text of a note as UTF-8.
std::string NoteText(std::string_view cp437);

// {"einheiten": units, "dm": the units at the tariff's price}.
Json ChargeJson(const tariff::Tariff& tariff, int64_t units);

// The half-seconds of a unit interval as seconds (11.5).
double IntervalSeconds(int16_t half_seconds);

// `json` on one line, texts as UTF-8 (a broken byte as U+FFFD).
std::string JsonText(const Json& json);
// `json` over lines, indented by two blanks a level, for a document of its
// own.
std::string JsonDocument(const Json& json);

}  // namespace answers
