// Reading the start of a call.
#include "bill/bill_start.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "base/text.h"
#include "bill/bill_fields.h"
#include "dates/at_time.h"
#include "dates/utc_offset_text.h"
#include "text/quoted_short.h"

namespace bill {
namespace {

constexpr std::string_view kExpected =
    "erwartet werden Datum und Uhrzeit, TT.MM.JJJJ HH:MM[:SS] oder JJJJ-MM-TT HH:MM[:SS]";

// Two digits at `i`, or -1.
int ReadTwoDigits(const char* text, size_t i) {
  const unsigned tens = static_cast<unsigned char>(text[i]) - unsigned{'0'};
  const unsigned ones = static_cast<unsigned char>(text[i + 1]) - unsigned{'0'};
  return tens < 10 && ones < 10 ? static_cast<int>(tens * 10 + ones) : -1;
}

// The layouts a list writes, with two digits for the day and the month:
// TT.MM.JJJJ HH:MM[:SS] and JJJJ-MM-TT HH:MM[:SS] (or with a T for the
// blank), read by position; anything else is left to the reader of --at.
// First the date with the character after it, kDateLength in all.
std::optional<dates::LocalDateTime> ReadFixedDate(std::string_view text) {
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  const char* const t = text.data();
  int century = -1, year = -1, month = -1, day = -1;
  if (t[2] == '.' && t[5] == '.' && t[10] == ' ') {
    day = ReadTwoDigits(t, 0);
    month = ReadTwoDigits(t, 3);
    century = ReadTwoDigits(t, 6);
    year = ReadTwoDigits(t, 8);
  } else if (t[4] == '-' && t[7] == '-' && (t[10] == ' ' || t[10] == 'T')) {
    century = ReadTwoDigits(t, 0);
    year = ReadTwoDigits(t, 2);
    month = ReadTwoDigits(t, 5);
    day = ReadTwoDigits(t, 8);
  } else {
    return std::nullopt;
  }
  if (century < 0 || year < 0) return std::nullopt;
  year += century * 100;
  if (!dates::IsCalendarDay(year, month, day)) return std::nullopt;
  dates::LocalDateTime m;
  m.date = {static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day)};
  return m;
}

// Then the time of day after the date: HH:MM or HH:MM:SS to the end.
std::optional<dates::LocalDateTime> ReadFixedTime(std::string_view text, dates::LocalDateTime m) {
  const char* const t = text.data();
  if ((text.size() != 16 && text.size() != 19) || t[13] != ':' ||
      (text.size() == 19 && t[16] != ':')) {
    return std::nullopt;
  }
  m.hour = ReadTwoDigits(t, 11);
  m.minute = ReadTwoDigits(t, 14);
  m.second = text.size() == 19 ? ReadTwoDigits(t, 17) : 0;
  if (m.hour < 0 || m.hour > 23 || m.minute < 0 || m.minute > 59 || m.second < 0 ||
      m.second > 59) {
    return std::nullopt;
  }
  return m;
}

// Whether the text names a date at all, as the reader of --at would also
// take a time alone or a day of the week alone: a word before the time that
// begins with a digit and holds a "." or "-", or the ISO form in one word.
bool NamesDate(std::string_view text) {
  bool date = false;
  for (std::string_view rest = base::TrimBlanks(text); !rest.empty();) {
    const auto end = static_cast<size_t>(std::find_if(rest.begin(), rest.end(), base::IsBlank) -
                                         rest.begin());
    const std::string_view word = rest.substr(0, end);
    rest = base::TrimBlanks(rest.substr(end));
    const bool last = rest.empty();
    const bool datelike = base::IsDigit(word.front()) &&
                          word.find_first_of(".-") != std::string_view::npos;
    if (datelike && (!last || word.find_first_of("Tt") != std::string_view::npos)) date = true;
  }
  return date;
}

// The date and time before a word "Uhr" at the end, as the answers write
// a time ("05.02.1996 17:55 Uhr").
std::string_view WithoutUhr(std::string_view text) {
  if (text.size() < 4) return text;
  const bool uhr = base::SameIgnoringAsciiCase(text.substr(text.size() - 3), "uhr");
  if (!uhr || !base::IsBlank(text[text.size() - 4])) return text;
  return base::TrimBlanks(text.substr(0, text.size() - 3));
}

}  // namespace

base::Result<CallStart> CallStartReader::Read(std::string_view text) {
  text = base::TrimBlanks(text);
  // An offset named at the end leaves the date and time before it to the
  // quick reading.
  const dates::TrailingOffset named = dates::SplitTrailingOffset(text);
  const std::string_view fields = WithoutUhr(named.before);
  // The calls of a list come day by day: a date written as the one before
  // is that date, and only the time of day is left to read.
  std::optional<dates::LocalDateTime> moment;
  int64_t days = 0;
  if (fields.size() > kDateLength &&
      std::memcmp(fields.data(), last_date_text_.data(), kDateLength) == 0) {
    moment = ReadFixedTime(fields, last_date_);
    days = last_days_;
  } else if (const std::optional<dates::LocalDateTime> date = ReadFixedDate(fields)) {
    moment = ReadFixedTime(fields, *date);
    days = dates::EpochDays(date->date.year, date->date.month, date->date.day)
               .time_since_epoch()
               .count();
    std::memcpy(last_date_text_.data(), fields.data(), kDateLength);
    last_date_ = *date;
    last_days_ = days;
  }
  if (moment) {
    moment->utc_offset = named.offset;
  } else {
    if (!NamesDate(text)) {
      return base::Problem{"Beginn " + text::QuotedShort(text) + ": " + std::string(kExpected)};
    }
    const base::Result<dates::LocalDateTime> read =
        dates::ReadAtTime(text, dates::LocalDateTime{}, dates::TimePlace::Start);
    if (!read)
      return base::Problem{"Beginn " + text::QuotedShort(text) + ": " + read.problem().message};
    moment = *read;
    days = dates::EpochDays(moment->date.year, moment->date.month, moment->date.day)
               .time_since_epoch()
               .count();
  }
  CallStart start;
  start.moment = *moment;
  const int64_t wall =
      days * dates::kSecondsPerDay + moment->hour * 3600 + moment->minute * 60 + moment->second;
  // Away from a change of offset the wall clock has one; a named offset
  // that is not it, and every start near a change, go to the zone's rules,
  // which also give the reason for a refusal.
  if (const std::optional<std::time_t> time = offsets_.PointOfWallClock(wall)) {
    const auto offset = static_cast<int32_t>(wall - *time);
    if (!moment->utc_offset || *moment->utc_offset == offset) {
      start.time = *time;
      start.moment.utc_offset = offset;
      return start;
    }
    // One offset holds all around, so it is the one to name, as the
    // passes would.
    return base::Problem{"Beginn " + text::QuotedShort(text) + ": " +
                         dates::OffsetNotInForce(&offset, 1, *moment->utc_offset)};
  }
  const base::Result<std::time_t> time = dates::PointInTime(*moment, offsets_.zone());
  if (!time)
    return base::Problem{"Beginn " + text::QuotedShort(text) + ": " + time.problem().message};
  start.time = *time;
  start.moment.utc_offset = offsets_.OffsetAt(*time);
  return start;
}

}  // namespace bill
