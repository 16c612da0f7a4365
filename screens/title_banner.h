// The title banner: the framed box the program opens with.
#pragma once

#include "console/console.h"

namespace screens {

// Clears the screen, draws the banner in the middle of it and keeps it there
// for two seconds; keys typed meanwhile stay waiting for the overview.
void TitleBanner(console::Console& console);

}  // namespace screens
