// The texts of numbers, integer, seconds and money.
#include "text/number_text.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "text/padding.h"

namespace text {
namespace {

// The longest label of the screens: a short string with one length byte.
constexpr size_t kMaxLabelLength = 255;

// The magnitude unsigned, so that the most negative value has one too.
uint64_t Magnitude(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The digits of `rest`, at least one, written backwards from `end`; their
// first.
char* WriteDigits(char* end, uint64_t rest) {
  do {
    *--end = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  return end;
}

// `text` right-aligned in `width`, which may be zero or less for none.
std::string PadLeft(std::string_view text, int16_t width) {
  return RightAligned(text, width > 0 ? static_cast<size_t>(width) : 0);
}

}  // namespace

char* WriteInteger(char* end, int64_t value) {
  char* at = WriteDigits(end, Magnitude(value));
  if (value < 0) *--at = '-';
  return at;
}

void AppendInteger(std::string& text, int64_t value) {
  char digits[kMaxIntegerTextLength];
  char* const end = digits + sizeof digits;
  const char* const begin = WriteInteger(end, value);
  // By length: appending a pair of pointers goes the slower way of replace.
  text.append(begin, static_cast<size_t>(end - begin));
}

std::string IntegerText(int32_t value, int16_t width) {
  char digits[kMaxIntegerTextLength];
  char* const end = digits + sizeof digits;
  return PadLeft(std::string_view(WriteInteger(end, value), end), width);
}

std::string FormatNumber(int32_t value, int16_t width) {
  std::string text = IntegerText(value, width);
  if (text.size() > kMaxLabelLength) text.resize(kMaxLabelLength);
  return text;
}

std::string TenthsText(int64_t tenths, int16_t width) {
  // A sign, the digits of the whole part, the point and the tenth.
  char buffer[kMaxIntegerTextLength + 2];
  char* const end = buffer + sizeof buffer;
  const uint64_t magnitude = Magnitude(tenths);
  end[-1] = static_cast<char>('0' + magnitude % 10);
  end[-2] = '.';
  char* at = WriteDigits(end - 2, magnitude / 10);
  if (tenths < 0) *--at = '-';
  return PadLeft(std::string_view(at, end), width);
}

std::string HalfSecondsText(int64_t half_seconds, int16_t width) {
  return TenthsText(half_seconds * 5, width);
}

std::string ShortHalfSecondsText(int64_t half_seconds) {
  if (half_seconds % 2 != 0) return HalfSecondsText(half_seconds, 0);
  std::string text;
  AppendInteger(text, half_seconds / 2);
  return text;
}

char* WriteDmText(char* end, int64_t pfennig, char decimal_mark) {
  const uint64_t magnitude = Magnitude(pfennig);
  end[-1] = static_cast<char>('0' + magnitude % 10);
  end[-2] = static_cast<char>('0' + magnitude / 10 % 10);
  end[-3] = decimal_mark;
  char* at = WriteDigits(end - 3, magnitude / 100);
  if (pfennig < 0) *--at = '-';
  return at;
}

void AppendDm(std::string& text, int64_t pfennig, char decimal_mark) {
  char buffer[kMaxDmTextLength];
  char* const end = buffer + sizeof buffer;
  const char* const begin = WriteDmText(end, pfennig, decimal_mark);
  text.append(begin, static_cast<size_t>(end - begin));
}

std::string DmText(int64_t pfennig, char decimal_mark, int16_t width) {
  char buffer[kMaxDmTextLength];
  char* const end = buffer + sizeof buffer;
  return PadLeft(std::string_view(WriteDmText(end, pfennig, decimal_mark), end), width);
}

}  // namespace text
