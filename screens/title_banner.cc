// The title banner: title, a line on what the program is, and the terms on
// which it may be passed on, framed in the middle of the screen.
#include "screens/title_banner.h"

#include <array>
#include <string_view>

#include "text/cp437.h"

namespace screens {
namespace {

using text::operator""_cp437;

constexpr uint8_t kLeft = 25;
constexpr uint8_t kTop = 10;
constexpr uint16_t kShowMilliseconds = 2000;

constexpr std::array<std::string_view, 11> kRows = {
    "╔═════════════════════════════════╗"_cp437,
    "║          T A K T U H R          ║"_cp437,
    "║                                 ║"_cp437,
    "║ Telekom-Tarif 1996 im Überblick ║"_cp437,
    "║                                 ║"_cp437,
    "║                                 ║"_cp437,
    "║  Das Programm darf unverändert  ║"_cp437,
    "║  weitergegeben werden. Für die  ║"_cp437,
    "║  Weitergabe darf kein Entgeld   ║"_cp437,
    "║        verlangt werden.         ║"_cp437,
    "╚═════════════════════════════════╝"_cp437,
};

}  // namespace

void TitleBanner(console::Console& console) {
  console.ClearScreen();
  console.MoveCursor(kLeft, kTop);
  for (const std::string_view row : kRows) {
    console.MoveCursor(kLeft, console.CursorRow());
    console.WriteText(row);
    console.WriteLine();
  }
  console.Pause(kShowMilliseconds);
}

}  // namespace screens
