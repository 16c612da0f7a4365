// The German notice that stands in place of the screen while the window is
// smaller than the screen: the sizes needed and the sizes there are, broken
// into lines no wider than the window.
#pragma once

#include <string>

namespace console {

// The notice for a window of `columns` x `rows`, as UTF-8 (× and ö) or as
// ASCII; lines are broken at blanks and joined by "\r\n". A word longer than
// the window stands on a line of its own.
std::string SizeNotice(int columns, int rows, bool utf8);

}  // namespace console
