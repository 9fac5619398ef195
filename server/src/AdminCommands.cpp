/*
 * Runs each operator command as one short session on the player database. Arguments that need
 * checking are checked first, and bad ones return 2 before the database is touched. WithStore then
 * opens the database, brings its schema up to date and runs the command's lambda, whose result is
 * the exit code. An unknown player or an exception gives 1.
 */
#include "server/src/AdminCommands.h"

#include "server/src/Db.h"
#include "server/src/JsonWriter.h"
#include "server/src/PlayerName.h"
#include "server/src/PlayerStore.h"
#include "server/src/ServerConfig.h"

#include <filesystem>
#include <fmt/format.h>
#include <limits>

namespace rws {
namespace {

template <class F>
int WithStore(const ServerConfig& config, F&& f) {
  try {
    // An explicitly set database gets no directory made for it.
    if (config.Database.empty()) std::filesystem::create_directories(config.DataDir);
    auto db = OpenDb(config.DatabaseLocation());
    MigrateSchema(*db);
    PlayerStore store(*db);
    return f(store);
  } catch (const std::exception& e) {
    fmt::print(stderr, "admin: {}\n", e.what());
    return 1;
  }
}

}  // namespace

int AdminGrantBonus(const ServerConfig& config, const std::string& name, std::int64_t coins) {
  if (coins <= 0) {
    fmt::print(stderr, "admin: --coins must be at least 1\n");
    return 2;
  }
  return WithStore(config, [&](PlayerStore& store) {
    // The lookup uses the normalised name, while the messages show it as typed.
    if (!store.AddBonus(NormalisePlayerName(name), coins, std::numeric_limits<std::int32_t>::max())) {
      fmt::print(stderr, "admin: no player named {} (or the pending bonus would pass 2147483647)\n", name);
      return 1;
    }
    // Read back, because coins from earlier grants may still be pending: 50 granted on top of 30
    // prints 80.
    auto p = store.FindByName(NormalisePlayerName(name));
    fmt::print("{}: {} bonus coins pending\n", name, p ? p->BonusCoins : 0);
    return 0;
  });
}

int AdminNotify(const ServerConfig& config, const std::string& name, const std::string& text) {
  // The limit counts bytes, not letters, so text in two-byte letters fits 500 of them.
  if (!IsValidUtf8(text) || text.size() > 1000) {
    fmt::print(stderr, "admin: --text must be UTF-8 of at most 1000 bytes\n");
    return 2;
  }
  return WithStore(config, [&](PlayerStore& store) {
    if (!store.SetNotice(NormalisePlayerName(name), text)) {
      fmt::print(stderr, "admin: no player named {}\n", name);
      return 1;
    }
    fmt::print("{}: notification set\n", name);
    return 0;
  });
}

int AdminShow(const ServerConfig& config, const std::string& name) {
  return WithStore(config, [&](PlayerStore& store) {
    auto p = store.FindByName(NormalisePlayerName(name));
    if (!p) {
      fmt::print(stderr, "admin: no player named {}\n", name);
      return 1;
    }
    JsonWriter w;
    w.BeginObject().Key("id").Int(p->Id).Key("name").String(p->Name).Key("rank").Int(store.RankOf(*p));
    w.Key("score").Real(p->Score).Key("coins").Int(p->Coins).Key("bonusCoins").Int(p->BonusCoins);
    w.Key("notification").String(p->Notification).Key("notify").Bool(p->Notify).EndObject();
    fmt::print("{}\n", w.Text());
    return 0;
  });
}

}  // namespace rws
