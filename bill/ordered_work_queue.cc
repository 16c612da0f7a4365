// The ordered work queue: the pieces waiting for a thread under one lock,
// and the pieces taken out strictly in the order they were pushed.
#include "bill/ordered_work_queue.h"

#include <utility>

namespace bill {

OrderedWorkQueue::OrderedWorkQueue(unsigned threads, std::function<PricePiece()> make)
    : threads_most_(threads), make_(std::move(make)) {}

OrderedWorkQueue::~OrderedWorkQueue() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
    // With nothing waiting, Work returns at its next check; a piece being priced is finished
    // first, and the join waits for it while queued_ still owns it.
    waiting_.clear();
  }
  pushed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

std::unique_ptr<BillPiece> OrderedWorkQueue::Recycled() {
  if (recycled_.empty()) return std::make_unique<BillPiece>();
  std::unique_ptr<BillPiece> piece = std::move(recycled_.back());
  recycled_.pop_back();
  piece->messages.clear();
  return piece;
}

void OrderedWorkQueue::Push(std::unique_ptr<BillPiece> piece) {
  {
    const std::lock_guard lock(mutex_);
    // A recycled piece still says done from its last round; unless reset, WaitFront would return
    // it unpriced.
    piece->done = false;
    waiting_.push_back(piece.get());
  }
  pushed_.notify_one();
  queued_.push_back(std::move(piece));
  if (threads_.size() < threads_most_) {
    // One more thread per push up to the limit; make_ runs here on the pushing thread, not on the
    // new one.
    threads_.emplace_back([this, price = make_()] { Work(price); });
  }
}

void OrderedWorkQueue::PushDone(std::unique_ptr<BillPiece> piece) {
  // Needs no lock: the piece never enters waiting_, so no worker knows it.
  piece->done = true;
  queued_.push_back(std::move(piece));
}

BillPiece& OrderedWorkQueue::WaitFront() {
  std::unique_lock lock(mutex_);
  // Pieces may finish out of order: if the second is done first, the wake-up finds the front not
  // done and waits on.
  done_.wait(lock, [this] { return queued_.front()->done; });
  return *queued_.front();
}

void OrderedWorkQueue::PopFront() {
  recycled_.push_back(std::move(queued_.front()));
  queued_.pop_front();
}

void OrderedWorkQueue::Work(const PricePiece& price) {
  std::unique_lock lock(mutex_);
  for (;;) {
    pushed_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
    // Woken with nothing waiting means closing.
    if (waiting_.empty()) return;
    BillPiece* const piece = waiting_.front();
    waiting_.pop_front();
    lock.unlock();
    price(*piece);
    lock.lock();
    piece->done = true;
    done_.notify_one();
  }
}

}  // namespace bill
