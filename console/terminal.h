// The terminal seam: what the console needs of a real terminal, so that the
// console, the screens and the driver run against a fake in tests.
//
// Present shows a whole screen; ReadAvailable hands over the keyboard bytes
// that have arrived; Wait blocks without spinning. The real terminal
// (posix_terminal.h) also deals with signals, resizes and suspend inside
// Wait, repainting the last presented screen where needed.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "console/reply.h"
#include "console/screen.h"

namespace console {

// An instant of the system clock (CLOCK_REALTIME) that a wait can end at.
// The caller computes it from its clock reading; the terminal knows no time
// zone and no offset of the program's clock.
using Deadline = std::chrono::system_clock::time_point;

class Terminal {
 public:
  Terminal() = default;
  virtual ~Terminal() = default;
  // A terminal stands for a device; it is passed by reference, never copied.
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Makes the terminal show `screen`; sends only what differs from what it
  // shows already.
  virtual void Present(const Screen& screen) = 0;

  // The keyboard bytes that have arrived since the last call; never waits.
  virtual std::string ReadAvailable() = 0;

  // Blocks until keyboard bytes can be read, or the system clock reaches
  // `until` (at once when it has), or `timeout` has passed, or the clock was
  // set, whichever comes first. With neither `until` nor `timeout` it waits
  // for input alone. Without a timeout it may return early (a signal, a
  // resize, a clock set); callers read their clock and wait again. With one
  // it does not, so that a return without bytes means that much silence.
  virtual void Wait(std::optional<Deadline> until,
                    std::optional<std::chrono::milliseconds> timeout) = 0;

  // Blocks for `duration`; keyboard bytes that arrive meanwhile stay to be
  // read. Signals and resizes are still dealt with.
  virtual void Sleep(std::chrono::milliseconds duration) = 0;

  // A reply of the terminal that the key decoder found among the keys. A
  // terminal that asks nothing ignores them.
  virtual void ReceiveReply(const Reply& reply) { static_cast<void>(reply); }

  // A control character typed as a key reaches the program only where the
  // terminal's line discipline let it through; the keyboard protocol lets
  // Ctrl-C, Ctrl-\ and Ctrl-Z through as key reports. Where `character` is
  // one that the discipline turns into a signal, the terminal raises that
  // signal as the discipline would and returns true: the key is then no key.
  virtual bool RaiseSignalForKey(uint8_t character) {
    static_cast<void>(character);
    return false;
  }

  // True once the terminal reports the Esc key as a sequence of its own, so
  // that a lone Escape byte needs no short timer to be told from the start
  // of a sequence.
  virtual bool ReportsEscape() const { return false; }

  // How long the user wants a lone Escape to wait for the rest of a
  // sequence (longer over a slow link), if the user said so.
  virtual std::optional<std::chrono::milliseconds> EscapeDelay() const { return std::nullopt; }
};

}  // namespace console
