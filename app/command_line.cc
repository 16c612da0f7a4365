// Following the command line and giving the answers that need no terminal.
// They are written before the terminal is opened, so they work in pipes
// and scripts and leave the terminal's mode alone.
#include "app/command_line.h"

#include <array>
#include <cerrno>
#include <sstream>
#include <string>
#include <string_view>

#include "answers/call_planning.h"
#include "answers/call_report.h"
#include "answers/cheapest_json.h"
#include "answers/cheapest_report.h"
#include "answers/cheapest_starts.h"
#include "answers/json_answers.h"
#include "answers/tariff_print.h"
#include "app/options.h"
#include "app/version.h"
#include "base/error_text.h"
#include "base/exit_status.h"
#include "base/result.h"
#include "base/text.h"
#include "bill/bill.h"
#include "dates/at_time.h"
#include "dates/clock.h"
#include "tariff/calendar.h"
#include "tariff/day_table.h"
#include "text/locale.h"
#include "text/message_line.h"
#include "text/quoted.h"
#include "text/quoted_short.h"
#include "wording/shown_day.h"
#include "wording/tariff_notes.h"

namespace app {
namespace {

// Kept to 80 columns so that it reads whole in the smallest window the
// program itself accepts. The options come from their table in between.
constexpr std::string_view kHelpBeforeOptions =
    "Aufruf: taktuhr [--at ZEIT] [--print | --call MINUTEN] [--workday | --weekend]\n"
    "                [--city-weekend] [--json]\n"
    "        taktuhr [--at ZEIT] --cheapest MINUTEN [--zone ZONE] [--until ZEIT]\n"
    "                [--workday | --weekend] [--city-weekend] [--json]\n"
    "        taktuhr --bill [DATEI] [--csv | --json] [--city-weekend]\n"
    "        taktuhr -h | --help | --version\n"
    "\n"
    "Zeigt den Telefontarif der Deutschen Telekom von 1996 im Terminal: die\n"
    "Tarifzeiten des Tages, die Sekunden je Einheit in den vier Zonen und die\n"
    "Kosten von Gesprächen fester Dauer in DM. Die Stoppuhr zählt die Einheiten\n"
    "eines laufenden Gesprächs in allen Zonen zugleich mit. Das Fenster muss\n"
    "mindestens 80 x 25 Zeichen groß sein.\n"
    "\n"
    "Werktage sind Montag bis Freitag ohne die bundeseinheitlichen Feiertage\n"
    "und die Tage zwischen den Jahren (27.12. bis 30.12.1996, 24.12.1997 bis\n"
    "01.01.1998); an diesen gilt wie am Wochenende der Wochenendtarif. Die\n"
    "Zahlen sind die des Tarifs vom 01.01.1996; die am 01.07.1996 verlängerten\n"
    "Takte von Region 200 und Fern kennt taktuhr nicht.\n"
    "\n"
    "Tasten:\n"
    "  Esc          beenden\n"
    "  W            zwischen Werktag und Wochenende wechseln\n"
    "  Leertaste    die nächsten beiden Gesprächsdauern zeigen\n"
    "  S            die Stoppuhr öffnen\n"
    "  jede Taste   in der Stoppuhr: anhalten, eine weitere schließt sie; eine\n"
    "               Taste ohne Zeichen (F1-F12, Umschalt+Tab, Strg+Leertaste)\n"
    "               hält an und schließt zugleich\n"
    "\n";

// The help answer joins this to the text above and the options table, then passes the whole
// through MessageForLocale, so umlauts are written plainly here. The tests search the result for
// words such as 128+n and 01.07.1996 and hold each line to 80 characters; an umlaut counts once
// there although it takes two bytes.
constexpr std::string_view kHelpAfterOptions =
    "Lange Optionen dürfen abgekürzt werden, solange sie eindeutig bleiben\n"
    "(--pr für --print); ein Wert folgt als eigenes Argument oder nach \"=\".\n"
    "Leerraum um ZEIT und MINUTEN zählt nicht, ein Dateiname gilt, wie er\n"
    "dasteht. Von einer wiederholten Option gilt die letzte (--call 5 --call 10:\n"
    "10 Minuten). --help und --version antworten sofort mit Status 0; Optionen\n"
    "danach und Argumente, die keine Optionen sind, werden nicht mehr geprüft.\n"
    "Beispiele: taktuhr --call 25 --at \"05.02.1996 17:55\"\n"
    "           taktuhr --cheapest 30 --zone Fern --until \"Sa 12:00\"\n"
    "           taktuhr --bill rechnung.csv --csv > rechnung-mit-dm.csv\n"
    "\n"
    "Ist NO_COLOR gesetzt und nicht leer, sendet taktuhr keine Farben.\n"
    "ESCDELAY gibt die Wartezeit nach Esc in Millisekunden an (sonst 40).\n"
    "\n"
    "Exit-Status:\n"
    "  0            nach Esc, --help, --version, --print, --call und --cheapest,\n"
    "               nach --bill, wenn keine Zeile abgewiesen wurde und keine\n"
    "               abweicht\n"
    "  1            nicht im Terminal gestartet, oder Ein- oder Ausgabe scheitert\n"
    "  2            eine Option ist unbekannt oder falsch angegeben, oder ein\n"
    "               Argument ist zu viel: eine Zeile nennt den Fehler, eine\n"
    "               zweite verweist auf --help; bei --bill auch, wenn Zeilen\n"
    "               abgewiesen wurden oder die Liste nicht lesbar ist\n"    "  3            --bill: ein Gespräch kostet anderes, als die Spalte Einheiten,\n"
    "               Betrag oder DM der Liste sagt, und keine Zeile ist abgewiesen\n"
    "  128+n        durch Signal n beendet: 129 SIGHUP, 130 Strg+C, 143 SIGTERM\n"
    "\n"
    "Mehr dazu: man taktuhr\n";

// The starts --cheapest looks at without --until.
constexpr int kCheapestDays = 7;

// The second line of every mistake on the command line.
constexpr std::string_view kHelpHint = "Mehr mit \"taktuhr --help\".\n";

// An outcome with a status carries a default ProgramStart that means nothing. Callers must look at
// status first and read start only when status is empty.
Outcome Exit(int status) { return Outcome{status, {}}; }

// The answer written in one go and flushed: a full disk or a closed
// standard output shows only when the text reaches the system, and the
// caller exits with our status, so it must show now. The stream keeps no
// reason; the system's is taken right at the failure.
Outcome Answered(std::ostream& out, std::string_view answer, std::ostream& errors) {
  // Cleared first, so that a value left by an earlier call cannot be reported as the reason this
  // write failed.
  errno = 0;
  out.write(answer.data(), static_cast<std::streamsize>(answer.size()));
  out.flush();
  if (out) return Exit(0);
  // Copied before WriteMessage runs, because its own output may change errno.
  const int error = errno;
  text::WriteMessage(errors, base::NotWritten(error));
  return Exit(base::kExitFailure);
}

// Each caller returns this outcome before anything has gone to the output stream, which is what
// keeps standard output empty on a mistake.
Outcome UsageError(std::ostream& errors, const base::Problem& problem) {
  // The message is converted to the locale's character set. The hint is plain ASCII and can be
  // appended as it stands.
  text::WriteLines(errors,
                   text::MessageLine(problem.message, text::LocaleCodeset()) + std::string(kHelpHint));
  return Exit(base::kExitRefused);
}

// The zone --zone names: as the tariff spells it, in any case, with or
// without its blank ("region50").
base::Result<tariff::TariffZone> ZoneNamed(const tariff::Tariff& tariff, std::string_view written) {
  // Applied to both sides of the comparison: "REGION 50", "region50" and "Region 50" all become
  // "region50". The whole key must match, so "Region 5" becomes "region5" and names no zone; there
  // is no matching by prefix.
  const auto key = [](std::string_view text) {
    std::string folded;
    for (const char c : text) {
      if (!base::IsBlank(c)) folded += base::AsciiLower(c);
    }
    return folded;
  };
  // Collected while searching, so that when no zone matches, the loop has already listed them all
  // for the message.
  std::string names;
  for (const tariff::TariffZone zone : tariff::kZones) {
    const std::string_view name = tariff.ZoneName(zone);
    if (key(written) == key(name)) return zone;
    // The last zone is joined with "oder" and the ones between with a comma: "City, Region 50,
    // Region 200 oder Fern".
    if (!names.empty()) names += zone == tariff::kZones.back() ? " oder " : ", ";
    names += name;
  }
  return base::Problem{"--zone " + text::Quoted(written) + ": erwartet wird " + names};
}

// The last start of --cheapest: the time of --until, read with the start
// as today, or the same time 7 days after the start; at most a year after
// it.
base::Result<std::time_t> LastStart(const std::optional<std::string>& until, std::time_t start) {
  const dates::LocalDateTime first = dates::LocalDateTimeAt(start);
  // Seven days as elapsed time, 604,800 seconds. This is only the fallback; the usual end is found
  // by the wall clock, as a week with a clock change is an hour shorter or longer.
  constexpr std::time_t kWeek = std::time_t{kCheapestDays} * 86'400;
  if (!until) {
    if (!first.utc_offset) return start + kWeek;  // a moment the system cannot date
    dates::LocalDateTime week_on = dates::DaysLater(first, kCheapestDays);
    // The start's offset need not hold a week later, so the end is worked out from the wall clock
    // alone. From 25.03.1996 10:30 at +01:00, the same time on 01.04.1996 is at +02:00 and lies
    // 167 hours on, not 168.
    week_on.utc_offset = std::nullopt;
    const base::Result<std::time_t> end = dates::PointInTime(week_on);
    return end ? *end : start + kWeek;
  }
  const std::string quoted = "--until " + text::QuotedShort(*until) + ": ";
  // Whatever the user leaves out is filled in from the start, not from the system clock: with --at
  // "30.12.1997 14:00", "Fr 02.01. 10:00" means 2 January 1998.
  const base::Result<std::time_t> end = dates::ParseAtTime(*until, start);
  if (!end) return base::Problem{quoted + end.problem().message};
  // An end equal to the start is accepted and leaves that one moment to look at. One second
  // earlier is refused.
  if (*end < start) {
    const dates::ClockTime time = dates::TimeOfDay(first);
    // The start is shown with seconds only when it has some, so a start on the full minute reads
    // 14:00.
    return base::Problem{
        quoted + "liegt vor dem Beginn, " + dates::DateText(first.date) + " " +
        (first.second == 0 ? dates::FormatHourMinute(time) : dates::FormatHourMinuteSecond(time))};
  }
  const dates::LocalDateTime last = dates::LocalDateTimeAt(*end);
  // The year is measured on the calendar, not in seconds, so leap years and clock changes do not
  // shift the limit. Arrays compare field by field from the year down, which is why the order here
  // matters.
  const auto fields = [](const dates::LocalDateTime& t, int years) {
    return std::array{t.date.year + years, int{t.date.month}, int{t.date.day}, t.hour, t.minute,
                      t.second};
  };
  // A start on 05.02.1996 10:30 gives the limit {1997, 2, 5, 10, 30, 0}: the same time on
  // 05.02.1997 is equal and passes, 06.02.1997 is refused. A start on 29.02.1996 gives 29.02.1997,
  // which is no real date but still sorts after 28 February and before 1 March.
  if (fields(last, 0) > fields(first, 1)) {
    return base::Problem{quoted + "liegt mehr als ein Jahr nach dem Beginn"};
  }
  return end;
}

}  // namespace

Outcome AnswerCommandLine(int argc, const char* const* argv, const tariff::Tariff& offered,
                          std::ostream& out, std::ostream& errors, std::time_t now,
                          const text::TextStyle& style) {
  const base::Result<Options> parsed = ParseOptions(argc, argv);
  if (!parsed) return UsageError(errors, parsed.problem());
  const Options& options = *parsed;
  // Must come before the rate is booked below; the later message that reads weekend_rate->from
  // relies on the rate being there.
  if (options.weekend_rate && !offered.weekend_rate) {
    return UsageError(errors, {"--city-weekend: dieser Tarif kennt keinen Wochenendtarif zum Buchen"});
  }
  // A copy in either case, so the caller's tariff stays as it was. From here on use this one, not
  // offered, or the booking is lost.
  const tariff::Tariff tariff = options.weekend_rate ? tariff::WithWeekendRate(offered) : offered;
  // These modes need no moment of their own and return before --at is read and before the check of
  // the weekend rate's first day.
  switch (options.mode) {
    case Mode::Help:
      return Answered(out,
                      text::MessageForLocale(std::string(kHelpBeforeOptions) + OptionsHelp() +
                                             std::string(kHelpAfterOptions)),
                      errors);
    case Mode::Version:
      return Answered(out, "taktuhr " + std::string(kVersion) + "\n", errors);
    case Mode::Bill: {
      const bill::BillOutput output{options.format, style, text::LocaleCodeset()};
      // The bill writes its own output and chooses its own status, so it does not pass through
      // Answered.
      return Exit(bill::AnswerBill(options.bill, tariff, output, out, errors));
    }
    default:
      break;
  }

  std::time_t at = now;
  if (options.at) {
    const base::Result<std::time_t> read = dates::ParseAtTime(*options.at, now);
    if (!read) {
      return UsageError(errors,
                        {"--at " + text::QuotedShort(*options.at) + ": " + read.problem().message});
    }
    at = *read;
  }
  const dates::ClockReading reading = dates::LocalReading(at, 0);
  // Only the day of the start counts. A call or search beginning on 30.11.1996 is refused even if
  // it runs on into December, when the rate applies.
  if (tariff.weekend_rate_booked && !tariff::WeekendRateOn(tariff, dates::DateOfReading(reading))) {
    return UsageError(
        errors, {"--city-weekend gilt erst ab " + wording::DayDate(tariff.weekend_rate->from) +
                 "; vorher gab es " + std::string(tariff.weekend_rate->name) + " nicht"});
  }
  // A call keeps the day of its start throughout, as the stopwatch does.
  const wording::ShownDay day =
      wording::DayToShow(tariff, dates::DateOfReading(reading), options.day_kind);
  // Each answer is built whole in memory and then handed to Answered, so a mistake found on the
  // way leaves no half-written output.
  switch (options.mode) {
    case Mode::Print: {
      const tariff::DayTable table = tariff::MakeDayTable(tariff, day.kind, reading);
      std::ostringstream answer;
      if (options.format == wording::AnswerFormat::Json) {
        answers::PrintTariffJson(answer, tariff, table, day.holiday);
      } else {
        answers::PrintTariff(answer, tariff, table, day.holiday, style);
      }
      return Answered(out, answer.str(), errors);
    }
    case Mode::Call: {
      answers::CallReport report = answers::ReportPlannedCall(tariff, at, options.call_minutes, day.kind);
      // The planned call is given only the kind of day, so the holiday is added here for the
      // printers, which name it beside the schedule.
      report.holiday = day.holiday;
      std::ostringstream answer;
      if (options.format == wording::AnswerFormat::Json) {
        answers::PrintCallJson(answer, tariff, report);
      } else {
        answers::PrintCallReport(answer, tariff, report, style);
      }
      return Answered(out, answer.str(), errors);
    }
    case Mode::Cheapest: {
      std::optional<tariff::TariffZone> zone;
      if (options.zone) {
        // Checked here rather than while parsing, because the accepted names come from the tariff.
        const base::Result<tariff::TariffZone> named = ZoneNamed(tariff, *options.zone);
        if (!named) return UsageError(errors, named.problem());
        zone = *named;
      }
      const base::Result<std::time_t> until = LastStart(options.until, at);
      if (!until) return UsageError(errors, until.problem());
      // Takes the user's choice, possibly empty, and not day.kind: the span may cover workdays and
      // weekends, and the kind of the first day must not be forced on the rest.
      const answers::CheapestStarts starts =
          answers::FindCheapestStarts(tariff, at, *until, options.call_minutes, zone, options.day_kind);
      std::ostringstream answer;
      if (options.format == wording::AnswerFormat::Json) {
        answers::PrintCheapestJson(answer, tariff, starts);
      } else {
        answers::PrintCheapestReport(answer, tariff, starts, style);
      }
      return Answered(out, answer.str(), errors);
    }
    default:
      // No status means the full screen starts. It receives a distance, not a moment, so its clock
      // keeps running: --at 17:55 asked at 10:30 gives 26,700 seconds, and without --at it is 0.
      // The day kind is again the user's choice alone, not the one worked out above.
      return Outcome{std::nullopt,
                     ProgramStart{std::chrono::seconds(at - now), options.day_kind, tariff}};
  }
}

}  // namespace app
