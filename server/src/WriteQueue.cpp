/*
 * Funnels writes from many threads into transactions run by one thread. Run queues a pointer to a
 * Job on its own stack and sleeps; Loop takes up to MaxBatch_ jobs, has RunBatch execute them
 * without the lock, then marks them done and wakes the callers.
 */
#include "server/src/WriteQueue.h"

namespace rws {

// Thread_ is declared last, so the other members exist before Loop starts using them.
WriteQueue::WriteQueue(std::string location, std::size_t maxBatch)
    : Location_(std::move(location)), MaxBatch_(maxBatch ? maxBatch : 1), Thread_([this] { Loop(); }) {}

WriteQueue::~WriteQueue() {
  {
    std::lock_guard lock(Mutex_);
    Stopping_ = true;
  }
  Work_.notify_all();
  Thread_.join();
}

void WriteQueue::Run(const std::function<void(Db&)>& op, const std::function<void()>& afterCommit) {
  Job job{&op, afterCommit ? &afterCommit : nullptr, nullptr, false};
  std::unique_lock lock(Mutex_);
  Pending_.push_back(&job);
  Work_.notify_one();
  Finished_.wait(lock, [&] { return job.Done; });
  if (job.Error) std::rethrow_exception(job.Error);
}

void WriteQueue::Loop() {
  std::unique_lock lock(Mutex_);
  for (;;) {
    Work_.wait(lock, [&] { return Stopping_ || !Pending_.empty(); });
    // Leaves only once the queue is empty, so jobs queued before the stop still run.
    if (Pending_.empty() && Stopping_) return;
    std::deque<Job*> batch;
    while (!Pending_.empty() && batch.size() < MaxBatch_) {
      batch.push_back(Pending_.front());
      Pending_.pop_front();
    }
    lock.unlock();
    RunBatch(batch);
    lock.lock();
    // Set under the lock; once it is released a caller may return and its Job is gone.
    for (Job* j : batch) j->Done = true;
    Finished_.notify_all();
  }
}

void WriteQueue::RunBatch(std::deque<Job*>& batch) {
  auto failAll = [&](std::exception_ptr e) {
    for (Job* j : batch) j->Error = e;
  };
  try {
    if (!Db_) Db_ = OpenDb(Location_);
    Db_->BeginWrite();
  } catch (...) {
    Db_.reset();
    return failAll(std::current_exception());
  }
  for (Job* j : batch) {
    try {
      (*j->Op)(*Db_);
    } catch (const DbError& e) {
      if (e.Kind == DbErrorKind::UniqueViolation) {
        j->Error = std::current_exception();  // only this statement was undone
        continue;
      }
      Db_->Rollback();
      Db_.reset();  // reopened for the next batch, in a known state
      return failAll(std::current_exception());
    } catch (...) {
      j->Error = std::current_exception();  // a fault of the caller's own logic, not the database's
    }
  }
  try {
    Db_->Commit();
  } catch (...) {
    Db_->Rollback();
    Db_.reset();
    return failAll(std::current_exception());
  }
  // Runs before Done is set, so a caller returning from Run finds its afterCommit finished.
  for (Job* j : batch)
    if (!j->Error && j->After) (*j->After)();
}

}  // namespace rws
