#pragma once
// The player records and the leaderboard, as SQL shared by SQLite and PostgreSQL.
// The leaderboard order is score (highest first), ties broken by earlier registration
// (lower id); a player's rank is their 1-based place in exactly that order.
// Needs a Db; knows nothing of HTTP. Every value is a bound parameter.

#include "server/src/Db.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rws {

struct PlayerRecord {
  std::int64_t Id = 0;
  std::string Name;
  std::string TokenHash;
  double Score = 0;
  std::int64_t Coins = 0;
  std::int64_t BonusCoins = 0;
  std::string Notification;
  bool Notify = false;
};

// Why a name could not be registered.
enum class NameClash { None, Taken, LooksAlike };

struct Registration {
  std::int64_t Id = 0;
  NameClash Clash = NameClash::None;
};

struct LeaderRow {
  std::int64_t Id = 0;
  std::string Name;
  double Score = 0;
};

// Creates or upgrades the schema; safe to run from several servers at once.
void MigrateSchema(Db& db);
int SchemaVersion(Db& db);
// The database's clock in milliseconds, the clock change stamps are written by.
std::int64_t DatabaseClockMs(Db& db);

class PlayerStore {
 public:
  explicit PlayerStore(Db& db) : Db_(db) {}

  // The new id, or why the name clashes with a registered one (the same name, or one that
  // looks the same: `skeleton` is NameSkeleton of the name).
  Registration Register(const std::string& name, const std::string& skeleton, const std::string& tokenHash);
  std::optional<PlayerRecord> FindByName(const std::string& name);
  std::optional<PlayerRecord> FindById(std::int64_t id);
  std::int64_t RankOf(const PlayerRecord& player);
  std::vector<LeaderRow> Top(std::int64_t limit);
  std::int64_t Count();

  void SetScore(std::int64_t id, double score);
  void SetCoins(std::int64_t id, std::int64_t coins);
  void SetNotification(std::int64_t id, bool notify, const std::string& text);
  // Hands out `amount` pending bonus coins exactly once: returns amount when this call took
  // them, 0 when another request already did.
  std::int64_t TakeBonus(std::int64_t id, std::int64_t amount);

  // Operator commands. False when the name is unknown (or the bonus would overflow).
  bool AddBonus(const std::string& name, std::int64_t coins, std::int64_t maxTotal);
  bool SetNotice(const std::string& name, const std::string& text);

 private:
  Db& Db_;
};

}  // namespace rws
