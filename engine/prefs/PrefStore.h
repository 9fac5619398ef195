#pragma once
// The preference store: a flat map from string keys to 32-bit integers, 32-bit floats
// and strings, kept in an SQLite file. Writes take effect at once for reads and reach
// the file on Flush() (the game flushes on quit and focus loss). A flush is one
// transaction, so a process killed at any moment leaves the last flushed state.
// A key written as one type reads as that type only; other typed reads see the default.
// A file that cannot be read is moved aside (logged as an error) and the store starts
// empty, rather than refusing to start the game.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace rw {

using PrefValue = std::variant<int32_t, float, std::string>;

class PrefStore {
 public:
  PrefStore() = default;  // in memory only, until Open
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens (creating) the file; false with a logged error when it cannot be used at all,
  // in which case the store keeps working in memory.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return Db_ != nullptr; }
  const std::string& Path() const { return Path_; }
  // Where a damaged file was moved, when that happened at Open.
  const std::string& MovedAsidePath() const { return MovedAside_; }

  int32_t GetInt(const std::string& key, int32_t def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int32_t v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, const std::string& v);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes pending changes; true when they are on disk (or there is no file).
  bool Flush();
  bool HasPendingChanges() const { return !Dirty_.empty() || Cleared_; }

  const std::map<std::string, PrefValue>& All() const { return Values_; }

 private:
  bool Load();
  void Set(const std::string& key, PrefValue v);

  sqlite3* Db_ = nullptr;
  std::string Path_;
  std::string MovedAside_;
  std::map<std::string, PrefValue> Values_;
  std::map<std::string, bool> Dirty_;  // key -> still present (false: deleted)
  bool Cleared_ = false;
};

// The store the game uses; set by the application at start.
namespace Prefs {
PrefStore& Store();
void SetStore(PrefStore* store);
inline int32_t GetInt(const std::string& k, int32_t d = 0) { return Store().GetInt(k, d); }
inline float GetFloat(const std::string& k, float d = 0.0f) { return Store().GetFloat(k, d); }
inline std::string GetString(const std::string& k, const std::string& d = "") { return Store().GetString(k, d); }
inline bool HasKey(const std::string& k) { return Store().HasKey(k); }
inline void SetInt(const std::string& k, int32_t v) { Store().SetInt(k, v); }
inline void SetFloat(const std::string& k, float v) { Store().SetFloat(k, v); }
inline void SetString(const std::string& k, const std::string& v) { Store().SetString(k, v); }
inline void DeleteKey(const std::string& k) { Store().DeleteKey(k); }
inline void DeleteAll() { Store().DeleteAll(); }
inline bool Save() { return Store().Flush(); }
}  // namespace Prefs

}  // namespace rw
