#pragma once
// The water effects in the small physical room of the scenery tests (camera straight down,
// 1 pixel = 1 cm, solid floor), with the game's own templates registered, and helpers
// that count what the effects left in the scene.

#include <string>

#include "content/cleaning/WaterEffects.h"
#include "content/fx/MeshDeformation.h"
#include "engine/core/World.h"
#include "tests/game/scenery/SceneryFixture.h"

namespace watertest {

struct WaterRoom : scenerytest::SceneryScene {
  void SetUp() override {
    SceneryScene::SetUp();
    content::InstallMeshDeformation();
    content::RegisterWaterEffectTemplates(World);
  }
  template <typename T>
  int Count() const {
    return static_cast<int>(World.FindObjectsOfType<T>(true).size());
  }
};

}  // namespace watertest
