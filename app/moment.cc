// Reading the moment of --at.
#include "app/moment.h"

#include <array>
#include <cctype>
#include <charconv>
#include <vector>

namespace app {
namespace {

// Parses a text into calendar fields and turns those into a time_t through the C library's local
// time zone. The text is cut at blanks into an optional date or weekday and a time of day. These
// overwrite a copy of today's fields, so whatever is left out keeps today's value. The result is
// then tried as summer and as winter time and kept only if it converts back unchanged. Helpers
// report trouble as a German sentence, with an empty string meaning success, and the first problem
// ends the reading.
constexpr std::string_view kExamples =
    "erwartet wird etwa \"05.02.1996 17:55\", \"1996-02-05 17:55\", \"17:55\" oder \"Sa 14:00\"";

struct DayName {
  // Must be stored in lower case, because the lookup lowers only the typed text.
  std::string_view name;
  // Counts from 0 for Sunday, as tm_wday does, so the two can be subtracted.
  int day_of_week;
};

// Short and long German names, compared without regard to case.
constexpr std::array<DayName, 15> kDayNames = {{
    {"so", 0}, {"sonntag", 0},   {"mo", 1},        {"montag", 1},  {"di", 2},
    {"dienstag", 2}, {"mi", 3},  {"mittwoch", 3},  {"do", 4},      {"donnerstag", 4},
    {"fr", 5}, {"freitag", 5},   {"sa", 6},        {"samstag", 6}, {"sonnabend", 6},
}};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The parts are views into `text`, which must outlive them. Runs of blanks and blanks at either
// end yield no empty parts, so a blank text gives an empty vector.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) parts.push_back(text.substr(start, i - start));
  }
  return parts;
}

// A number of min_digits to max_digits decimal digits and nothing else.
std::optional<int> Digits(std::string_view text, size_t min_digits, size_t max_digits) {
  if (text.size() < min_digits || text.size() > max_digits) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars accepts a leading minus, so "-5" would otherwise pass as two digits. An empty text
  // has already failed above, so front() has a character to read.
  if (text.front() == '-' || text.front() == '+') return std::nullopt;
  return value;
}

// Unlike SplitAtBlanks, this keeps empty parts: "17::55" gives "17", "" and "55", and the empty
// one then fails in Digits. Without a separator the whole text is the single part.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, as it indexes the table; ReadDate tests the month before it calls this.
int DaysInMonth(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

// HH:MM or HH:MM:SS into `moment`; a problem text otherwise.
std::string ReadTime(std::string_view text, LocalMoment& moment) {
  const std::vector<std::string_view> parts = SplitAt(text, ':');
  if (parts.size() < 2 || parts.size() > 3) {
    return Quoted(text) + " ist keine Uhrzeit (HH:MM oder HH:MM:SS)";
  }
  const std::optional<int> hour = Digits(parts[0], 1, 2);
  const std::optional<int> minute = Digits(parts[1], 2, 2);
  // Seconds left out count as 0, while seconds that are present but malformed leave the optional
  // empty and fail below.
  const std::optional<int> second = parts.size() == 3 ? Digits(parts[2], 2, 2) : 0;
  if (!hour || !minute || !second) {
    return Quoted(text) + " ist keine Uhrzeit (HH:MM oder HH:MM:SS)";
  }
  if (*hour > 23 || *minute > 59 || *second > 59) {
    return "die Uhrzeit " + Quoted(text) + " gibt es nicht";
  }
  // Written only after every check has passed, so a refused time leaves `moment` untouched.
  moment.hour = *hour;
  moment.minute = *minute;
  moment.second = *second;
  return "";
}

// TT.MM.JJJJ or JJJJ-MM-TT into `moment`; a problem text otherwise.
std::string ReadDate(std::string_view text, LocalMoment& moment) {
  std::optional<int> year, month, day;
  if (const std::vector<std::string_view> dmy = SplitAt(text, '.'); dmy.size() == 3) {
    day = Digits(dmy[0], 1, 2);
    month = Digits(dmy[1], 1, 2);
    year = Digits(dmy[2], 4, 4);
  } else if (const std::vector<std::string_view> ymd = SplitAt(text, '-'); ymd.size() == 3) {
    year = Digits(ymd[0], 4, 4);
    month = Digits(ymd[1], 1, 2);
    day = Digits(ymd[2], 1, 2);
  }
  // Also reached when neither separator gives three parts, since all three values then stay empty.
  // A two-digit year such as "05.02.96" ends here too.
  if (!year || !month || !day) {
    return Quoted(text) + " ist kein Datum (TT.MM.JJJJ oder JJJJ-MM-TT)";
  }
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) {
    return "das Datum " + Quoted(text) + " gibt es nicht";
  }
  moment.year = *year;
  moment.month = *month;
  moment.day = *day;
  return "";
}

std::optional<int> DayOfWeekNamed(std::string_view text) {
  // Takes off one trailing mark, so "Sa." and "Sa," both match "sa".
  if (text.ends_with('.') || text.ends_with(',')) text.remove_suffix(1);
  std::string lower;
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const DayName& d : kDayNames) {
    if (d.name == lower) return d.day_of_week;
  }
  return std::nullopt;
}

bool StartsWithLetter(std::string_view text) {
  return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front()));
}

// `today` moved on by `days`, through the calendar's month and year ends.
LocalMoment DaysLater(const LocalMoment& today, int days) {
  std::tm t{};
  t.tm_year = today.year - 1900;
  t.tm_mon = today.month - 1;
  // May run past the end of the month; mktime carries it over. 28 February 1996 plus 2 is day 30,
  // which becomes 1 March.
  t.tm_mday = today.day + days;
  t.tm_hour = 12;  // far from any change of summer time
  t.tm_isdst = -1;
  std::mktime(&t);
  LocalMoment later = today;
  later.year = t.tm_year + 1900;
  later.month = t.tm_mon + 1;
  later.day = t.tm_mday;
  return later;
}

MomentReading Failure(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

MomentReading ReadMoment(std::string_view text, const LocalMoment& today, int today_day_of_week) {
  std::vector<std::string_view> parts = SplitAtBlanks(text);
  if (parts.empty()) return Failure("keine Zeitangabe; " + std::string(kExamples));
  // 1996-02-05T17:55, the ISO form in one word.
  if (parts.size() == 1) {
    const size_t t = parts[0].find_first_of("Tt");
    // The leading digit keeps weekday names whole: "Samstag" also contains a t, but must not be
    // cut there.
    if (t != std::string_view::npos && t > 0 && std::isdigit(static_cast<unsigned char>(parts[0][0]))) {
      const std::string_view word = parts[0];
      parts = {word.substr(0, t), word.substr(t + 1)};
    }
  }
  if (parts.size() > 2) {
    return Failure(Quoted(text) + " nicht verstanden; " + std::string(kExamples));
  }

  LocalMoment moment = today;
  const std::string_view time = parts.back();
  if (parts.size() == 1) {
    if (StartsWithLetter(time)) {
      if (DayOfWeekNamed(time)) return Failure("zum Wochentag " + Quoted(time) + " fehlt die Uhrzeit");
      return Failure(Quoted(text) + " nicht verstanden; " + std::string(kExamples));
    }
    // A lone word with a dot or hyphen but no colon is taken for a date without its time. Other
    // words go on to ReadTime, which names the problem.
    if (time.find(':') == std::string_view::npos &&
        time.find_first_of(".-") != std::string_view::npos) {
      return Failure("zum Datum " + Quoted(time) + " fehlt die Uhrzeit");
    }
  } else if (StartsWithLetter(parts[0])) {
    const std::optional<int> day_of_week = DayOfWeekNamed(parts[0]);
    if (!day_of_week) {
      return Failure(Quoted(parts[0]) + " ist kein Wochentag (Mo, Di, Mi, Do, Fr, Sa, So)");
    }
    // Adding 7 keeps the remainder from going negative. From Monday (1), Saturday gives (6 - 1 +
    // 7) % 7 = 5 days; from Saturday, Monday gives 2. The same weekday gives 0, even if the time
    // has already passed today.
    moment = DaysLater(today, (*day_of_week - today_day_of_week + 7) % 7);
  } else if (std::string problem = ReadDate(parts[0], moment); !problem.empty()) {
    return Failure(std::move(problem));
  }
  if (std::string problem = ReadTime(time, moment); !problem.empty()) {
    return Failure(std::move(problem));
  }
  return {moment, ""};
}

ResolvedMoment ResolveMoment(const LocalMoment& moment) {
  std::optional<std::time_t> first;
  // Each reading of the local time as winter and as summer time that gives
  // back the same fields is a real moment; outside the change of summer
  // time only one of them is.
  for (const int is_dst : {1, 0}) {
    // Built afresh on each pass, because mktime rewrites the fields it is given.
    std::tm t{};
    t.tm_year = moment.year - 1900;
    t.tm_mon = moment.month - 1;
    t.tm_mday = moment.day;
    t.tm_hour = moment.hour;
    t.tm_min = moment.minute;
    t.tm_sec = moment.second;
    t.tm_isdst = is_dst;
    const std::time_t candidate = std::mktime(&t);
    std::tm back{};
    if (localtime_r(&candidate, &back) == nullptr) continue;
    const LocalMoment again{back.tm_year + 1900, back.tm_mon + 1, back.tm_mday,
                            back.tm_hour,        back.tm_min,     back.tm_sec};
    // With the wrong tm_isdst, mktime shifts the time: in Germany, 17:55 in February read as
    // summer time comes back as 16:55 and is dropped here.
    if (again != moment) continue;
    // When an hour occurs twice, both passes match, and the smaller value is the earlier one
    // whatever the loop order.
    if (!first || candidate < *first) first = candidate;
  }
  // In a skipped hour neither pass matches: a German 02:30 comes back as 01:30 or 03:30.
  if (!first) {
    return {std::nullopt, "diese Uhrzeit gibt es an dem Tag nicht (Beginn der Sommerzeit)"};
  }
  return {first, ""};
}

ResolvedMoment MomentOfText(std::string_view text, std::time_t now) {
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {std::nullopt, "die Uhr ist nicht lesbar"};
  // The zero time of day never reaches a result, since ReadMoment succeeds only after ReadTime has
  // set all three fields.
  const LocalMoment today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0, 0};
  const MomentReading reading = ReadMoment(text, today, local.tm_wday);
  if (!reading.moment) return {std::nullopt, reading.problem};
  return ResolveMoment(*reading.moment);
}

}  // namespace app
