// Reading the command line and giving the answers that need no terminal.
// They are written before the terminal is opened, so they work in pipes
// and scripts and leave the terminal's mode alone.
#include "app/command_line.h"

#include <string>
#include <string_view>

#include "app/call_planning.h"
#include "app/call_report.h"
#include "app/moment.h"
#include "app/tariff_print.h"
#include "app/version.h"
#include "console/locale.h"
#include "tariff/calendar.h"
#include "tariff/clock.h"
#include "tariff/day_table.h"

namespace app {
namespace {

// Kept to 80 columns so that it reads whole in the smallest window the
// program itself accepts.
constexpr std::string_view kHelpText =
    "Aufruf: taktuhr [--at ZEIT] [--print | --call MINUTEN] [--workday | --weekend]\n"
    "        taktuhr -h | --help | --version\n"
    "\n"
    "Zeigt den Telefontarif der Deutschen Telekom von 1996 im Terminal: die\n"
    "Tarifzeiten des Tages, die Sekunden je Einheit in den vier Zonen und die\n"
    "Kosten von Gesprächen fester Dauer in DM. Die Stoppuhr zählt die Einheiten\n"
    "eines laufenden Gesprächs in allen Zonen zugleich mit. Das Fenster muss\n"
    "mindestens 80 x 25 Zeichen groß sein.\n"
    "\n"
    "Tasten:\n"
    "  Esc          beenden\n"
    "  W            zwischen Werktag und Wochenende wechseln\n"
    "  Leertaste    die nächsten beiden Gesprächsdauern zeigen\n"
    "  S            die Stoppuhr öffnen\n"
    "  jede Taste   in der Stoppuhr: anhalten, eine weitere schließt sie\n"
    "\n"
    "Optionen:\n"
    "  -a, --at ZEIT        rechnen, als zeigte die Uhr ZEIT, und von dort weiter:\n"
    "                       \"05.02.1996 17:55\", \"1996-02-05 17:55\", \"17:55\" (heute)\n"
    "                       oder \"Sa 14:00\" (der nächste Samstag), Sekunden erlaubt\n"
    "  -p, --print          den Tarif des Tages ausgeben, ohne Vollbild\n"
    "  -c, --call MINUTEN   die Kosten eines Gesprächs von MINUTEN Minuten ausgeben,\n"
    "                       das jetzt oder zur ZEIT von --at beginnt\n"
    "  --workday, --weekend den Werktags- oder den Wochenendtarif nehmen\n"
    "  -h, --help           diese Hilfe zeigen\n"
    "  --version            die Version zeigen\n"
    "Andere Argumente werden ignoriert.\n"
    "Beispiel: taktuhr --call 25 --at \"05.02.1996 17:55\"\n"
    "\n"
    "Ist NO_COLOR gesetzt und nicht leer, sendet taktuhr keine Farben.\n"
    "\n"
    "Exit-Status:\n"
    "  0            nach Esc, --help, --version, --print und --call\n"
    "  1            nicht in einem Terminal gestartet, oder die Ausgabe scheitert\n"
    "  2            eine Option ist falsch angegeben\n"
    "  128+n        durch Signal n beendet: 129 SIGHUP, 130 Strg+C, 143 SIGTERM\n"
    "\n"
    "Mehr dazu: man taktuhr\n";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The value of an option that takes one: "--at=X", "-aX", or the next
// argument. Empty when there is none.
struct Valued {
  bool matched = false;
  std::optional<std::string_view> value;
};
Valued ValueOf(std::string_view arg, std::string_view long_name, std::string_view short_name,
               int& i, int argc, const char* const* argv) {
  if (arg == long_name || arg == short_name) {
    if (i + 1 < argc && argv[i + 1] != nullptr) return {true, std::string_view(argv[++i])};
    return {true, std::nullopt};
  }
  if (arg.starts_with(long_name) && arg.size() > long_name.size() && arg[long_name.size()] == '=') {
    return {true, arg.substr(long_name.size() + 1)};
  }
  if (arg.starts_with(short_name) && arg.size() > short_name.size()) {
    return {true, arg.substr(short_name.size())};
  }
  return {};
}

std::optional<int32_t> CallMinutes(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int32_t minutes = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    minutes = minutes * 10 + (c - '0');
  }
  if (minutes < 1 || minutes > kMaxCallMinutes) return std::nullopt;
  return minutes;
}

ParsedOptions Problem(std::string problem) { return {Options{}, std::move(problem)}; }

// Writes `text` in the locale's spelling and reports whether it arrived.
bool Write(std::ostream& out, std::string_view text) {
  out << console::MessageForLocale(text);
  out.flush();
  return static_cast<bool>(out);
}

// A full disk or a closed standard output shows only when the buffer is
// written out; the caller exits with our status, so it must show now.
int Finish(std::ostream& out, std::ostream& errors) {
  out.flush();
  if (!out) {
    Write(errors, "taktuhr: Die Ausgabe konnte nicht geschrieben werden.\n");
    return 1;
  }
  return 0;
}

Outcome Status(int status) { return Outcome{status, {}}; }

Outcome UsageError(std::ostream& errors, std::string_view problem) {
  Write(errors, "taktuhr: " + std::string(problem) + "\n");
  return Status(kExitUsage);
}

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  Options options;
  bool print = false, call = false, workday = false, weekend = false;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      options.mode = Mode::kHelp;
      return {options, ""};
    }
    if (arg == "--version") {
      options.mode = Mode::kVersion;
      return {options, ""};
    }
    if (arg == "--print" || arg == "-p") {
      print = true;
    } else if (arg == "--workday") {
      workday = true;
    } else if (arg == "--weekend") {
      weekend = true;
    } else if (const Valued at = ValueOf(arg, "--at", "-a", i, argc, argv); at.matched) {
      if (!at.value) return Problem("--at braucht eine Zeit, etwa --at \"Sa 14:00\"");
      options.at = std::string(*at.value);
    } else if (const Valued minutes = ValueOf(arg, "--call", "-c", i, argc, argv);
               minutes.matched) {
      if (!minutes.value) return Problem("--call braucht eine Dauer in Minuten, etwa --call 25");
      const std::optional<int32_t> n = CallMinutes(*minutes.value);
      if (!n) {
        return Problem("--call " + Quoted(*minutes.value) +
                       ": erwartet wird eine ganze Zahl von Minuten von 1 bis " +
                       std::to_string(kMaxCallMinutes));
      }
      call = true;
      options.call_minutes = *n;
    }
  }
  if (print && call) return Problem("--print und --call gehen nicht zusammen; bitte nur eines");
  if (workday && weekend) {
    return Problem("--workday und --weekend gehen nicht zusammen; bitte nur eines");
  }
  if (print) options.mode = Mode::kPrint;
  if (call) options.mode = Mode::kCall;
  if (workday) options.day_kind = tariff::DayKind::Workday;
  if (weekend) options.day_kind = tariff::DayKind::Weekend;
  return {options, ""};
}

Outcome AnswerCommandLine(int argc, const char* const* argv, const tariff::Tariff& tariff,
                          std::ostream& out, std::ostream& errors, std::time_t now,
                          const TextStyle& style) {
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.problem.empty()) return UsageError(errors, parsed.problem);
  const Options& options = parsed.options;
  switch (options.mode) {
    case Mode::kHelp:
      Write(out, kHelpText);
      return Status(Finish(out, errors));
    case Mode::kVersion:
      out << "taktuhr " << kVersion << '\n';
      return Status(Finish(out, errors));
    default:
      break;
  }

  std::time_t moment = now;
  if (options.at) {
    const ResolvedMoment resolved = MomentOfText(*options.at, now);
    if (!resolved.time) return UsageError(errors, "--at " + Quoted(*options.at) + ": " + resolved.problem);
    moment = *resolved.time;
  }
  const tariff::ClockReading reading = tariff::LocalReading(moment, 0);
  const tariff::DayKind kind =
      options.day_kind.value_or(tariff::KindOfDay(tariff, tariff::DateOfReading(reading)));
  switch (options.mode) {
    case Mode::kPrint:
      PrintTariff(out, tariff, tariff::MakeDayTable(tariff, kind, reading), style);
      return Status(Finish(out, errors));
    case Mode::kCall:
      PrintCallReport(out, tariff,
                      ReportPlannedCall(tariff, moment, options.call_minutes, kind), style);
      return Status(Finish(out, errors));
    default:
      return Outcome{std::nullopt,
                     ProgramStart{std::chrono::seconds(moment - now), options.day_kind}};
  }
}

}  // namespace app
