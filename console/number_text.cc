// The texts of numbers, integer, fixed-point and money.
#include "console/number_text.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace console {
namespace {

// The longest label of the screens: a short string with one length byte.
constexpr size_t kMaxLabelLength = 255;

std::string PadLeft(std::string text, int16_t width) {
  if (width > 0 && text.size() < static_cast<size_t>(width)) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}

// The magnitude of `value` as its 12 significant decimal digits and the
// power of ten of the first of them.
struct DecimalDigits {
  std::string digits;  // 12 digits, the first one not 0 unless the value is 0
  int exponent = 0;
};

DecimalDigits SignificantDigits(double magnitude) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.11e", magnitude);  // d.ddddddddddde±XX
  const std::string text(buffer);
  const size_t e = text.find('e');
  DecimalDigits d;
  d.digits = text.substr(0, 1) + text.substr(2, e - 2);
  d.exponent = std::atoi(text.c_str() + e + 1);
  return d;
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

std::string FormatDecimal(double value, int16_t width, int16_t decimals_in) {
  if (std::isnan(value)) return PadLeft("NaN", width);
  if (std::isinf(value)) return PadLeft(value < 0 ? "-Inf" : "Inf", width);
  const int decimals = decimals_in > 0 ? decimals_in : 0;
  const DecimalDigits d = SignificantDigits(std::fabs(value));
  const auto digit_at = [&d](int power) {  // the digit of 10^power, 0 beyond the 12
    const int index = d.exponent - power;
    return index >= 0 && index < static_cast<int>(d.digits.size())
               ? d.digits[static_cast<size_t>(index)] - '0'
               : 0;
  };

  // The kept digits from the highest integer place down to 10^-decimals.
  const int top = d.exponent > 0 ? d.exponent : 0;
  std::string kept;
  for (int power = top; power >= -decimals; --power) {
    kept.push_back(static_cast<char>('0' + digit_at(power)));
  }
  // A dropped part of one half or more rounds up, away from zero.
  if (digit_at(-decimals - 1) >= 5) {
    size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }

  const size_t integer_length = kept.size() - static_cast<size_t>(decimals);
  std::string integer = kept.substr(0, integer_length);
  const size_t first = integer.find_first_not_of('0');
  integer = first == std::string::npos ? "0" : integer.substr(first);

  std::string text;
  // A value that rounds to zero shows no sign: -0.004 is "0.00", not "-0.00".
  const bool all_zero = kept.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !all_zero) text.push_back('-');
  text += integer;
  if (decimals > 0) {
    text.push_back('.');
    text += kept.substr(integer_length);
  }
  return PadLeft(std::move(text), width);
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

}  // namespace console
