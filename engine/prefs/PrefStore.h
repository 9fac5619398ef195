#pragma once
// The preference store: a flat map from string keys to 32-bit integers, 32-bit floats
// and strings, kept in an SQLite file. Writes take effect at once for reads and reach
// the file on Flush() (the game flushes on quit and focus loss). A flush is one
// transaction, so a process killed at any moment leaves the last flushed state.
// A key written as one type reads as that type only; other typed reads see the default.
//
// Only a damaged file (not a database, or a table of another shape) is moved aside, under
// a name no other file has, and the store starts empty. Any other failure (a full disk, a
// read-only file or folder, a lock held too long, a data folder that is a file) leaves the
// file as it is: the store loads what it can read, plays on in memory and says once why
// progress cannot be saved; a later Flush tries again, so the game saves once it can.
// A second process on the same file (a lock file beside it holds the first one's pid)
// reads the progress but never writes it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace rw {

using PrefValue = std::variant<int32_t, float, std::string>;

// How the store reaches its file.
enum class PrefAccess {
  Memory,    // no file (not opened, or it could not be opened at all)
  ReadOnly,  // the file was read; changes are not written
  ReadWrite,
};

class PrefStore {
 public:
  PrefStore() = default;  // in memory only, until Open
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens (creating) the file; false with a logged error when changes cannot be written,
  // in which case the store keeps working in memory with what it could read.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return Db_ != nullptr; }
  const std::string& Path() const { return Path_; }
  PrefAccess Access() const { return Access_; }
  // Why progress cannot be saved now (empty when it can), as the player is told.
  const std::string& Problem() const { return Problem_; }
  // Where a damaged file was moved, when that happened at Open.
  const std::string& MovedAsidePath() const { return MovedAside_; }
  // Where the whole file was copied because some of its rows were refused (empty if none).
  const std::string& RefusedCopyPath() const { return RefusedCopy_; }
  // Keys whose stored rows were refused at Open (a value out of its type's range, an
  // unknown type): they read as missing.
  const std::vector<std::string>& RefusedKeys() const { return Refused_; }

  int32_t GetInt(const std::string& key, int32_t def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int32_t v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, const std::string& v);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes pending changes; true when they are on disk (or no file was ever asked for).
  // When the file could not be written so far, it is tried again first.
  bool Flush();
  bool HasPendingChanges() const { return !Dirty_.empty() || Cleared_; }
  // The keys written or deleted since the last flush.
  std::vector<std::string> PendingKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, kept] : Dirty_) keys.push_back(key);
    return keys;
  }

  const std::map<std::string, PrefValue>& All() const { return Values_; }

 private:
  enum class Outcome { Ok, Damaged, Failed };
  Outcome OpenFile(bool writable, std::string& why, bool asItIs = false);
  void ReadWhatIsThere(std::string& why);
  Outcome Load(std::string& why);
  Outcome CheckSchema(bool writable, bool& present, std::string& why);
  bool TakeLock(std::string& holder);
  void ReleaseLock();
  void MoveAside(const std::string& why);
  void KeepRefusedCopy();
  void CannotSave(const std::string& why, bool retry);
  bool Write();
  void Set(const std::string& key, PrefValue v);

  sqlite3* Db_ = nullptr;
  int LockFd_ = -1;
  PrefAccess Access_ = PrefAccess::Memory;
  // A failure that may pass (space freed, the file made writable): Flush opens again.
  bool RetryOnFlush_ = false;
  std::string Path_;
  std::string Problem_;
  std::string MovedAside_;
  std::string RefusedCopy_;
  std::vector<std::string> Refused_;
  bool RefusalsTold_ = false;  // the refused rows were logged (and copied) for this file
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
