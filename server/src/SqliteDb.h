#pragma once
// SQLite connection: WAL journal so readers never wait for the writer, synchronous=FULL so
// a write that was acknowledged survives the process being killed, and a busy timeout so
// concurrent writers queue instead of failing. Prepared statements are kept per connection.

#include "server/src/Db.h"

#include <map>

struct sqlite3;
struct sqlite3_stmt;

namespace rws {

class SqliteDb final : public Db {
 public:
  explicit SqliteDb(const std::string& path);
  ~SqliteDb() override;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  DbDialect Dialect() const override { return DbDialect::Sqlite; }
  DbResult Exec(const std::string& sql, const std::vector<DbValue>& params) override;
  void BeginWrite() override { Exec("BEGIN IMMEDIATE", {}); }

 private:
  sqlite3_stmt* Prepare(const std::string& sql);
  [[noreturn]] void Fail(int rc, const std::string& context);
  sqlite3* Handle_ = nullptr;
  std::map<std::string, sqlite3_stmt*> Statements_;
};

}  // namespace rws
