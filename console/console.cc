// The console model: the in-memory screen with its cursor and attribute,
// and the key queue fed from the terminal.
#include "console/console.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "text/number_text.h"

namespace console {
namespace {

constexpr uint8_t kBell = 7;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;

// How long the rest of an escape sequence may take to arrive before a lone
// Escape counts as the Esc key, unless the user asks for another wait
// (ESCDELAY). Long enough for a sequence that a local terminal sends in
// pieces, short enough that Esc acts at once.
constexpr std::chrono::milliseconds kEscapeSettle{40};
// Where the terminal reports Esc as a sequence, a lone Escape byte is the
// start of one that is slow to come; only a terminal that lost the protocol
// (a reset) would send it for the key, and it still counts after this long,
// or after the user's wait if that is longer.
constexpr std::chrono::milliseconds kReportedEscapeSettle{1000};

// A terminal sends a paste in one burst; this much silence inside one means
// its end marker is lost, and without an end the paste would swallow every
// later key, Esc included.
constexpr std::chrono::milliseconds kPasteSilence{1000};

}  // namespace

Console::Console(Terminal& terminal) : terminal_(terminal) {}

void Console::ClearScreen() {
  for (Cell& cell : screen_.cells) cell = Cell{' ', attribute_};
  changed_ = true;
  column_ = 1;
  row_ = 1;
}

void Console::MoveCursor(uint8_t column, uint8_t row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  column_ = column;
  row_ = row;
}

void Console::SetForeground(uint8_t colour) {
  attribute_ = static_cast<uint8_t>((attribute_ & kBackgroundBits) | (colour & kForegroundBits) |
                                    (colour > 15 ? kBlinkBit : 0));
}

void Console::ScrollUp() {
  auto& cells = screen_.cells;
  for (size_t i = 0; i + kColumns < cells.size(); ++i) cells[i] = cells[i + kColumns];
  for (size_t i = cells.size() - kColumns; i < cells.size(); ++i) cells[i] = Cell{' ', attribute_};
  changed_ = true;
}

void Console::Put(uint8_t c) {
  switch (c) {
    case kBell:
      return;
    case kBackspace:
      if (column_ > 1) --column_;
      return;
    case kLineFeed:
      if (row_ < kRows) {
        ++row_;
      } else {
        ScrollUp();
      }
      return;
    case kCarriageReturn:
      column_ = 1;
      return;
    default:
      break;
  }
  screen_.At(column_, row_) = Cell{c, attribute_};
  changed_ = true;
  if (column_ < kColumns) {
    ++column_;
    return;
  }
  column_ = 1;
  if (row_ < kRows) {
    ++row_;
  } else {
    // The last cell of the screen scrolls at once, before any further output.
    ScrollUp();
  }
}

void Console::WriteText(std::string_view text) {
  for (const char c : text) Put(static_cast<uint8_t>(c));
}

void Console::WriteLine() {
  Put(kCarriageReturn);
  Put(kLineFeed);
}

void Console::WriteNumber(int32_t value, int16_t width) {
  WriteText(text::IntegerText(value, width));
}

// A wait that changed nothing on the screen presents nothing: a flood of
// keys that are passed over costs no frame each.
void Console::Present() {
  if (!changed_) return;
  terminal_.Present(screen_);
  changed_ = false;
}

void Console::QueueDecodedKeys() {
  while (const std::optional<Reply> reply = decoder_.NextReply()) terminal_.ReceiveReply(*reply);
  while (const std::optional<Key> key = decoder_.Next()) {
    const bool control = *key == CharacterKey(key->character) && key->character >= 1 &&
                         key->character < 32;
    if (control && terminal_.RaiseSignalForKey(key->character)) continue;
    keys_.push_back(*key);
  }
}

void Console::Collect() {
  const std::string bytes = terminal_.ReadAvailable();
  if (!bytes.empty()) decoder_.Feed(bytes);
  QueueDecodedKeys();
  // A sequence cut between two reads waits briefly for its rest; only when
  // nothing more comes is a lone Escape the Esc key. A paste is read on to
  // its end marker, or given up after a long silence.
  for (;;) {
    const bool in_paste = decoder_.InPaste();
    if (!in_paste && !decoder_.NeedsMore()) break;
    const std::chrono::milliseconds silence = in_paste ? kPasteSilence : EscapeSettle();
    terminal_.Wait(std::nullopt, silence);
    const std::string more = terminal_.ReadAvailable();
    if (more.empty()) {
      if (in_paste) {
        decoder_.EndPaste();
      } else {
        decoder_.Settle();
        QueueDecodedKeys();
        break;
      }
    } else {
      decoder_.Feed(more);
      QueueDecodedKeys();
    }
  }
}

std::chrono::milliseconds Console::EscapeSettle() const {
  const std::chrono::milliseconds wanted = terminal_.EscapeDelay().value_or(kEscapeSettle);
  return terminal_.ReportsEscape() ? std::max(wanted, kReportedEscapeSettle) : wanted;
}

bool Console::KeyReady() {
  if (!keys_.empty()) return true;
  Collect();
  return !keys_.empty();
}

bool Console::KeyWaiting() {
  Present();
  return KeyReady();
}

Key Console::ReadKey() {
  while (!KeyReady()) {
    Present();
    terminal_.Wait(std::nullopt, std::nullopt);
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void Console::Pause(uint16_t milliseconds) {
  Present();
  terminal_.Sleep(std::chrono::milliseconds{milliseconds});
}

void Console::WaitForKeyOr(Deadline until) {
  if (KeyReady()) return;
  Present();
  terminal_.Wait(until, std::nullopt);
  Collect();
}

}  // namespace console
