#pragma once
// The shop scene as the game builds it, in a World of its own: the shipped set-up data's
// player state (an in-memory save), physics for the counter and exit triggers, the
// interface with its templates, and the hub. Frames run at a fixed 1/60 s.

#include <memory>
#include <optional>

#include "content/GameData.h"
#include "content/PlayerState.h"
#include "content/shop/ShopFront.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/prefs/PrefStore.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/shop/Consumer.h"
#include "game/shop/Canvasmanager.h"
#include "game/shop/CustomerSpawnner.h"
#include "tests/game/ui/UiGameFixture.h"

namespace shoptest {

struct ShopFixture : uitest::UiGameFixture {
  rw::PrefStore Store;
  std::unique_ptr<rw::PhysicsServer> Physics;

  void SetUp() override {
    UiGameFixture::SetUp();
    rw::Prefs::SetStore(&Store);
    Physics = std::make_unique<rw::PhysicsServer>(World);
    static const content::GameData data = *content::LoadGameData(content::DefaultContentDir()).Data;
    content::AddPlayerState(data);
    content::RegisterShopTemplates(World);
    World.RegisterScene(1, "Cleaning", [] {});
    CustomerSpawnner::RandomSeed = 2;
  }
  void TearDown() override {
    CustomerSpawnner::RandomSeed = 0;
    UiGameFixture::TearDown();
    Physics.reset();
    rw::Prefs::SetStore(nullptr);
  }
  // The hub on top of the fixture's own canvas (the hub brings its own).
  Canvasmanager* OpenShop() {
    World.Destroy(Canvas);
    content::BuildShopFront();
    Frame();
    return Canvasmanager::Instance.Get();
  }
  GameHandler& Player() { return *GameHandler::instance.Get(); }
  LevelControll& Level() { return *LevelControll::instance.Get(); }
  void HousesDone(int n) {
    for (int i = 0; i < n && i < static_cast<int>(Player().HousesCleaned.size()); ++i) Player().HousesCleaned[i] = 1;
  }
};

}  // namespace shoptest
