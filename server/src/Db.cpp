/*
 * Reads text cells as numbers or strings, with NULL becoming zero or an empty string, and picks
 * the backend for a connection from the prefix of its location. A column index past the end of the
 * row throws, because cells are read through at().
 */
#include "server/src/Db.h"

#include "server/src/PgDb.h"
#include "server/src/SqliteDb.h"

#include <cstdlib>

namespace rws {

std::int64_t DbRow::Int(std::size_t i) const {
  const auto& c = Cells.at(i);
  return c ? std::strtoll(c->c_str(), nullptr, 10) : 0;
}

double DbRow::Real(std::size_t i) const {
  const auto& c = Cells.at(i);
  return c ? std::strtod(c->c_str(), nullptr) : 0.0;
}

const std::string& DbRow::Text(std::size_t i) const {
  static const std::string empty;
  const auto& c = Cells.at(i);
  return c ? *c : empty;
}

void Db::Rollback() noexcept {
  try {
    // The function is noexcept, so an exception that escaped from here would end the process.
    Exec("ROLLBACK");
  } catch (const std::exception&) {
    // A failed rollback leaves nothing to undo: the connection drops the transaction itself.
  }
}

bool IsPostgresUrl(const std::string& location) {
  return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::string RedactDbLocation(const std::string& location) {
  if (!IsPostgresUrl(location)) return location;
  auto scheme = location.find("://") + 3;
  auto at = location.find('@', scheme);
  std::string rest = at == std::string::npos ? location.substr(scheme) : location.substr(at + 1);
  auto q = rest.find('?');
  if (q != std::string::npos) rest.resize(q);
  return "postgresql://" + rest;
}

std::unique_ptr<Db> OpenDb(const std::string& location) {
  if (IsPostgresUrl(location)) return std::make_unique<PgDb>(location);
  return std::make_unique<SqliteDb>(location);
}

}  // namespace rws
