// Writing a bill run's lines for the error stream.
#include "bill/bill_messages.h"

#include "text/message_line.h"
#include "text/number_text.h"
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
  std::string message;
  message.reserve(32 + after.size());
  message += "Zeile ";
  text::AppendInteger(message, line);
  message += after;
  Line(line_where_, message);
}

void BillMessages::Line(std::string_view shown_name, std::string_view text) {
  // The name is in the locale's bytes already and stays as given.
  std::string line;
  line.reserve(16 + shown_name.size() + text.size());
  text::AppendMessageLine(line, speller_, utf8_, shown_name, text);
  if (kept_ != nullptr) {
    kept_->append(line);
    return;
  }
  Write(line);
}

void BillMessages::Write(std::string_view lines) { text::WriteLines(errors_, lines); }

}  // namespace bill
