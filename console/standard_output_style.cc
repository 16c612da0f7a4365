// The style of standard output from its file and the environment.
#include "console/standard_output_style.h"

#include <unistd.h>

#include "console/terminal_environment.h"
#include "text/locale.h"

namespace console {

text::TextStyle StyleForStandardOutput() {
  return text::TextStyle{.glyphs = text::GlyphsForCodeset(text::LocaleCodeset()),
                         .colour = isatty(STDOUT_FILENO) == 1 && ColourWanted()};
}

}  // namespace console
