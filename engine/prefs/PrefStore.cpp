#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"

namespace rw {
namespace fs = std::filesystem;

namespace {
// type: 0 int, 1 float, 2 string. The float is stored as its double widening, which
// is exact, so a read gives back the same 32-bit value.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY) STRICT;";

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Log::Error("prefs: {} failed: {}", sql, err ? err : "unknown error");
    sqlite3_free(err);
    return false;
  }
  return true;
}

std::string AsideName(const std::string& path) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  return path + ".unreadable-" + std::to_string(stamp);
}
}  // namespace

PrefStore::~PrefStore() { Close(); }

void PrefStore::Close() {
  if (Db_) sqlite3_close(Db_);
  Db_ = nullptr;
}

bool PrefStore::Open(const std::string& path) {
  Close();
  Path_ = path;
  MovedAside_.clear();
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (sqlite3_open_v2(path.c_str(), &Db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        Load())
      return true;
    std::string why = Db_ ? sqlite3_errmsg(Db_) : "cannot open";
    Close();
    if (attempt == 1) break;
    // Unreadable: keep the bytes for whoever wants to look, start afresh.
    std::string aside = AsideName(path);
    fs::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix, ec);
    MovedAside_ = aside;
    Log::Error("prefs: the save file {} could not be read ({}); it was moved to {} and the game starts fresh",
               path, why, aside);
  }
  Log::Error("prefs: cannot use {}; settings and progress will not be kept", path);
  return false;
}

bool PrefStore::Load() {
  if (!Exec(Db_, "PRAGMA journal_mode=WAL;") || !Exec(Db_, "PRAGMA synchronous=FULL;") || !Exec(Db_, Schema))
    return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(Db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) return false;
  std::map<std::string, PrefValue> loaded;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    int type = sqlite3_column_int(st, 1);
    if (type == 0)
      loaded[key] = static_cast<int32_t>(sqlite3_column_int64(st, 2));
    else if (type == 1)
      loaded[key] = static_cast<float>(sqlite3_column_double(st, 2));
    else {
      const unsigned char* t = sqlite3_column_text(st, 2);
      loaded[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return false;
  // Unflushed in-memory writes made before Open win over the file.
  for (auto& [k, present] : Dirty_) {
    if (present)
      loaded[k] = Values_[k];
    else
      loaded.erase(k);
  }
  Values_ = std::move(loaded);
  return true;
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
  if (!Db_) {
    Dirty_.clear();
    Cleared_ = false;
    return true;
  }
  if (!HasPendingChanges()) return true;
  if (!Exec(Db_, "BEGIN IMMEDIATE;")) return false;
  bool ok = true;
  if (Cleared_) ok = Exec(Db_, "DELETE FROM prefs;");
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
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  if (!ok) Log::Error("prefs: saving to {} failed: {}", Path_, sqlite3_errmsg(Db_));
  sqlite3_finalize(up);
  sqlite3_finalize(del);
  if (ok && Exec(Db_, "COMMIT;")) {
    Dirty_.clear();
    Cleared_ = false;
    return true;
  }
  Exec(Db_, "ROLLBACK;");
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
