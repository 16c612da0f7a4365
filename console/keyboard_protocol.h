// What the program knows of the terminal's progressive keyboard protocol
// (CSI u), which reports Esc as a sequence of its own so that no timer has
// to tell a lone Escape from the start of a sequence.
//
// The terminal is asked once, with the first output, for its protocol flags
// and, as a sentinel every terminal answers, for its primary device
// attributes; start-up does not wait for either. A flags reply before the
// attributes means the protocol is there: the program pushes its one flag
// ("disambiguate escape codes") and asks again, sentinel included, and once
// the terminal reports the flag set, Esc is unambiguous. Attributes without
// a flags reply before them mean no protocol, for the rest of the run: a
// reply that comes later changes nothing. While the push stands, every way
// out must pop it.
//
// Until each sentinel is answered the terminal owes the program its
// answers; they are the program's to read, for what is left unread when the
// program stops or ends would reach the shell as typed text.
#pragma once

#include <string>
#include <string_view>

#include "console/reply.h"

namespace console {

class KeyboardProtocol {
 public:
  // The query that goes out with the first output.
  static constexpr std::string_view kQuery = "\x1b[?u\x1b[c";
  // Pushes the flag that reports Esc and modified keys as CSI u.
  static constexpr std::string_view kPush = "\x1b[>1u";
  static constexpr std::string_view kPop = "\x1b[<u";
  // The answer to the first flags reply: the push, and the question again
  // to see it take effect, with the sentinel.
  static constexpr std::string_view kPushAndAsk = "\x1b[>1u\x1b[?u\x1b[c";

  // kQuery, whose answer the terminal owes from now on.
  std::string_view Ask();

  // What to send the terminal in answer to one of its replies: kPushAndAsk,
  // or nothing. Keeps count of the answers owed.
  std::string Answer(const Reply& reply);

  // How many device-attribute answers, the sentinels of the questions
  // asked, have not come yet.
  int answers_owed() const { return answers_owed_; }

  // The program's entry is on the terminal's stack: pop it on the way out.
  bool pushed() const { return state_ == State::Pushed || state_ == State::On; }
  // The terminal reports Esc as CSI 27 u.
  bool escape_reported() const { return state_ == State::On; }

 private:
  enum class State {
    Asked,   // the query is out, no answer yet
    Pushed,  // the protocol is there, the push is out
    On,      // the terminal reports the flag set
    Absent,  // the attributes came first: no protocol
  };
  State state_ = State::Asked;
  int answers_owed_ = 0;
};

}  // namespace console
