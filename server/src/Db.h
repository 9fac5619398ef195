#pragma once
// One database connection behind a small interface, so the player store runs the same SQL
// on SQLite and on PostgreSQL. Parameters are always bound ($1, $2, ...), never spliced into
// the statement text. Errors surface as DbError; the HTTP layer turns them into a 503.
// Not thread-safe: each worker borrows a whole connection from a DbPool.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace rws {

using DbValue = std::variant<std::monostate, std::int64_t, double, std::string>;

enum class DbErrorKind { UniqueViolation, Unavailable, Other };

class DbError : public std::runtime_error {
 public:
  DbError(DbErrorKind kind, const std::string& what) : std::runtime_error(what), Kind(kind) {}
  DbErrorKind Kind;
};

// Rows come back as text cells (NULL as nullopt) and are read by type on demand; both
// backends print numbers so that they parse back to the same value.
struct DbRow {
  std::vector<std::optional<std::string>> Cells;
  std::int64_t Int(std::size_t i) const;
  double Real(std::size_t i) const;
  const std::string& Text(std::size_t i) const;
};

struct DbResult {
  std::vector<DbRow> Rows;
  std::int64_t Changed = 0;  // rows touched by an INSERT/UPDATE/DELETE
};

enum class DbDialect { Sqlite, Postgres };

class Db {
 public:
  virtual ~Db() = default;
  virtual DbDialect Dialect() const = 0;
  virtual DbResult Exec(const std::string& sql, const std::vector<DbValue>& params = {}) = 0;
  // A transaction that takes the write lock up front, so two writers never deadlock on
  // an upgrade (SQLite) and migrations run one server at a time (PostgreSQL).
  virtual void BeginWrite() = 0;
  void Commit() { Exec("COMMIT"); }
  void Rollback() noexcept;
};

// Opens "postgresql://..." / "postgres://..." with libpq, anything else as an SQLite file.
std::unique_ptr<Db> OpenDb(const std::string& location);
bool IsPostgresUrl(const std::string& location);
// The location without user or password, fit for a log line.
std::string RedactDbLocation(const std::string& location);

}  // namespace rws
