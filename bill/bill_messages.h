// The German lines a bill run writes on the error stream, each a message
// line (message_line.h): where (the file's name as the user gave it, quoted
// for the locale, and the line), and what is wrong, spelt in the locale's
// character set. The locale's conversion is opened once for the run, so
// that a refused line costs about what a priced one does. While pricing a
// piece on a thread the lines are kept with the piece, to go out in its
// turn.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "text/locale.h"
#include "text/utf8_text.h"

namespace bill {

class BillMessages {
 public:
  // `name`: the file's as given, empty for standard input. `codeset`: the
  // locale's.
  BillMessages(std::string_view name, std::string_view codeset, std::ostream& errors);

  // "taktuhr: " and `text`, which is German in UTF-8 and may carry bytes of
  // the locale's set.
  void Say(std::string_view text);
  // About the input as a whole: `text` after its name, or after "Die
  // Standardeingabe".
  void SayAboutInput(std::string_view text);
  // About line `line`: the name, "Zeile N" and `after` (": ..." and so on).
  void SayAboutLine(int64_t line, std::string_view after);

  // While set, lines are appended to `*lines` instead of being written.
  void KeepIn(std::string* lines) { kept_ = lines; }
  // Lines kept before, on the error stream.
  void Write(std::string_view lines);

 private:
  void Line(std::string_view shown_name, std::string_view text);

  text::Utf8Text utf8_;
  text::MessageSpeller speller_;
  std::string name_;        // quoted for the locale, empty for standard input
  std::string line_where_;  // name_ and ", " in the locale's spelling
  std::ostream& errors_;
  std::string* kept_ = nullptr;
};

}  // namespace bill
