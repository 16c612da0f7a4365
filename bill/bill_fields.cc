// Reading the length and the zone of a call.
#include "bill/bill_fields.h"

#include "base/text.h"
#include "text/quoted.h"

namespace bill {

namespace {

// "Dauer", the value quoted and what is wrong with it, in one piece: a
// bill of refused durations builds one a line.
std::string DurationProblem(std::string_view value, std::string_view why) {
  const std::string quoted = text::Quoted(value);
  std::string problem;
  // 6 is the length of "Dauer " with its blank.
  problem.reserve(6 + quoted.size() + why.size());
  problem += "Dauer ";
  problem += quoted;
  problem += why;
  return problem;
}

}  // namespace

base::Result<int32_t> ReadDuration(std::string_view text) {
  text = base::TrimBlanks(text);
  // One pass over up to three groups of digits, [[H:]MM:]SS.
  constexpr size_t kMaxDigits = 9;
  // Groups fill from the left, so what value[0] means is known only at the end: seconds in "183",
  // minutes in "3:03", hours in "0:03:03".
  std::array<int64_t, 3> value{};
  std::array<size_t, 3> digits{};
  size_t group = 0;
  bool readable = true;
  for (const char c : text) {
    // A colon at the start, after another colon or after the third group is not taken here and
    // fails the digit test below, since ':' lies 10 above '0'.
    if (c == ':' && group < 2 && digits[group] > 0) {
      ++group;
      continue;
    }
    // A character below '0' wraps to a large unsigned number, so the one test against 9 refuses
    // both sides.
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
    if (digit > 9 || digits[group] == kMaxDigits) {
      readable = false;
      break;
    }
    value[group] = value[group] * 10 + digit;
    ++digits[group];
  }
  int64_t seconds = -1;
  // Refuses an empty text and one that ends in a colon, such as "3:".
  if (readable && digits[group] > 0) {
    if (group == 0) {
      // Only the first group may have any number of digits and pass 59: "75:00" gives 75 * 60 + 0
      // = 4500, while "1:5:00" and "1:60" leave seconds at -1.
      seconds = value[0];
    } else if (digits[group] == 2 && value[group] < 60 &&
               (group == 1 || (digits[1] == 2 && value[1] < 60))) {
      seconds = group == 1 ? value[0] * 60 + value[1] : (value[0] * 60 + value[1]) * 60 + value[2];
    }
  }
  if (seconds < 0) {
    return base::Problem{DurationProblem(text, ": erwartet werden ganze Sekunden (183) oder [H:]MM:SS (3:03)")};
  }
  if (seconds > kMaxBillCallSeconds) {
    return base::Problem{DurationProblem(text, ": höchstens 99:59:59")};
  }
  // The bound just checked, 359999, makes the narrowing lossless.
  return static_cast<int32_t>(seconds);
}

ZoneNames::Key ZoneNames::KeyOf(std::string_view text) {
  Key key;
  for (const char c : text) {
    if (base::IsBlank(c)) continue;
    // Only characters that are not blanks use up the 15 places; one too many gives the empty key,
    // which Read never matches.
    if (key.length == key.chars.size()) return {};
    key.chars[key.length++] = base::AsciiLower(c);
  }
  return key;
}

ZoneNames::ZoneNames(const tariff::Tariff& tariff) {
  for (const tariff::TariffZone zone : tariff::kZones) {
    // Only a view is kept in names_, so the characters of the tariff's names must outlive this
    // object.
    const std::string_view name = tariff.ZoneName(zone);
    keys_[static_cast<size_t>(zone)] = KeyOf(name);
    names_[static_cast<size_t>(zone)] = name;
    if (!listed_.empty()) listed_ += zone == tariff::kZones.back() ? " oder " : ", ";
    listed_ += name;
  }
}

base::Result<tariff::TariffZone> ZoneNames::Read(std::string_view text) const {
  // A list spells its zones mostly as the tariff does.
  for (size_t zone = 0; zone < names_.size(); ++zone) {
    const std::string_view name = names_[zone];
    // The sizes are compared first because front() and back() need a text that is not empty.
    if (text.size() == name.size() && text.front() == name.front() &&
        text.back() == name.back() && text == name) {
      return static_cast<tariff::TariffZone>(zone);
    }
  }
  const Key key = KeyOf(text);
  for (size_t zone = 0; zone < keys_.size(); ++zone) {
    // Without the length test, an empty or overlong text would match a zone whose own key is
    // empty.
    if (key.length > 0 && key == keys_[zone]) return static_cast<tariff::TariffZone>(zone);
  }
  return base::Problem{"Zone " + text::Quoted(base::TrimBlanks(text)) + ": erwartet wird " +
                       listed_};
}

}  // namespace bill
