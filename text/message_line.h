// The one shape of a line the program writes about a problem outside the
// full screen: "taktuhr: ", the problem in German, a line feed, all in the
// locale's character set (as MessageSpeller spells it), so that a reason
// such as "ungültiges Argument" reads right in a Latin-1 terminal too. The
// command line, the bill and the terminal's refusal all write theirs here.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "text/locale.h"
#include "text/utf8_text.h"

namespace text {

// What every line about a problem begins with: the program's name.
inline constexpr std::string_view kMessageStart = "taktuhr: ";

// Appends to `lines` the line of `problem` (German, UTF-8): kMessageStart,
// `shown` as it is, `problem` spelt by `speller`, a line feed. `shown` is
// for bytes already in the locale's set that must stay as the user gave
// them, such as a file's name quoted for it (QuotedForCodeset).
void AppendMessageLine(std::string& lines, const MessageSpeller& speller, std::string_view shown,
                       std::string_view problem);

// As above for a problem that may also carry bytes of the locale's set,
// such as a field as a file has it: those are taken as the set's
// characters (`from_locale`) and spelt back with the German around them.
void AppendMessageLine(std::string& lines, const MessageSpeller& speller,
                       const Utf8Text& from_locale, std::string_view shown, std::string_view problem);

// The line of `problem` in `codeset`.
std::string MessageLine(std::string_view problem, std::string_view codeset);

// Writes `lines` on `errors` in one go and flushes them, so that they are
// out before the program goes on or ends. A failure of the error stream
// itself goes unsaid: there is no other place left to say it.
void WriteLines(std::ostream& errors, std::string_view lines);

// The line of `problem` in the user's locale, written on `errors`.
void WriteMessage(std::ostream& errors, std::string_view problem);

}  // namespace text
