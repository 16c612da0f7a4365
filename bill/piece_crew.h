// The threads that price a long bill side by side: pieces of whole records
// are handed over in the order of the input and come back priced in that
// order, each with its text, its lines for the error stream and its totals.
// The crew owns the pieces and uses a piece and its memory again.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bill/bill_writer.h"

namespace bill {

// A piece of a bill: whole records as they stand, and once priced their
// text, the lines for the error stream and the totals.
struct BillPiece {
  std::vector<char> input;
  int64_t line = 0;  // the first record's
  std::string output;
  std::vector<std::string> messages;  // in UTF-8, each a whole line
  BillTotals totals;
  bool priced = false;
};

// Prices one piece; each thread has one of its own.
using PricePiece = std::function<void(BillPiece&)>;

// Threads pricing pieces side by side. The pieces come back in the order
// they were handed over; a piece and its memory are used again.
class PieceCrew {
 public:
  // Up to `threads` threads with a pricing of their own from `make`, each
  // started when a piece is handed over, so that a short bill starts few.
  PieceCrew(unsigned threads, std::function<PricePiece()> make);
  // Pieces not yet priced are dropped; the threads end.
  ~PieceCrew();
  PieceCrew(const PieceCrew&) = delete;
  PieceCrew& operator=(const PieceCrew&) = delete;

  // Pieces handed over and not yet taken back.
  size_t out() const { return out_.size(); }

  // A piece to fill: one given back before, or a new one.
  std::unique_ptr<BillPiece> Spare();
  // A piece for the threads to price.
  void Hand(std::unique_ptr<BillPiece> piece);
  // A piece priced already, to come back in its turn.
  void HandPriced(std::unique_ptr<BillPiece> piece);
  // The oldest piece out, once it is priced. REQUIRES: out() > 0.
  BillPiece& Oldest();
  // Done with the oldest piece.
  void Return();

 private:
  void Work(const PricePiece& price);

  std::mutex mutex_;
  std::condition_variable handed_, priced_;
  std::deque<BillPiece*> waiting_;  // guarded by mutex_, as is BillPiece::priced
  bool closing_ = false;            // guarded by mutex_
  std::deque<std::unique_ptr<BillPiece>> out_;
  std::vector<std::unique_ptr<BillPiece>> spare_;
  size_t threads_most_;
  std::function<PricePiece()> make_;
  std::vector<std::thread> threads_;
};

}  // namespace bill
