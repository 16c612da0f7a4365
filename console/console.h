// The console: an exact 80 x 25 text screen with a cursor and a current
// colour, and a keyboard read one key at a time, as the screens expect of a
// PC text console.
//
// All drawing changes only the in-memory screen; the screen reaches the
// terminal whenever the program waits (KeyWaiting, ReadKey, Pause,
// WaitForKeyOr), so the terminal never shows a half-drawn screen.
// Keys are decoded from the terminal's bytes into key values (key.h), one
// a key press.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/key.h"
#include "console/key_decoder.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace console {

class Console {
 public:
  // The console starts with attribute 7 and nothing pending; it neither
  // clears nor presents anything until the first wait.
  explicit Console(Terminal& terminal);

  // It presents to one terminal; a copy would present a second, diverging
  // picture to the same one.
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Screen and cursor.
  void ClearScreen();
  // A position off the screen is refused and the cursor stays where it was,
  // as a PC video service refuses it.
  void MoveCursor(uint8_t column, uint8_t row);
  uint8_t CursorRow() const { return row_; }
  uint8_t CursorColumn() const { return column_; }
  void SetForeground(uint8_t colour);
  uint8_t CurrentAttribute() const { return attribute_; }

  // Output, code page 437 bytes (see cp437.h for writing them as UTF-8
  // literals). Controls 8, 10 and 13 act and 7 is the bell, which no screen
  // rings and which therefore stays silent; every other byte is a glyph.
  void WriteText(std::string_view text);
  void WriteLine();
  void WriteNumber(int32_t value, int16_t width);

  // Keyboard and time. Each of these presents the screen before the program
  // waits. KeyWaiting returns at once, except that the start of an escape
  // sequence (a lone Esc among them) is given up to 40 ms for its rest, or
  // the terminal's EscapeDelay (a second where the terminal reports Esc as
  // a sequence of its own), and a bracketed paste is read to its end, or to
  // a second without bytes.
  // Replies of the terminal found among the keys go to the terminal.
  bool KeyWaiting();
  Key ReadKey();
  void Pause(uint16_t milliseconds);
  // Blocks until a key is waiting or the system clock reaches `until` (or
  // was set, or a signal or resize woke the wait); returns at once when a key
  // is already waiting.
  void WaitForKeyOr(Deadline until);

  const Screen& screen() const { return screen_; }

 private:
  void Put(uint8_t c);
  void ScrollUp();
  void Present();
  // Moves the terminal's bytes into the key queue; settles a lone Escape.
  void Collect();
  // Moves the keys the decoder has complete into the queue.
  void QueueDecodedKeys();
  // A key is there, collecting first if needed.
  bool KeyReady();
  // How long a lone Escape waits for the rest of a sequence.
  std::chrono::milliseconds EscapeSettle() const;

  Terminal& terminal_;
  Screen screen_{};
  uint8_t column_ = 1, row_ = 1;
  uint8_t attribute_ = kColorNormal;
  bool changed_ = true;  // the screen differs from the one last presented
  KeyDecoder decoder_;
  std::deque<Key> keys_;
};

}  // namespace console
