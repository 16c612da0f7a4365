// How a long bill is priced on several threads: cut into pieces of whole
// records, at most `bytes` and `records` each, which `threads` threads
// price side by side while the calling thread reads the input and writes
// their answers in its order. The answer is the same byte for byte however
// the bill is cut; the bound on the records keeps the messages of a piece
// of refused lines as small as its text.
#pragma once

#include <cstddef>

namespace bill {

struct BillPieces {
  unsigned threads = 0;  // none: the calling thread prices every call
  size_t bytes = size_t{1} << 15;
  size_t records = size_t{1} << 10;
};

// A thread for each core the process may run on, up to four; none on one.
BillPieces DefaultBillPieces();

}  // namespace bill
