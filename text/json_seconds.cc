// Writing seconds as JSON.
#include "text/json_seconds.h"

namespace text {

// A half is a power of two: a double holds every half-second below 2^52
// exactly, so the library writes its own decimal text.
Json HalfSecondsJson(int64_t half_seconds) { return Json(static_cast<double>(half_seconds) / 2.0); }

}  // namespace text
