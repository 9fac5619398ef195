#include "content/GameSetup.h"

#include <CLI/CLI.hpp>

#include "content/GameData.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace content {

void AddOptions(CLI::App& cli, std::string& contentDir) {
  if (contentDir.empty()) contentDir = DefaultContentDir();
  cli.add_option("--content-dir", contentDir,
                 "Folder with the set-up data (tools.json, rugs.json, houses.json, start.json)")
      ->capture_default_str();
}

bool SetUpGame(rw::World& world, const std::string& contentDir) {
  LoadResult r = LoadGameData(contentDir);
  if (!r.Data) {
    rw::Log::Error("{}", r.Error);
    rw::Log::Error(
        "content: the game cannot start with broken set-up data; fix the file above or use another --content-dir");
    return false;
  }
  rw::Log::Info("content: {} tools, {} rugs and {} houses from {}", r.Data->Tools.size(), r.Data->Rugs.size(),
                r.Data->Houses.size(), contentDir);
  SetLoaded(std::move(*r.Data));
  RegisterScenes(world);
  return true;
}

}  // namespace content
