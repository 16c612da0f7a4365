// Writing the numbers of the bill's outputs.
#include "bill/number_texts.h"

#include "text/number_text.h"

namespace bill {

void AppendInteger(std::string& text, int64_t n) {
  char digits[24];
  size_t at = sizeof(digits);
  const bool negative = n < 0;
  // Negating as unsigned keeps the lowest int64_t defined, since its magnitude 9223372036854775808
  // does not fit the signed type.
  uint64_t rest = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  // Fills from the back, lowest digit first; testing after the step makes 0 give "0".
  do {
    digits[--at] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) digits[--at] = '-';
  text.append(digits + at, sizeof(digits) - at);
}

void AppendDm(std::string& text, int64_t pfennig, char decimal_mark) {
  char dm[text::kMaxDmTextLength];
  char* const end = dm + sizeof dm;
  // The returned pointer is where the text starts, so unused room before it is not appended.
  text.append(text::WriteDmText(end, pfennig, decimal_mark), end);
}

void AppendBlanks(std::string& text, size_t count) { text.append(count, ' '); }

}  // namespace bill
