// The answers to --help and --version. They are written before the terminal
// is opened, so they work in pipes and scripts and leave the terminal's mode
// alone; every other argument is left for the program to ignore.
#include "app/command_line.h"

#include <iostream>
#include <string>
#include <string_view>

#include "app/version.h"
#include "console/locale.h"

namespace app {
namespace {

// Kept to 80 columns so that it reads whole in the smallest window the
// program itself accepts.
constexpr std::string_view kHelp =
    "Aufruf: taktuhr [-h | --help | --version]\n"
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
    "  -h, --help   diese Hilfe zeigen\n"
    "  --version    die Version zeigen\n"
    "Andere Argumente werden ignoriert.\n"
    "\n"
    "Ist NO_COLOR gesetzt und nicht leer, sendet taktuhr keine Farben.\n"
    "\n"
    "Exit-Status:\n"
    "  0            nach Esc, --help und --version\n"
    "  1            nicht in einem Terminal gestartet, oder die Ausgabe scheitert\n"
    "  128+n        durch Signal n beendet: 129 SIGHUP, 130 Strg+C, 143 SIGTERM\n"
    "\n"
    "Mehr dazu: man taktuhr\n";

enum class Request { kNone, kHelp, kVersion };

// The first option that asks for an answer; "--" ends the options, as it
// does for every Unix program.
Request FindRequest(int argc, const char* const* argv) {
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") return Request::kHelp;
    if (arg == "--version") return Request::kVersion;
  }
  return Request::kNone;
}

// The German letters beyond ASCII in the usual two-letter spelling, for
// terminals that would show UTF-8 bytes as garbage.
std::string ToAscii(std::string_view text) {
  struct Spelling {
    std::string_view utf8, ascii;
  };
  static constexpr Spelling kSpellings[] = {
      {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"},
      {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"},
  };
  std::string ascii;
  ascii.reserve(text.size());
  while (!text.empty()) {
    bool replaced = false;
    for (const Spelling& s : kSpellings) {
      if (text.starts_with(s.utf8)) {
        ascii += s.ascii;
        text.remove_prefix(s.utf8.size());
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      ascii += text.front();
      text.remove_prefix(1);
    }
  }
  return ascii;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::ostream& out) {
  const Request request = FindRequest(argc, argv);
  if (request == Request::kNone) return std::nullopt;
  if (request == Request::kHelp) {
    out << (console::LocaleUsesUtf8() ? std::string(kHelp) : ToAscii(kHelp));
  } else {
    out << "taktuhr " << kVersion << '\n';
  }
  // A full disk or a closed standard output shows only when the buffer is
  // written out; the caller exits with our status, so it must show now.
  out.flush();
  if (!out) {
    std::cerr << "taktuhr: Die Ausgabe konnte nicht geschrieben werden.\n";
    return 1;
  }
  return 0;
}

}  // namespace app
