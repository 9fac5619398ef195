#pragma once
// A fixed set of open connections; a worker borrows one for one request and gives it back.
// Connections open lazily, so a database that is down at start-up fails requests with 503
// instead of keeping the server from answering /healthz.

#include "server/src/Db.h"

#include <condition_variable>
#include <mutex>

namespace rws {

class DbPool {
 public:
  DbPool(std::string location, std::size_t size);

  class Lease {
   public:
    Lease(DbPool& pool, std::unique_ptr<Db> db) : Pool_(&pool), Db_(std::move(db)) {}
    Lease(Lease&& other) noexcept : Pool_(other.Pool_), Db_(std::move(other.Db_)) { other.Pool_ = nullptr; }
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    Db& operator*() { return *Db_; }
    Db* operator->() { return Db_.get(); }
    // A connection whose transaction state is unknown after an error is not reused.
    void Discard() { Db_.reset(); }

   private:
    DbPool* Pool_;
    std::unique_ptr<Db> Db_;
  };

  Lease Acquire();
  const std::string& Location() const { return Location_; }

 private:
  void Return(std::unique_ptr<Db> db);
  std::string Location_;
  std::mutex Mutex_;
  std::condition_variable Available_;
  std::vector<std::unique_ptr<Db>> Idle_;
  std::size_t Open_ = 0;  // handed out or idle
  std::size_t Size_;
};

}  // namespace rws
