// The text of a key, for the pseudo-terminal probe's log and the tests'
// messages.
#include "console/key.h"

#include <array>
#include <string_view>

namespace console {
namespace {

// Indexed by KeyName's value, so the order must follow the enum; the empty first entry holds
// Character's place, which KeyText never looks up.
constexpr std::array<std::string_view, 26> kNames = {
    "",   "Escape", "F1",  "F2", "F3",   "F4",    "F5",   "F6",     "F7",     "F8",
    "F9", "F10",    "F11", "F12", "Up", "Down", "Right", "Left", "Home", "End",
    "Insert", "Delete", "PageUp", "PageDown", "Begin", "Other",
};
// Catches a missing or extra name, not two swapped ones, and relies on Other staying last.
static_assert(kNames.size() == static_cast<size_t>(KeyName::Other) + 1);

}  // namespace

std::string KeyText(const Key& key) {
  std::string text;
  if (key.modifiers.shift) text += "Shift+";
  if (key.modifiers.alt) text += "Alt+";
  if (key.modifiers.ctrl) text += "Ctrl+";
  if (key.name != KeyName::Character) return text += kNames[static_cast<size_t>(key.name)];
  // A blank fails this test and becomes "#32", which keeps the text free of blanks.
  if (key.character > ' ' && key.character < 0x7f) return text += static_cast<char>(key.character);
  return text += "#" + std::to_string(key.character);
}

}  // namespace console
