// The program's exit statuses besides 0, named once for every layer that
// ends an answer with one (the command line, the bill).
#pragma once

namespace base {

// What was asked could not be done: no usable terminal, an answer that could
// not be written, a bill that could not be read to its end.
inline constexpr int kExitFailure = 1;
// What was asked was refused: a wrong option or argument, a bill that cannot
// be opened or has no header, or lines of a bill that could not be priced.
inline constexpr int kExitRefused = 2;
// A bill was priced whole, but its column of charges differs from the
// tariff's price of some call.
inline constexpr int kExitDiffers = 3;

}  // namespace base
