#include "content/Scenes.h"

#include "content/GameData.h"
#include "content/PlayerState.h"
#include "content/city/CityScene.h"
#include "content/cleaning/CleaningScene.h"
#include "content/cleaning/EndPanel.h"
#include "content/cleaning/ToolTemplates.h"
#include "content/cleaning/WaterEffects.h"
#include "content/online/OnlineScreens.h"
#include "content/economy/Economy.h"
#include "content/settings/ShellSetup.h"
#include "content/shop/ShopFront.h"
#include "content/tutorial/TutorialSetup.h"
#include "content/ui/InterfaceSetup.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "game/session/SessionSeams.h"

namespace content {

void NameLayers() {
  // Fixed indices: saved masks and template set-ups refer to layers by number.
  const char* names[] = {"Default",      "TransparentFX", "IgnoreRaycast",   "Client",       "Water",       "UI",
                         "DefaultLayer", "DeodrentLayer", "StainsTreatment", "StainsLayers", "DustRemoval", "Blockers",
                         "Floor",        "Tools"};
  for (int i = 0; i < static_cast<int>(std::size(names)); ++i) rw::Layers::SetName(i, names[i]);
}

void RegisterScenes(rw::World& world) {
  NameLayers();
  // The scenes fill in as their subsystems arrive; each builder makes the scene's objects.
  world.RegisterScene(0, "MainMenu", [] {
    // The persistent player state is made here; on a reload its copy destroys itself.
    if (HasLoaded()) AddPlayerState(Loaded());
    // The backend client first: the hub's leaderboard asks it for rows as it is built.
    AddBackendClient();
    AddShellObjects();
    BuildShopFront();
    ResumeTutorialChain();
  });
  RegisterOnlineScreens(world);
  RegisterToolTemplates(world);
  RegisterWaterEffectTemplates(world);
  RegisterShopTemplates(world);
  RegisterCityTemplates(world);
  InstallSessionEnd(world);
  SetUpInterface(world);
  InstallShell(world);
  InstallEconomy(world);
  InstallTutorials(world);
  RegisterSessionScriptCommands();
  world.RegisterScene(1, "Cleaning", [] {
    AddShellObjects();
    BuildCleaningScene();
  });
  world.RegisterScene(2, "City", [] {
    AddShellObjects();
    BuildCityScene();
  });
}

}  // namespace content
