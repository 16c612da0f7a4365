// Reading and writing offsets from UTC.
#include "dates/utc_offset_text.h"

#include <cstdlib>

#include "base/text.h"
#include "text/quoted_short.h"

namespace dates {
namespace {

// Only `word` is folded, so `upper` must already be in capitals. Bytes outside a to z are compared
// as they are, whatever the locale.
bool SameLetters(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
    if (c != upper[i]) return false;
  }
  return true;
}

// Two digits at `i` below `limit`, or -1.
int TwoDigitsBelow(std::string_view text, size_t i, int limit) {
  // In unsigned arithmetic a character below '0' wraps to a huge number, so the one test for more
  // than 9 catches both sides of the digits. The caller makes sure that i + 1 lies within the
  // text.
  const unsigned tens = static_cast<unsigned char>(text[i]) - unsigned{'0'};
  const unsigned ones = static_cast<unsigned char>(text[i + 1]) - unsigned{'0'};
  if (tens > 9 || ones > 9) return -1;
  const auto value = static_cast<int>(tens * 10 + ones);
  return value < limit ? value : -1;
}

}  // namespace

std::optional<int32_t> OffsetOfZoneName(std::string_view word) {
  if (SameLetters(word, "MEZ")) return kMezOffset;
  if (SameLetters(word, "MESZ")) return kMeszOffset;
  return std::nullopt;
}

size_t IsoOffsetStart(std::string_view time_word) { return time_word.find_first_of("+-Zz"); }

base::Result<int32_t> ReadIsoOffset(std::string_view text) {
  if (text == "Z" || text == "z") return 0;
  // Seconds, "+00:53:28", only as the program writes local mean time.
  if ((text.size() == 6 || (text.size() == 9 && text[6] == ':')) &&
      (text[0] == '+' || text[0] == '-') && text[3] == ':') {
    // The lengths tested above keep these positions inside the text. A field that is no number or
    // too large, as in "+24:00" or "+01:60", comes back as -1 and leads to the refusal below.
    const int hours = TwoDigitsBelow(text, 1, 24);
    const int minutes = TwoDigitsBelow(text, 4, 60);
    const int seconds = text.size() == 9 ? TwoDigitsBelow(text, 7, 60) : 0;
    if (hours >= 0 && minutes >= 0 && seconds >= 0) {
      // The sign applies to the whole sum, not to the hours alone: "-05:30" is 19800 seconds,
      // returned as -19800.
      const int32_t size = hours * 3600 + minutes * 60 + seconds;
      return text[0] == '-' ? -size : size;
    }
  }
  return base::Problem{text::QuotedShort(text) +
                       " ist keine Angabe der Zeitzone (MEZ, MESZ, +01:00, +02:00 oder Z)"};
}

void AppendIsoOffset(std::string& text, int32_t offset) {
  // Splitting the size without its sign keeps every part from going negative: -19800 gives 5 hours
  // and 30 minutes. The hours have room for two digits, so the offset must stay below 100 hours.
  const int32_t size = std::abs(offset);
  const int hours = size / 3600, minutes = size / 60 % 60;
  const char digits[] = {offset < 0 ? '-' : '+', static_cast<char>('0' + hours / 10),
                         static_cast<char>('0' + hours % 10), ':',
                         static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10)};
  // The array has no terminating zero, so its length has to be passed along.
  text.append(digits, sizeof digits);
  // Local mean time is ahead by seconds too (Berlin +00:53:28); they are
  // written, so that the text reads back as the same moment.
  if (const int seconds = size % 60; seconds != 0) {
    const char more[] = {':', static_cast<char>('0' + seconds / 10), static_cast<char>('0' + seconds % 10)};
    text.append(more, sizeof more);
  }
}

std::string IsoOffsetText(int32_t offset) {
  std::string text;
  AppendIsoOffset(text, offset);
  return text;
}

std::string OffsetName(int32_t offset) {
  if (offset == kMezOffset) return "MEZ";
  if (offset == kMeszOffset) return "MESZ";
  return IsoOffsetText(offset);
}

std::string OffsetDescription(int32_t offset) {
  const std::string iso = IsoOffsetText(offset);
  const std::string name = OffsetName(offset);
  // OffsetName falls back to the ISO text, so equal texts mean an offset without a name; 10800
  // gives "+03:00" alone, not the same text twice.
  return name == iso ? iso : name + " (" + iso + ")";
}

std::string OffsetNotInForce(const int32_t* held, size_t count, int32_t named) {
  std::string text = "zu dieser Zeit gilt ";
  for (size_t i = 0; i < count; ++i) {
    // The last entry is joined by " oder ", those before it by commas: three offsets read "a, b
    // oder c".
    if (i > 0) text += i + 1 == count ? " oder " : ", ";
    text += OffsetDescription(held[i]);
  }
  return text + ", nicht " + OffsetDescription(named);
}

TrailingOffset SplitTrailingOffset(std::string_view text) {
  // Most starts end in a digit of their time and name no offset; the last
  // character tells which forms remain.
  if (text.empty()) return {text, std::nullopt};
  const char last = text.back();
  if (last >= '0' && last <= '9') {
    for (const size_t length : {size_t{6}, size_t{9}}) {
      // Something must remain before the offset, so a text that is nothing but "+01:00" is
      // returned whole. The lengths rise, so a text too short for one is too short for the next.
      if (text.size() <= length) break;
      const char sign = text[text.size() - length];
      // In "02:30:00+00:53:28" the last six characters start with a colon, so the loop goes on to
      // nine and finds the sign. Testing the sign first also spares an ordinary time the error
      // text that ReadIsoOffset builds on refusal.
      if (sign != '+' && sign != '-') continue;
      if (const base::Result<int32_t> iso = ReadIsoOffset(text.substr(text.size() - length))) {
        return {base::TrimBlanks(text.substr(0, text.size() - length)), *iso};
      }
    }
    return {text, std::nullopt};
  }
  if (last == 'Z' || last == 'z') {
    // Joined to the time or after a blank.
    const std::string_view before = base::TrimBlanks(text.substr(0, text.size() - 1));
    // The digit before the Z tells the designator from a zone name: "17:55 MEZ" leaves "17:55 ME"
    // here, which ends in a letter, and goes on to the name lookup below.
    if (!before.empty() && before.back() >= '0' && before.back() <= '9') return {before, 0};
  }
  // A zone name counts only as a word after a blank or tab, so "17:55MEZ" stays whole with no
  // offset.
  if (const size_t blank = text.find_last_of(" \t"); blank != std::string_view::npos) {
    if (const std::optional<int32_t> named = OffsetOfZoneName(text.substr(blank + 1))) {
      return {base::TrimBlanks(text.substr(0, blank)), named};
    }
  }
  return {text, std::nullopt};
}

}  // namespace dates
