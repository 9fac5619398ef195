// rugwright-server: the game's backend as a program. Serves until SIGTERM or SIGINT, then
// finishes the requests in flight and exits 0. `admin ...` runs one operator command instead.

#include "server/src/AdminCommands.h"
#include "server/src/RugServer.h"
#include "packaging/Version.h"

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <csignal>
#include <pthread.h>

// Parses the options, then either runs one admin command and returns its exit code, or serves
// until a stop signal. While serving, the main thread only waits in sigwait and the RugServer does
// the work; a signal then leads to Stop, Wait and exit 0. An exception caught on the way is logged
// and gives exit 1.
int main(int argc, char** argv) {
  rws::ServerConfig config;
  CLI::App app{"rugwright-server: leaderboard, player records and top fans for Rugwright"};
  app.set_version_flag("--version", rwbuild::VersionLine("rugwright-server"));
  app.set_config("--config", "", "Read options from this file (INI or TOML, long option names as keys)");
  rws::AddServerOptions(app, config);

  auto* admin = app.add_subcommand("admin", "Operator commands on the player database");
  // Lets server options follow the subcommand: an option that a subcommand doesn't know is handed
  // to its parent.
  admin->fallthrough();
  admin->require_subcommand(1);
  std::string name, text;
  std::int64_t coins = 0;
  auto* bonus = admin->add_subcommand("bonus", "Grant bonus coins, delivered to the player once");
  bonus->add_option("--name", name, "Registered player name")->required();
  bonus->add_option("--coins", coins, "Coins to add to the pending bonus")->required();
  bonus->fallthrough();
  auto* notify = admin->add_subcommand("notify", "Set the notification the game shows at its next start");
  notify->add_option("--name", name, "Registered player name")->required();
  notify->add_option("--text", text, "Notification text")->required();
  notify->fallthrough();
  auto* show = admin->add_subcommand("show", "Print one player's record");
  show->add_option("--name", name, "Registered player name")->required();
  show->fallthrough();

  // The macro returns from main itself on a parse error, `--help` or `--version`.
  CLI11_PARSE(app, argc, argv);
  rws::SetUpLogging(config.LogLevel);

  if (bonus->parsed()) return rws::AdminGrantBonus(config, name, coins);
  if (notify->parsed()) return rws::AdminNotify(config, name, text);
  if (show->parsed()) return rws::AdminShow(config, name);

  // Block the stop signals before any thread starts, so only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed then fails with an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  try {
    rws::RugServer server(config);
    server.Start();
    int received = 0;
    // A stop signal that came during Start is still pending and is taken here at once.
    sigwait(&stopSignals, &received);
    spdlog::info("server: {} received, finishing requests in flight", received == SIGTERM ? "SIGTERM" : "SIGINT");
    server.Stop();
    server.Wait();
  } catch (const std::exception& e) {
    spdlog::error("{}", e.what());
    return 1;
  }
  return 0;
}
