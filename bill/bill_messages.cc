// Writing a bill run's lines for the error stream.
#include "bill/bill_messages.h"

#include <algorithm>

#include "bill/number_texts.h"
#include "text/quoted.h"

namespace bill {

BillMessages::BillMessages(std::string_view name, std::string_view codeset, std::ostream& errors)
    : utf8_(codeset),
      speller_(codeset),
      name_(name.empty() ? std::string() : text::QuotedForCodeset(name, codeset)),
      line_where_(name.empty() ? std::string() : name_ + ", "),
      errors_(errors) {}

void BillMessages::Say(std::string_view text) { Line({}, text); }

void BillMessages::SayAboutInput(std::string_view text) {
  if (name_.empty()) {
    Line({}, "Die Standardeingabe " + std::string(text));
  } else {
    Line(name_, " " + std::string(text));
  }
}

void BillMessages::SayAboutLine(int64_t line, std::string_view after) {
  // A bill of refused lines writes one of these a line: sized once, so
  // that the appends never move it.
  std::string text;
  text.reserve(32 + after.size());
  text += "Zeile ";
  AppendInteger(text, line);
  text += after;
  Line(line_where_, text);
}

void BillMessages::Line(std::string_view shown_name, std::string_view text) {
  // The name is in the locale's bytes already; only the German around it
  // is spelt, so that the name stays as given. ASCII is the same in every
  // locale's spelling, and most messages are ASCII.
  std::string line;
  line.reserve(16 + shown_name.size() + text.size());
  line += "taktuhr: ";
  line += shown_name;
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    line += text;
  } else {
    line += speller_.Spell(utf8_.From(text));
  }
  line += '\n';
  if (kept_ != nullptr) {
    kept_->append(line);
    return;
  }
  Write(line);
}

void BillMessages::Write(std::string_view lines) {
  if (lines.empty()) return;
  errors_.write(lines.data(), static_cast<std::streamsize>(lines.size()));
  errors_.flush();
}

}  // namespace bill
