// The crew of pricing threads: a queue of pieces under one lock, and the
// pieces taken back strictly in the order they were handed over.
#include "bill/piece_crew.h"

#include <utility>

namespace bill {

PieceCrew::PieceCrew(unsigned threads, std::function<PricePiece()> make)
    : threads_most_(threads), make_(std::move(make)) {}

PieceCrew::~PieceCrew() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock, so that a worker between its check and its sleep cannot miss the
    // notification.
    closing_ = true;
    waiting_.clear();
  }
  handed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

std::unique_ptr<BillPiece> PieceCrew::Spare() {
  if (spare_.empty()) return std::make_unique<BillPiece>();
  std::unique_ptr<BillPiece> piece = std::move(spare_.back());
  spare_.pop_back();
  piece->messages.clear();
  return piece;
}

void PieceCrew::Hand(std::unique_ptr<BillPiece> piece) {
  {
    const std::lock_guard lock(mutex_);
    piece->priced = false;
    waiting_.push_back(piece.get());
  }
  handed_.notify_one();
  // The worker's raw pointer stays good: moving the unique_ptr leaves the piece where it is.
  // Workers never touch out_, so it changes without the lock.
  out_.push_back(std::move(piece));
  if (threads_.size() < threads_most_) {
    threads_.emplace_back([this, price = make_()] { Work(price); });
  }
}

void PieceCrew::HandPriced(std::unique_ptr<BillPiece> piece) {
  piece->priced = true;
  out_.push_back(std::move(piece));
}

BillPiece& PieceCrew::Oldest() {
  std::unique_lock lock(mutex_);
  priced_.wait(lock, [this] { return out_.front()->priced; });
  return *out_.front();
}

void PieceCrew::Return() {
  // Call only after Oldest has returned this piece; before that a worker may still be writing to
  // it, and Spare could give it out again.
  spare_.push_back(std::move(out_.front()));
  out_.pop_front();
}

void PieceCrew::Work(const PricePiece& price) {
  std::unique_lock lock(mutex_);
  for (;;) {
    handed_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    BillPiece* const piece = waiting_.front();
    waiting_.pop_front();
    // Pricing runs unlocked, or the threads would take turns; the piece is this worker's alone
    // until priced is set.
    lock.unlock();
    price(*piece);
    lock.lock();
    // Set under the lock, which also makes the results written before it visible to the thread in
    // Oldest.
    piece->priced = true;
    priced_.notify_one();
  }
}

}  // namespace bill
