// Lines about a problem, spelt for the locale and written at once.
#include "text/message_line.h"

#include "base/text.h"

namespace text {

namespace {

// ASCII is the same in every locale's spelling, and most problems are
// ASCII: a bill of many refused lines need not spell each.
template <typename Spell>
void AppendLine(std::string& lines, std::string_view shown, std::string_view problem,
                const Spell& spell) {
  lines += kMessageStart;
  lines += shown;
  if (base::IsAscii(problem)) {
    lines += problem;
  } else {
    lines += spell(problem);
  }
  lines += '\n';
}

}  // namespace

void AppendMessageLine(std::string& lines, const MessageSpeller& speller, std::string_view shown,
                       std::string_view problem) {
  AppendLine(lines, shown, problem, [&](std::string_view text) { return speller.Spell(text); });
}

void AppendMessageLine(std::string& lines, const MessageSpeller& speller,
                       const Utf8Text& from_locale, std::string_view shown, std::string_view problem) {
  AppendLine(lines, shown, problem,
             [&](std::string_view text) { return speller.Spell(from_locale.From(text)); });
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
