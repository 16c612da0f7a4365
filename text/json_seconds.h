// Seconds in the JSON answers: a unit interval, kept in whole half-seconds,
// as a JSON number of seconds with one decimal at most.
#pragma once

#include <cstdint>

#include "text/json_text.h"

namespace text {

// The seconds of `half_seconds` as a JSON number: 23 is written 11.5, 480
// is 240.0, as the JSON library writes a number with a fraction.
Json HalfSecondsJson(int64_t half_seconds);

}  // namespace text
