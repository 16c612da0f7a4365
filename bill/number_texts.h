// The integer text of text/number_text.h under the name the bill's message
// lines call it by; every other part of the bill calls text:: itself.
#pragma once

#include "text/number_text.h"

namespace bill {

using text::AppendInteger;

}  // namespace bill
