#pragma once
// Group commit for SQLite: writes from all workers are run one after another by one thread on
// one connection, many to a transaction, and each caller returns only once the transaction
// holding its write has committed (synchronous=FULL: it is on disk). One flush then serves a
// whole batch instead of one write, and writers never spin on SQLite's busy lock.
// A failed statement other than a unique-name clash rolls the whole batch back and fails it.
// Not used with PostgreSQL, which groups commits itself.

#include "server/src/Db.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace rws {

class WriteQueue {
 public:
  explicit WriteQueue(std::string location, std::size_t maxBatch = 256);
  ~WriteQueue();
  WriteQueue(const WriteQueue&) = delete;
  WriteQueue& operator=(const WriteQueue&) = delete;

  // Runs `op` in the next batch and waits for its commit; `afterCommit` then runs on the
  // queue's thread, in commit order (for in-memory indexes that must follow the database).
  // Rethrows what `op` threw, or the commit's DbError.
  void Run(const std::function<void(Db&)>& op, const std::function<void()>& afterCommit = {});

 private:
  struct Job {
    const std::function<void(Db&)>* Op;
    const std::function<void()>* After;
    std::exception_ptr Error;
    bool Done = false;
  };
  void Loop();
  void RunBatch(std::deque<Job*>& batch);

  std::string Location_;
  std::size_t MaxBatch_;
  std::unique_ptr<Db> Db_;
  std::mutex Mutex_;
  std::condition_variable Work_, Finished_;
  std::deque<Job*> Pending_;
  bool Stopping_ = false;
  std::thread Thread_;
};

}  // namespace rws
