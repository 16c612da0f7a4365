// The checks of a usable terminal and their German sentences.
#include "console/terminal_refusal.h"

#include <unistd.h>

#include "console/terminal_environment.h"

namespace console {

// The first check that fails gives the sentence, so a start with piped input and TERM unset is
// told only of the input. TERM comes last because it can name a terminal even where neither
// descriptor is one.
base::Status CheckTerminalUsable() {
  if (!isatty(STDIN_FILENO)) {
    return base::Problem{"Standardeingabe ist kein Terminal - bitte in einem Terminal starten."};
  }
  if (!isatty(STDOUT_FILENO)) {
    return base::Problem{
        "Standardausgabe ist kein Terminal - bitte in einem Terminal starten."};
  }
  // No default here: a TermKind without a case would pass as usable.
  switch (TermOfEnvironment()) {
    case TermKind::Unset:
      return base::Problem{"TERM ist nicht gesetzt - bitte in einem Terminal starten."};
    case TermKind::Dumb:
      return base::Problem{
          "Das Terminal \"dumb\" kann keinen Bildschirm steuern - bitte in einem anderen "
          "Terminal starten."};
    case TermKind::Usable:
      break;
  }
  return base::Done{};
}

}  // namespace console
