/*
 * Lends out idle connections, opens a new one only while fewer than Size_ exist, and otherwise
 * makes the caller wait until a lease ends.
 */
#include "server/src/DbPool.h"

namespace rws {

DbPool::DbPool(std::string location, std::size_t size) : Location_(std::move(location)), Size_(size ? size : 1) {}

DbPool::Lease::~Lease() {
  if (Pool_) Pool_->Return(std::move(Db_));
}

DbPool::Lease DbPool::Acquire() {
  std::unique_lock lock(Mutex_);
  Available_.wait(lock, [&] { return !Idle_.empty() || Open_ < Size_; });
  if (!Idle_.empty()) {
    auto db = std::move(Idle_.back());
    Idle_.pop_back();
    return Lease(*this, std::move(db));
  }
  // The slot is claimed before unlocking, so a slow open blocks nobody else and Open_ cannot pass
  // Size_.
  ++Open_;
  lock.unlock();
  try {
    return Lease(*this, OpenDb(Location_));
  } catch (...) {
    std::lock_guard relock(Mutex_);
    --Open_;
    Available_.notify_one();
    throw;
  }
}

void DbPool::Return(std::unique_ptr<Db> db) {
  std::lock_guard lock(Mutex_);
  // A discarded lease hands back null, which frees its slot.
  if (db) Idle_.push_back(std::move(db));
  else --Open_;
  Available_.notify_one();
}

}  // namespace rws
