#pragma once
// The city scene as the game builds it, in a World of its own: the shipped set-up data's
// player state (an in-memory save) at a chosen level, physics for the houses' colliders,
// the interface with the popups' and the city's templates, and the town. The scenes it
// may load are recorded, not built. Frames run at a fixed 1/60 s.

#include <memory>
#include <string>
#include <vector>

#include "content/GameData.h"
#include "content/PlayerState.h"
#include "content/city/CityScene.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/ScreenRay.h"
#include "engine/render/Camera.h"
#include "engine/prefs/PrefStore.h"
#include "game/city/CityHouseInstance.h"
#include "game/city/CitySceneCanvasManager.h"
#include "game/city/HosueHandler.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/player/PlayerSeams.h"
#include "tests/game/ui/UiGameFixture.h"

namespace citytest {

struct CityFixture : uitest::UiGameFixture {
  rw::PrefStore Store;
  std::unique_ptr<rw::PhysicsServer> Physics;
  std::vector<std::string> Loaded;  // scenes asked for, and the coin uploads, in order

  void SetUp() override {
    UiGameFixture::SetUp();
    rw::Prefs::SetStore(&Store);
    Physics = std::make_unique<rw::PhysicsServer>(World);
    static const content::GameData data = *content::LoadGameData(content::DefaultContentDir()).Data;
    if (!content::HasLoaded()) content::SetLoaded(data);
    content::AddPlayerState(data);
    content::RegisterCityTemplates(World);
    World.RegisterScene(0, "MainMenu", [this] { Loaded.push_back("MainMenu"); });
    World.RegisterScene(1, "Cleaning", [this] { Loaded.push_back("Cleaning"); });
    PlayerSeams::UploadCoins = [this](GameHandler&) { Loaded.push_back("coins"); };
    // Taps aim through the main camera, as the game's services set it up.
    rw::MainCameraRay::SetSource([](glm::vec2 screen, rw::Ray& out) {
      rw::Camera* camera = rw::Camera::Main();
      if (!camera) return false;
      out = camera->ScreenPointToRay(screen);
      return true;
    });
  }
  void TearDown() override {
    PlayerSeams::Clear();
    rw::MainCameraRay::SetSource({});
    UiGameFixture::TearDown();
    Physics.reset();
    rw::Prefs::SetStore(nullptr);
  }
  // The city at `level`, its houses set up (the first frame).
  CitySceneCanvasManager* OpenCity(int level, bool tutorial = false) {
    World.Destroy(Canvas);
    LevelControll::instance->Level = level;
    Player().Tutorial = tutorial;
    content::BuildCityScene();
    Frame();
    return Screen();
  }
  CitySceneCanvasManager* Screen() { return CitySceneCanvasManager::Instance.Get(); }
  GameHandler& Player() { return *GameHandler::instance.Get(); }
  CityHouseInstance& House(int n) { return *HosueHandler::instance->houses[static_cast<size_t>(n)].CityHouse.Get(); }
  int RequiredLevel(int n) { return HosueHandler::instance->houses[static_cast<size_t>(n)].RequiredLevel; }
  float Blend() { return Screen()->BlendTime(); }
  std::vector<int> ToClean() {
    std::vector<int> out;
    for (auto& h : Screen()->housesToClean) out.push_back(h->HouseNo);
    return out;
  }
  static bool Shown(const rw::Handle<rw::SceneObject>& o) { return o && o->ActiveSelf(); }
};

}  // namespace citytest
