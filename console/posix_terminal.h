// The real terminal: termios raw mode, ECMA-48 output, signals and a wait
// that does not spin. The only code that touches the process's terminal.
//
// Open checks that standard input and output are a terminal and TERM is
// usable; otherwise it writes one German line to `errors` and returns null,
// leaving the terminal untouched. The object's destructor, and every way
// out by a signal, give the terminal back as it was: mode, cursor, colours,
// bracketed paste and autowrap, the last screen left in place and the
// cursor at the start of the line below it.
#pragma once

#include <memory>
#include <ostream>

#include "console/terminal.h"

namespace console {

class PosixTerminal : public Terminal {
 public:
  static std::unique_ptr<PosixTerminal> Open(std::ostream& errors);
  ~PosixTerminal() override;
};

}  // namespace console
