#include "server/src/SqliteDb.h"

#include "server/src/JsonWriter.h"

#include <sqlite3.h>

namespace rws {

SqliteDb::SqliteDb(const std::string& path) {
  int rc = sqlite3_open_v2(path.c_str(), &Handle_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = Handle_ ? sqlite3_errmsg(Handle_) : sqlite3_errstr(rc);
    // A failed open can still leave a handle, and the destructor does not run when a constructor
    // throws, so it is closed here, after its message was copied.
    sqlite3_close(Handle_);
    Handle_ = nullptr;
    throw DbError(DbErrorKind::Unavailable, "cannot open " + path + ": " + msg);
  }
  // Without extended codes a unique clash would look like any other constraint error in Fail.
  sqlite3_extended_result_codes(Handle_, 1);
  sqlite3_busy_timeout(Handle_, 10000);
  Exec("PRAGMA journal_mode=WAL", {});
  Exec("PRAGMA synchronous=FULL", {});
}

SqliteDb::~SqliteDb() {
  // Statements go first, because sqlite3_close refuses to close a connection that still has some.
  for (auto& [sql, stmt] : Statements_) sqlite3_finalize(stmt);
  sqlite3_close(Handle_);
}

void SqliteDb::Fail(int rc, const std::string& context) {
  std::string msg = context + ": " + sqlite3_errmsg(Handle_);
  if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
    throw DbError(DbErrorKind::UniqueViolation, msg);
  // The low byte is the primary code, so variants match too: SQLITE_BUSY_SNAPSHOT is 517, and 517
  // & 0xff is 5, SQLITE_BUSY.
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED || (rc & 0xff) == SQLITE_IOERR ||
      (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_CANTOPEN)
    throw DbError(DbErrorKind::Unavailable, msg);
  throw DbError(DbErrorKind::Other, msg);
}

sqlite3_stmt* SqliteDb::Prepare(const std::string& sql) {
  // The key is the exact SQL text and entries stay until the connection closes, so pass changing
  // values as parameters rather than inside the text.
  auto it = Statements_.find(sql);
  if (it != Statements_.end()) return it->second;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(Handle_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                              &stmt, nullptr);
  if (rc != SQLITE_OK) Fail(rc, "prepare");
  Statements_.emplace(sql, stmt);
  return stmt;
}

DbResult SqliteDb::Exec(const std::string& sql, const std::vector<DbValue>& params) {
  sqlite3_stmt* stmt = Prepare(sql);
  // Resets on exceptions as well; a statement left mid-way could not be bound again and could keep
  // its lock.
  struct Reset {
    sqlite3_stmt* S;
    ~Reset() {
      sqlite3_reset(S);
      sqlite3_clear_bindings(S);
    }
  } reset{stmt};
  for (std::size_t i = 0; i < params.size(); ++i) {
    // Appended rather than "$" + number: GCC 12 at -O3 warns (-Wrestrict) on that concatenation.
    std::string name = "$";
    // Names count from 1, so params[0] fills $1.
    name += std::to_string(i + 1);
    int index = sqlite3_bind_parameter_index(stmt, name.c_str());
    if (index == 0) continue;  // the statement does not use this parameter
    const DbValue& v = params[i];
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(v)) rc = sqlite3_bind_null(stmt, index);
    else if (auto* n = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(stmt, index, *n);
    else if (auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(stmt, index, *d);
    else {
      const auto& s = std::get<std::string>(v);
      rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail(rc, "bind");
  }
  DbResult result;
  for (;;) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) Fail(rc, "step");
    DbRow row;
    int columns = sqlite3_column_count(stmt);
    row.Cells.reserve(columns);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_NULL: row.Cells.emplace_back(std::nullopt); break;
        case SQLITE_INTEGER: row.Cells.emplace_back(std::to_string(sqlite3_column_int64(stmt, c))); break;
        case SQLITE_FLOAT: row.Cells.emplace_back(ShortestDouble(sqlite3_column_double(stmt, c))); break;
        default: {
          auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          row.Cells.emplace_back(std::string(text ? text : "", sqlite3_column_bytes(stmt, c)));
        }
      }
    }
    result.Rows.push_back(std::move(row));
  }
  // SQLite keeps this count from the last INSERT, UPDATE or DELETE, so it means nothing after a
  // SELECT.
  result.Changed = sqlite3_changes64(Handle_);
  return result;
}

}  // namespace rws
