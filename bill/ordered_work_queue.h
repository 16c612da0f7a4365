// An ordered work queue: pieces of a bill are pushed in the order of the
// input, threads price them side by side, and they come back out in the
// order they went in, so that the answer is that of a single thread. The
// queue owns the pieces and uses a piece and its memory again.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bill/bill_piece.h"

namespace bill {

// Prices one piece; each thread has one of its own.
using PricePiece = std::function<void(BillPiece&)>;

class OrderedWorkQueue {
 public:
  // Up to `threads` threads with a pricing of their own from `make`, each
  // started when a piece is pushed, so that a short bill starts few.
  OrderedWorkQueue(unsigned threads, std::function<PricePiece()> make);
  // Pieces not yet priced are dropped; the threads end.
  ~OrderedWorkQueue();
  OrderedWorkQueue(const OrderedWorkQueue&) = delete;
  OrderedWorkQueue& operator=(const OrderedWorkQueue&) = delete;

  // Pieces pushed and not yet popped.
  size_t size() const { return queued_.size(); }

  // An empty piece to fill: one popped before, or a new one.
  std::unique_ptr<BillPiece> Recycled();
  // A piece for the threads to price.
  void Push(std::unique_ptr<BillPiece> piece);
  // A piece priced already, to come out in its turn.
  void PushDone(std::unique_ptr<BillPiece> piece);
  // The oldest piece, once it is priced. REQUIRES: size() > 0.
  BillPiece& WaitFront();
  // Done with the oldest piece; its memory is recycled.
  void PopFront();

 private:
  void Work(const PricePiece& price);

  std::mutex mutex_;
  std::condition_variable pushed_, done_;
  std::deque<BillPiece*> waiting_;  // guarded by mutex_, as is BillPiece::done
  bool closing_ = false;            // guarded by mutex_
  std::deque<std::unique_ptr<BillPiece>> queued_;
  std::vector<std::unique_ptr<BillPiece>> recycled_;
  size_t threads_most_;
  std::function<PricePiece()> make_;
  std::vector<std::thread> threads_;
};

}  // namespace bill
