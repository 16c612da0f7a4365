// The texts of numbers, integer, seconds and money.
#include "text/number_text.h"

#include <cstddef>
#include <string>
#include <utility>

namespace text {
namespace {

// The longest label of the screens: a short string with one length byte.
constexpr size_t kMaxLabelLength = 255;

std::string PadLeft(std::string text, int16_t width) {
  if (width > 0 && text.size() < static_cast<size_t>(width)) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace

std::string IntegerText(int32_t value, int16_t width) {
  return PadLeft(std::to_string(value), width);
}

std::string FormatNumber(int32_t value, int16_t width) {
  std::string text = IntegerText(value, width);
  if (text.size() > kMaxLabelLength) text.resize(kMaxLabelLength);
  return text;
}

std::string TenthsText(int64_t tenths, int16_t width) {
  // The magnitude unsigned, so that the most negative value has one too.
  const uint64_t magnitude =
      tenths < 0 ? 0 - static_cast<uint64_t>(tenths) : static_cast<uint64_t>(tenths);
  std::string text = tenths < 0 ? "-" : "";
  text += std::to_string(magnitude / 10) + "." + static_cast<char>('0' + magnitude % 10);
  return PadLeft(std::move(text), width);
}

std::string HalfSecondsText(int64_t half_seconds, int16_t width) {
  return TenthsText(half_seconds * 5, width);
}

char* WriteDmText(char* end, int64_t pfennig, char decimal_mark) {
  // The magnitude unsigned, so that the most negative value has one too.
  uint64_t rest = pfennig < 0 ? 0 - static_cast<uint64_t>(pfennig) : static_cast<uint64_t>(pfennig);
  char* at = end;
  *--at = static_cast<char>('0' + rest % 10);
  rest /= 10;
  *--at = static_cast<char>('0' + rest % 10);
  rest /= 10;
  *--at = decimal_mark;
  do {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (pfennig < 0) *--at = '-';
  return at;
}

std::string DmText(int64_t pfennig, char decimal_mark, int16_t width) {
  char buffer[kMaxDmTextLength];
  char* const end = buffer + sizeof buffer;
  return PadLeft(std::string(WriteDmText(end, pfennig, decimal_mark), end), width);
}

}  // namespace text
