#include "engine/prefs/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace rw {
namespace fs = std::filesystem;

namespace {
// type: 0 int, 1 float, 2 string. The float is stored as its double widening, which
// is exact, so a read gives back the same 32-bit value.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY) STRICT;";
// How long a write waits for another connection's lock before it gives up.
constexpr int BusyTimeoutMs = 5000;
// Refused rows are named one a line up to this many; the rest are counted.
constexpr size_t RefusalLinesShown = 20;
// How much of a stored text an error line quotes.
constexpr size_t QuoteBytes = 120;

std::string Quote(std::string s) {
  if (s.size() > QuoteBytes) s = s.substr(0, QuoteBytes) + "... (" + std::to_string(s.size()) + " bytes)";
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return s;
}

// The connection's last error, with the system's reason when there is one.
std::string Why(sqlite3* db, int rc) {
  std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (int e = db ? sqlite3_system_errno(db) : 0; e != 0 && (rc & 0xff) != SQLITE_NOTADB)
    why += std::string(" (") + std::strerror(e) + ")";
  return why;
}

bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

int Exec(sqlite3* db, const char* sql, std::string& why) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) why = Why(db, rc);
  return rc;
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return std::string(buf) + "-" + std::to_string(::getpid());
}

// A name beside `path` that no file has: `path` + tag + time and pid (+ a count).
std::string FreeName(const std::string& path, const char* tag, int n) {
  return path + tag + Stamp() + (n ? "-" + std::to_string(n) : "");
}

// Renames without ever replacing a file: false (errno set) when `to` exists or the move failed.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

bool Writable(const std::string& p) { return ::access(p.c_str(), W_OK) == 0; }

// file: URI of a path opened as unchangeable, with the characters a URI reserves escaped.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri + "?immutable=1";
}

// Why a connection to `path` cannot write, in the player's words.
std::string WhyReadOnly(const std::string& path) {
  const std::string dir = fs::path(path).parent_path().string();
  if (::access(path.c_str(), F_OK) == 0 && !Writable(path))
    return "the save file " + path + " is read-only" + (errno == EROFS ? " (a read-only disk)" : "");
  for (const char* suffix : {"-wal", "-shm"})
    if (::access((path + suffix).c_str(), F_OK) == 0 && !Writable(path + suffix))
      return "the file " + path + suffix + " is read-only; make it writable (or delete it while the game is closed)";
  if (!dir.empty() && !Writable(dir)) return "the folder " + dir + " is read-only";
  return "";
}

// An earlier run on a read-only save file leaves its -wal and -shm read-only too; once the
// file is writable again they must follow, or every write fails. Only the lock holder does
// this, so no other connection is using them.
void MendLeftoverModes(const std::string& path) {
  struct stat db {};
  if (::stat(path.c_str(), &db) != 0 || !Writable(path)) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = path + suffix;
    struct stat st {};
    if (::stat(side.c_str(), &st) != 0 || (st.st_mode & S_IWUSR)) continue;
    if (::chmod(side.c_str(), (st.st_mode | (db.st_mode & 0666)) & 07777) == 0)
      Log::Info("prefs: {} was left read-only by an earlier run; it is writable again", side);
  }
}
}  // namespace

PrefStore::~PrefStore() { Close(); }

void PrefStore::Close() {
  if (Db_) sqlite3_close(Db_);
  Db_ = nullptr;
  Access_ = PrefAccess::Memory;
  ReleaseLock();
}

bool PrefStore::TakeLock(std::string& holder) {
  const std::string lockPath = Path_ + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // no lock can be made here, and no save either: the open says why
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      ::close(fd);
      return true;  // a file system without locks: nothing to tell the instances apart
    }
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    ::close(fd);
    long pid = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
    holder = pid > 0 ? "process " + std::to_string(pid) : "another process";
    return false;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The pid only helps the message of a second instance; the lock holds without it.
  }
  LockFd_ = fd;
  return true;
}

void PrefStore::ReleaseLock() {
  if (LockFd_ < 0) return;
  // The file stays (removing it would race a starting instance); only the pid goes.
  if (::ftruncate(LockFd_, 0) != 0) {
  }
  ::close(LockFd_);
  LockFd_ = -1;
}

void PrefStore::CannotSave(const std::string& why, bool retry) {
  RetryOnFlush_ = retry;
  if (why == Problem_) return;  // said once
  Problem_ = why;
  Log::Error("prefs: progress cannot be saved: {}; the game plays on without saving", why);
}

bool PrefStore::Open(const std::string& path) {
  const std::string before = Problem_;
  const bool again = path == Path_;  // a flush trying once more: what was said stays said
  Close();
  Path_ = path;
  Problem_ = before;  // a retry does not repeat a reason already given
  MovedAside_.clear();
  if (!again) {
    RefusedCopy_.clear();
    RefusalsTold_ = false;
  }
  Refused_.clear();
  RetryOnFlush_ = false;

  const fs::path dir = fs::path(path).parent_path();
  if (!dir.empty()) {
    std::error_code ec, isDir;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, isDir)) {
      CannotSave("the data folder " + dir.string() + " cannot be used (" +
                     (ec ? ec.message() : std::string("it is not a folder")) + ")",
                 true);
      return false;
    }
  }

  std::string holder;
  if (!TakeLock(holder)) {
    std::string why;
    ReadWhatIsThere(why);
    CannotSave("another Rugwright (" + holder + ") is using " + dir.string() +
                   "; this one reads the progress and does not write it",
               false);
    return false;
  }

  std::string why;
  Outcome got = OpenFile(true, why);
  if (got == Outcome::Damaged) {
    MoveAside(why);
    got = MovedAside_.empty() ? Outcome::Failed : OpenFile(true, why);
  }
  if (got == Outcome::Ok && Access_ == PrefAccess::ReadWrite) {
    if (!Problem_.empty()) Log::Info("prefs: {} can be written again; progress is saved", path);
    Problem_.clear();
    return true;
  }
  if (got != Outcome::Ok) {
    // Keep what the file holds in play even though nothing can be written to it.
    std::string readWhy;
    if (got != Outcome::Damaged) ReadWhatIsThere(readWhy);
    if (std::string ro = WhyReadOnly(path); !ro.empty()) why = ro;
  }
  CannotSave(why, true);
  return false;
}

void PrefStore::ReadWhatIsThere(std::string& why) {
  if (OpenFile(false, why, false) == Outcome::Ok) return;
  // A full disk or a read-only folder cannot take the journal's index. With no journal to
  // replay, the file alone is the whole save and can be read as it is.
  std::error_code ec;
  const bool journal = fs::exists(Path_ + "-wal", ec) && fs::file_size(Path_ + "-wal", ec) > 0;
  if (!journal) OpenFile(false, why, true);
}

PrefStore::Outcome PrefStore::OpenFile(bool writable, std::string& why, bool asItIs) {
  if (Db_) sqlite3_close(Db_);
  Db_ = nullptr;
  Access_ = PrefAccess::Memory;
  if (!writable && ::access(Path_.c_str(), F_OK) != 0) {
    why = "there is no save file " + Path_;
    return Outcome::Failed;
  }
  if (writable) MendLeftoverModes(Path_);
  int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  std::string name = Path_;
  if (asItIs) {
    name = ImmutableUri(Path_);
    flags |= SQLITE_OPEN_URI;
  }
  int rc = sqlite3_open_v2(name.c_str(), &Db_, flags, nullptr);
  Outcome out = Outcome::Ok;
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(Db_, 1);
    sqlite3_busy_timeout(Db_, BusyTimeoutMs);
    writable = writable && sqlite3_db_readonly(Db_, "main") == 0;
    // Read and checked before anything is written: a file that is not ours stays byte for byte.
    out = Load(why);
    if (out == Outcome::Ok && writable &&
        ((rc = Exec(Db_, "PRAGMA journal_mode=WAL;", why)) != SQLITE_OK ||
         (rc = Exec(Db_, "PRAGMA synchronous=FULL;", why)) != SQLITE_OK))
      out = IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
    if (out == Outcome::Ok && writable) {
      // The one sure test that this connection can write: take the write lock and let go.
      rc = Exec(Db_, "BEGIN IMMEDIATE;", why);
      if (rc == SQLITE_OK)
        Exec(Db_, "ROLLBACK;", why);
      else if ((rc & 0xff) == SQLITE_READONLY)
        writable = false;
      else
        out = Outcome::Failed;
    }
  } else {
    why = Why(Db_, rc);
    out = IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
  }
  if (out != Outcome::Ok) {
    sqlite3_close(Db_);
    Db_ = nullptr;
    return out;
  }
  Access_ = writable ? PrefAccess::ReadWrite : PrefAccess::ReadOnly;
  if (!writable) {
    why = WhyReadOnly(Path_);
    if (why.empty()) why = "the save file " + Path_ + " cannot be written";
  }
  return Outcome::Ok;
}

PrefStore::Outcome PrefStore::CheckSchema(bool writable, bool& present, std::string& why) {
  present = false;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(Db_,
                              "SELECT (SELECT type FROM sqlite_schema WHERE name='prefs'), "
                              "(SELECT count(*) FROM sqlite_schema WHERE type='table' AND name<>'prefs')",
                              -1, &st, nullptr);
  std::string kind;
  long others = 0;
  if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (const unsigned char* t = sqlite3_column_text(st, 0)) kind = reinterpret_cast<const char*>(t);
    others = static_cast<long>(sqlite3_column_int64(st, 1));
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) why = Why(Db_, rc);
  sqlite3_finalize(st);
  if (rc != SQLITE_OK) return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
  if (kind.empty()) {
    if (others > 0) {
      why = "it holds another program's tables, not the game's";
      return Outcome::Damaged;
    }
    if (!writable) return Outcome::Ok;  // an empty database: nothing saved yet
    rc = Exec(Db_, Schema, why);
    present = rc == SQLITE_OK;
    return rc == SQLITE_OK ? Outcome::Ok : IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
  }
  present = true;
  // The columns, their types, NOT NULL and key flags, and STRICT, exactly as the game makes them.
  struct Column {
    const char* Name;
    const char* Type;
    int NotNull, Key;
  };
  static const Column Want[] = {{"key", "TEXT", 1, 1}, {"type", "INTEGER", 1, 0}, {"value", "ANY", 0, 0}};
  bool same = kind == "table";
  size_t n = 0;
  rc = sqlite3_prepare_v2(Db_, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &st, nullptr);
  while (rc == SQLITE_OK && same && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    auto text = [&](int c) {
      const unsigned char* t = sqlite3_column_text(st, c);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    same = n < 3 && text(0) == Want[n].Name && strcasecmp(text(1).c_str(), Want[n].Type) == 0 &&
           sqlite3_column_int(st, 2) == Want[n].NotNull && sqlite3_column_int(st, 3) == Want[n].Key;
    ++n;
    rc = SQLITE_OK;
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  if (rc != SQLITE_OK) why = Why(Db_, rc);
  sqlite3_finalize(st);
  if (rc != SQLITE_OK) return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
  long strict = 0;
  if (same && n == 3 &&
      sqlite3_prepare_v2(Db_, "SELECT strict FROM pragma_table_list WHERE schema='main' AND name='prefs'", -1, &st,
                         nullptr) == SQLITE_OK) {
    if (sqlite3_step(st) == SQLITE_ROW) strict = static_cast<long>(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
  }
  if (same && n == 3 && strict == 1) return Outcome::Ok;
  why = "its table prefs is not laid out as the game makes it";
  return Outcome::Damaged;
}

PrefStore::Outcome PrefStore::Load(std::string& why) {
  const bool writable = sqlite3_db_readonly(Db_, "main") == 0;
  bool present = false;
  if (Outcome o = CheckSchema(writable, present, why); o != Outcome::Ok) return o;
  std::map<std::string, PrefValue> loaded;
  std::vector<std::pair<std::string, std::string>> refused;  // key, what is wrong with it
  sqlite3_stmt* st = nullptr;
  int rc = present ? sqlite3_prepare_v2(Db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) : SQLITE_OK;
  if (rc != SQLITE_OK) {
    why = Why(Db_, rc);
    return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
  }
  while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st, 0);
    if (!k) {
      sqlite3_finalize(st);
      why = "a saved value has no key";
      return Outcome::Damaged;
    }
    std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    const int64_t type = sqlite3_column_int64(st, 1);
    const int storage = sqlite3_column_type(st, 2);
    auto shown = [&] {
      if (storage == SQLITE_NULL) return std::string("empty");
      if (storage == SQLITE_BLOB) return "a blob of " + std::to_string(sqlite3_column_bytes(st, 2)) + " bytes";
      const unsigned char* t = sqlite3_column_text(st, 2);
      return Quote(t ? reinterpret_cast<const char*>(t) : "");
    };
    if (type == 0 && storage == SQLITE_INTEGER) {
      const int64_t v = sqlite3_column_int64(st, 2);
      if (v >= INT32_MIN && v <= INT32_MAX)
        loaded[key] = static_cast<int32_t>(v);
      else
        refused.emplace_back(key, shown() + ", beyond a 32-bit integer");
    } else if (type == 1 && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      const double v = sqlite3_column_double(st, 2);
      if (std::isfinite(v) && std::fabs(v) <= FLT_MAX)
        loaded[key] = static_cast<float>(v);
      else
        refused.emplace_back(key, shown() + ", beyond a 32-bit float");
    } else if (type == 2 && storage == SQLITE_TEXT) {
      const unsigned char* t = sqlite3_column_text(st, 2);
      loaded[key] = std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    } else if (type < 0 || type > 2) {
      refused.emplace_back(key, "of unknown type " + std::to_string(type));
    } else {
      static const char* const Types[] = {"an integer", "a float", "a text"};
      refused.emplace_back(key, shown() + " where " + Types[type] + " belongs");
    }
  }
  if (st && rc != SQLITE_DONE) why = Why(Db_, rc);
  sqlite3_finalize(st);
  if (st && rc != SQLITE_DONE) return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;

  for (auto& [key, wrong] : refused) Refused_.push_back(key);
  if (!refused.empty() && !RefusalsTold_) {
    RefusalsTold_ = true;
    KeepRefusedCopy();
    const std::string kept = RefusedCopy_.empty() ? "no copy of the file could be kept"
                                                  : "the file as it was is kept as " + RefusedCopy_;
    for (size_t i = 0; i < refused.size() && i < RefusalLinesShown; ++i)
      Log::Error("prefs: the saved {} is {}; it is not loaded and reads as missing ({})", Quote(refused[i].first),
                 refused[i].second, kept);
    if (refused.size() > RefusalLinesShown)
      Log::Error("prefs: {} more saved values were refused the same way", refused.size() - RefusalLinesShown);
  }
  // Unflushed in-memory writes made before Open win over the file.
  if (Cleared_) loaded.clear();
  for (auto& [k, kept] : Dirty_) {
    if (kept)
      loaded[k] = Values_[k];
    else
      loaded.erase(k);
  }
  Values_ = std::move(loaded);
  return Outcome::Ok;
}

void PrefStore::MoveAside(const std::string& why) {
  std::string aside;
  int err = 0;
  for (int n = 0; n < 1000 && aside.empty(); ++n) {
    const std::string name = FreeName(Path_, ".unreadable-", n);
    if (RenameNoReplace(Path_, name))
      aside = name;
    else if ((err = errno) != EEXIST)
      break;
  }
  if (aside.empty()) {
    Log::Error("prefs: the save file {} could not be read ({}) and could not be moved aside ({}); it is left as it is",
               Path_, why, std::strerror(err));
    return;
  }
  // The journal holds committed changes of the same file: it goes with it, never away.
  for (const char* suffix : {"-wal", "-shm"})
    if (::access((Path_ + suffix).c_str(), F_OK) == 0 && !RenameNoReplace(Path_ + suffix, aside + suffix))
      Log::Error("prefs: {}{} could not be moved beside {}: {}", Path_, suffix, aside, std::strerror(errno));
  MovedAside_ = aside;
  Log::Error("prefs: the save file {} could not be read ({}); it was moved to {} and the game starts fresh", Path_,
             why, aside);
}

void PrefStore::KeepRefusedCopy() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(Db_, "VACUUM INTO ?1", -1, &st, nullptr) != SQLITE_OK) return;
  for (int n = 0; n < 1000; ++n) {
    const std::string name = FreeName(Path_, ".refused-", n);
    if (::access(name.c_str(), F_OK) == 0) continue;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_DONE) RefusedCopy_ = name;
    break;
  }
  sqlite3_finalize(st);
}

int32_t PrefStore::GetInt(const std::string& key, int32_t def) const {
  auto it = Values_.find(key);
  if (it == Values_.end()) return def;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}
float PrefStore::GetFloat(const std::string& key, float def) const {
  auto it = Values_.find(key);
  if (it == Values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}
std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
  auto it = Values_.find(key);
  if (it == Values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}
bool PrefStore::HasKey(const std::string& key) const { return Values_.count(key) > 0; }

void PrefStore::Set(const std::string& key, PrefValue v) {
  Values_[key] = std::move(v);
  Dirty_[key] = true;
}
void PrefStore::SetInt(const std::string& key, int32_t v) { Set(key, v); }
void PrefStore::SetFloat(const std::string& key, float v) { Set(key, v); }
void PrefStore::SetString(const std::string& key, const std::string& v) { Set(key, v); }

void PrefStore::DeleteKey(const std::string& key) {
  if (Values_.erase(key)) Dirty_[key] = false;
}

void PrefStore::DeleteAll() {
  Values_.clear();
  Dirty_.clear();
  Cleared_ = true;
}

bool PrefStore::Flush() {
  if (Path_.empty()) {  // an in-memory store by design
    Dirty_.clear();
    Cleared_ = false;
    return true;
  }
  if (!HasPendingChanges()) return Access_ == PrefAccess::ReadWrite || Problem_.empty();
  if (Access_ != PrefAccess::ReadWrite) {
    if (!RetryOnFlush_ || !Open(Path_)) return false;
  }
  if (Write()) {
    if (!Problem_.empty()) Log::Info("prefs: {} can be written again; progress is saved", Path_);
    Problem_.clear();
    RetryOnFlush_ = false;
    return true;
  }
  return false;
}

bool PrefStore::Write() {
  std::string why;
  int rc = Exec(Db_, "BEGIN IMMEDIATE;", why);
  bool ok = rc == SQLITE_OK;
  if (ok && Cleared_) ok = (rc = Exec(Db_, "DELETE FROM prefs;", why)) == SQLITE_OK;
  sqlite3_stmt* up = nullptr;
  sqlite3_stmt* del = nullptr;
  ok = ok &&
       sqlite3_prepare_v2(Db_,
                          "INSERT INTO prefs(key,type,value) VALUES(?1,?2,?3) "
                          "ON CONFLICT(key) DO UPDATE SET type=excluded.type, value=excluded.value",
                          -1, &up, nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(Db_, "DELETE FROM prefs WHERE key=?1", -1, &del, nullptr) == SQLITE_OK;
  for (auto it = Dirty_.begin(); ok && it != Dirty_.end(); ++it) {
    const std::string& key = it->first;
    sqlite3_stmt* st = it->second ? up : del;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (it->second) {
      const PrefValue& v = Values_[key];
      sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
      if (auto* i = std::get_if<int32_t>(&v))
        sqlite3_bind_int64(st, 3, *i);
      else if (auto* f = std::get_if<float>(&v))
        sqlite3_bind_double(st, 3, static_cast<double>(*f));
      else {
        const std::string& s = std::get<std::string>(v);
        sqlite3_bind_text(st, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    rc = sqlite3_step(st);
    ok = rc == SQLITE_DONE;
    if (!ok) why = Why(Db_, rc);
  }
  sqlite3_finalize(up);
  sqlite3_finalize(del);
  if (ok && (rc = Exec(Db_, "COMMIT;", why)) == SQLITE_OK) {
    Dirty_.clear();
    Cleared_ = false;
    return true;
  }
  if (sqlite3_get_autocommit(Db_) == 0) {
    std::string ignored;
    Exec(Db_, "ROLLBACK;", ignored);
  }
  // Kept in memory and written at the next flush, once the cause has passed.
  CannotSave("writing " + Path_ + " failed: " + why, true);
  return false;
}

namespace Prefs {
namespace {
PrefStore* Active = nullptr;
}
PrefStore& Store() {
  static PrefStore fallback;  // in memory, for code that runs before the app sets one
  return Active ? *Active : fallback;
}
void SetStore(PrefStore* store) { Active = store; }
}  // namespace Prefs

}  // namespace rw
