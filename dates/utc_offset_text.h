// A time's offset from UTC as the user writes it and as the program writes
// it back: the German zone names MEZ (+01:00) and MESZ (+02:00), any case,
// as a word of their own after the time, and ISO 8601's designator joined
// to the time (or after a blank), "Z" or "+01:00" (sign, two-digit hours,
// colon, two-digit minutes; the colon-less "+0100" of ISO's basic format is
// not taken, as the time itself is written with colons). Offsets are
// seconds ahead of UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace dates {

inline constexpr int32_t kMezOffset = 3600;
inline constexpr int32_t kMeszOffset = 7200;

// The offset of "MEZ" or "MESZ" (any case); nullopt for any other word.
std::optional<int32_t> OffsetOfZoneName(std::string_view word);

// Where an ISO designator begins in a time word ("02:30:00+01:00" at 8):
// the first '+', '-', 'Z' or 'z'; npos when there is none.
size_t IsoOffsetStart(std::string_view time_word);

// "Z", "+01:00", "-05:30", and with seconds "+00:53:28", as an offset; a
// German reason for anything else.
base::Result<int32_t> ReadIsoOffset(std::string_view text);

// "+01:00", "-05:30", "+00:00"; the seconds where there are any,
// "+00:53:28".
std::string IsoOffsetText(int32_t offset);
// The same at the end of `text`, for the many moments of a bill.
void AppendIsoOffset(std::string& text, int32_t offset);

// "MEZ" and "MESZ" for their offsets, the ISO text for any other.
std::string OffsetName(int32_t offset);

// "MEZ (+01:00)", and the ISO text alone for an offset without a name.
std::string OffsetDescription(int32_t offset);

// Why `named` is refused where the `count` offsets of `held` are in force:
// "zu dieser Zeit gilt +03:00 oder MESZ (+02:00), nicht MEZ (+01:00)".
std::string OffsetNotInForce(const int32_t* held, size_t count, int32_t named);

// A start's text split before an offset at its end, " MEZ", " MESZ", "Z"
// or "+01:00" (the blanks before it dropped), for the bill's quick reading
// of its usual layouts; `offset`
// is nullopt and `before` the whole text when it ends in no offset that
// reads cleanly.
struct TrailingOffset {
  std::string_view before;
  std::optional<int32_t> offset;
};
TrailingOffset SplitTrailingOffset(std::string_view text);

}  // namespace dates
