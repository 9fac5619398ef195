#pragma once
// PostgreSQL connection through libpq. Statements are prepared once per connection and
// executed with text parameters, so values never become part of the SQL. A connection that
// broke is re-established on its next use (never by re-running the failed statement, which
// might have been applied).

#include "server/src/Db.h"

#include <map>

struct pg_conn;

namespace rws {

class PgDb final : public Db {
 public:
  explicit PgDb(const std::string& url);
  ~PgDb() override;
  PgDb(const PgDb&) = delete;
  PgDb& operator=(const PgDb&) = delete;

  DbDialect Dialect() const override { return DbDialect::Postgres; }
  DbResult Exec(const std::string& sql, const std::vector<DbValue>& params) override;
  void BeginWrite() override { Exec("BEGIN", {}); }

 private:
  void EnsureConnected();
  pg_conn* Conn_ = nullptr;
  std::map<std::string, std::string> Prepared_;  // sql -> statement name
  int NextName_ = 0;
};

}  // namespace rws
