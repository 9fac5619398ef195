/*
 * Runs SQL over one libpq connection and copies the results into DbResult rows. Exec revives a
 * broken connection, prepares SQL this connection has not seen, sends the parameters as text and
 * reads the cells out before the result is freed. Failures leave as a DbError whose kind ThrowFor
 * picks. Nothing here locks, so two threads must not use one object at the same time.
 */
#include "server/src/PgDb.h"

#include "server/src/JsonWriter.h"

#include <libpq-fe.h>

#include <cstring>

namespace rws {
namespace {

// Frees the result on every way out, including when ThrowFor throws; PQclear accepts null.
struct ResultGuard {
  PGresult* R;
  ~ResultGuard() { PQclear(R); }
};

// The message is copied into a string before the throw, because unwinding frees the result that
// owns the text. A null result means the error is read from the connection instead.
[[noreturn]] void ThrowFor(PGconn* conn, PGresult* res, const std::string& context) {
  const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
  std::string msg = context + ": " + (res ? PQresultErrorMessage(res) : PQerrorMessage(conn));
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  if (state && std::strcmp(state, "23505") == 0) throw DbError(DbErrorKind::UniqueViolation, msg);
  // SQLSTATE classes 08 (connection), 57 (operator intervention, such as a shutdown) and 53
  // (insufficient resources) mean the server is unavailable, not that the statement is wrong.
  if (PQstatus(conn) != CONNECTION_OK || (state && (state[0] == '0' && state[1] == '8')) ||
      (state && state[0] == '5' && state[1] == '7') || (state && state[0] == '5' && state[1] == '3'))
    throw DbError(DbErrorKind::Unavailable, msg);
  throw DbError(DbErrorKind::Other, msg);
}

}  // namespace

PgDb::PgDb(const std::string& url) {
  Conn_ = PQconnectdb(url.c_str());
  if (PQstatus(Conn_) != CONNECTION_OK) {
    std::string msg = PQerrorMessage(Conn_);
    while (!msg.empty() && msg.back() == '\n') msg.pop_back();
    // The destructor does not run when a constructor throws, so the connection is closed here,
    // after its message has been copied.
    PQfinish(Conn_);
    Conn_ = nullptr;
    throw DbError(DbErrorKind::Unavailable, "cannot connect to " + RedactDbLocation(url) + ": " + msg);
  }
  // Notices (e.g. "relation already exists, skipping") are not worth a log line each.
  PQsetNoticeProcessor(Conn_, [](void*, const char*) {}, nullptr);
}

PgDb::~PgDb() { PQfinish(Conn_); }

void PgDb::EnsureConnected() {
  if (PQstatus(Conn_) == CONNECTION_OK) return;
  PQreset(Conn_);
  // Prepared statements end with the server session, so the old names would be unknown after a
  // reset.
  Prepared_.clear();
  if (PQstatus(Conn_) != CONNECTION_OK) ThrowFor(Conn_, nullptr, "reconnect");
}

DbResult PgDb::Exec(const std::string& sql, const std::vector<DbValue>& params) {
  EnsureConnected();
  auto it = Prepared_.find(sql);
  if (it == Prepared_.end()) {
    std::string name = "rw" + std::to_string(NextName_++);
    ResultGuard prep{PQprepare(Conn_, name.c_str(), sql.c_str(), 0, nullptr)};
    if (PQresultStatus(prep.R) != PGRES_COMMAND_OK) ThrowFor(Conn_, prep.R, "prepare");
    it = Prepared_.emplace(sql, name).first;
  }
  std::vector<std::string> texts(params.size());
  // A null pointer is how libpq takes SQL NULL, so null parameters are simply skipped below. The
  // texts vector has its full size from the start, which keeps the c_str() pointers valid until
  // the call.
  std::vector<const char*> values(params.size(), nullptr);
  for (std::size_t i = 0; i < params.size(); ++i) {
    const DbValue& v = params[i];
    if (std::holds_alternative<std::monostate>(v)) continue;
    if (auto* n = std::get_if<std::int64_t>(&v)) texts[i] = std::to_string(*n);
    else if (auto* d = std::get_if<double>(&v)) texts[i] = ShortestDouble(*d);
    else texts[i] = std::get<std::string>(v);
    values[i] = texts[i].c_str();
  }
  ResultGuard res{PQexecPrepared(Conn_, it->second.c_str(), static_cast<int>(params.size()), values.data(),
                                 nullptr, nullptr, 0)};
  auto status = PQresultStatus(res.R);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) ThrowFor(Conn_, res.R, "exec");
  DbResult result;
  int rows = PQntuples(res.R), cols = PQnfields(res.R);
  result.Rows.reserve(rows);
  for (int r = 0; r < rows; ++r) {
    DbRow row;
    row.Cells.reserve(cols);
    for (int c = 0; c < cols; ++c) {
      // PQgetvalue gives an empty string for NULL as well, so only this test keeps the two apart.
      if (PQgetisnull(res.R, r, c)) row.Cells.emplace_back(std::nullopt);
      else row.Cells.emplace_back(std::string(PQgetvalue(res.R, r, c), PQgetlength(res.R, r, c)));
    }
    result.Rows.push_back(std::move(row));
  }
  const char* changed = PQcmdTuples(res.R);
  // Commands without a row count, such as BEGIN, give an empty string and so 0.
  result.Changed = (changed && *changed) ? std::strtoll(changed, nullptr, 10) : 0;
  return result;
}

}  // namespace rws
