/*
 * Turns the command-line choices into a running game: it finds and loads the set-up data, hands it
 * to the store behind Loaded(), and registers the scenes that read it. An optional session request
 * then edits the player object and jumps to scene 1. SetUpGame has to succeed before the first
 * scene loads, and StartRequestedSession has to come after that load, because scene 0 creates the
 * GameHandler.
 */
#include "content/GameSetup.h"

#include <CLI/CLI.hpp>

#include "content/GameData.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/player/GameHandler.h"

namespace content {

void AddOptions(CLI::App& cli, std::string& contentDir) {
  cli.add_option("--content-dir", contentDir,
                 "Folder with the set-up data (tools.json, rugs.json, houses.json, start.json). Default: "
                 "../share/rugwright from the program's folder, else the source tree's content/data in a "
                 "developer build");
}

bool SetUpGame(rw::World& world, const std::string& requestedDir) {
  std::string contentDir = requestedDir, how = "--content-dir";
  if (contentDir.empty()) {
    const ContentPlace place = FindContentDir();
    if (place.Dir.empty()) {
      std::string looked;
      for (const auto& dir : place.Looked) looked += (looked.empty() ? "" : ", ") + dir;
      rw::Log::Error("content: no set-up data found (looked in {}); reinstall the game or pass --content-dir DIR",
                     looked.empty() ? "no folder: the program's own place is unknown" : looked);
      return false;
    }
    contentDir = place.Dir;
    how = place.How;
  }
  LoadResult r = LoadGameData(contentDir);
  if (!r.Data) {
    rw::Log::Error("{}", r.Error);
    rw::Log::Error(
        "content: the game cannot start with broken set-up data; fix the file above or use another --content-dir");
    return false;
  }
  rw::Log::Info("content: {} tools, {} rugs and {} houses from {} ({})", r.Data->Tools.size(), r.Data->Rugs.size(),
                r.Data->Houses.size(), contentDir, how);
  // Moved only after the counts are logged, since the contents of r.Data are gone afterwards.
  // Scene 0 adds the player state only if HasLoaded() is true when it is built.
  SetLoaded(std::move(*r.Data));
  RegisterScenes(world);
  return true;
}

void AddSessionOption(CLI::App& cli, std::string& session) {
  cli.add_option("--session", session, "Start in a cleaning session: a rug position (0, 1, ...) or 'tutorial'");
}

bool StartRequestedSession(rw::World& world, const std::string& session) {
  if (session.empty()) return true;
  GameHandler* player = GameHandler::instance.Get();
  if (!player) {
    rw::Log::Error("session: no player state to start a session with");
    return false;
  }
  if (session == "tutorial") {
    player->Tutorial = true;
  } else {
    char* end = nullptr;
    const long n = std::strtol(session.c_str(), &end, 10);
    // The whole text must be a number: "2x" stops at the x and is refused. With 11 rugs, 0 to 10
    // pass; an overflowing number comes back as the largest or smallest long and fails the range
    // test.
    if (!end || *end != '\0' || n < 0 || n >= static_cast<long>(player->Rugs.size())) {
      rw::Log::Error("session: --session wants a rug position from 0 to {} or 'tutorial', not '{}'",
                     player->Rugs.size() - 1, session);
      return false;
    }
    player->CarpetToinst = static_cast<int32_t>(n);
    player->Tutorial = false;
  }
  player->CitySelected = false;
  world.LoadSceneNow(1);
  return true;
}

}  // namespace content
