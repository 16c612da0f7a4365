// Lines about a problem, spelt for the locale and written at once.
#include "text/message_line.h"

#include <algorithm>

namespace text {

namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// ASCII is the same in every locale's spelling, and most problems are
// ASCII: a bill of many refused lines need not spell each.
void AppendMessageLine(std::string& lines, const MessageSpeller& speller, std::string_view shown,
                       std::string_view problem) {
  lines += kMessageStart;
  lines += shown;
  if (IsAscii(problem)) {
    lines += problem;
  } else {
    lines += speller.Spell(problem);
  }
  lines += '\n';
}

void AppendMessageLine(std::string& lines, const MessageSpeller& speller,
                       const Utf8Text& from_locale, std::string_view shown, std::string_view problem) {
  lines += kMessageStart;
  lines += shown;
  if (IsAscii(problem)) {
    lines += problem;
  } else {
    lines += speller.Spell(from_locale.From(problem));
  }
  lines += '\n';
}

std::string MessageLine(std::string_view problem, std::string_view codeset) {
  std::string line;
  AppendMessageLine(line, MessageSpeller(codeset), {}, problem);
  return line;
}

void WriteLines(std::ostream& errors, std::string_view lines) {
  if (lines.empty()) return;
  errors.write(lines.data(), static_cast<std::streamsize>(lines.size()));
  errors.flush();
}

void WriteMessage(std::ostream& errors, std::string_view problem) {
  WriteLines(errors, MessageLine(problem, LocaleCodeset()));
}

}  // namespace text
