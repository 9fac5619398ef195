/*
 * Applies the shared water rules to whichever tool is passed in; the timer, the stopped flag and
 * the tank belong to the caller or the player, so nothing is remembered here between frames.
 */
#include "game/tools/WaterStream.h"

#include "engine/core/SceneObject.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/tools/ATool.h"
#include "game/tools/WaterTank.h"

namespace WaterStream {

void Wake(ATool& tool) {
  if (CarpetHandler::instance) tool.SetDecalMask(CarpetHandler::instance->GetEffectLayers());
  tool.SetModelCollider(false);
  tool.SetSoundValue();
}

bool RunsDry(float& timer, float dt, bool free, bool& stopped, rw::SceneObject* growth) {
  // Draw checks the tank only when a full second is up, so a tank emptied by one deduction is
  // noticed a held second later.
  if (WaterTank::Draw(timer, dt, free)) return false;
  if (growth) growth->SetActive(false);
  stopped = true;
  return true;
}

void Rinse(ATool& tool, const std::string& tag, float lateShare, float fadePower) {
  if (tag == "Dirt") {
    GameHandler* player = GameHandler::instance.Get();
    const CarpetToolLayerHandlers* rug = player ? player->CurrentRugs.Get() : nullptr;
    const size_t used = CarpetHandler::instance ? CarpetHandler::instance->TotalToolUsedInSession.size() : 0;
    const size_t required = rug ? rug->ALLToolRequiredToCleanCarpet.size() : 0;
    // With 4 required kinds and a share of 0.75, 3 recorded kinds give 3 >= 3, so late; with no
    // rug known, required is 0 and late is true at once.
    const bool late = static_cast<float>(used) >= lateShare * static_cast<float>(required);
    // Set both ways, since a stream coming back from the floor still has these layers on.
    tool.SetDecalLayer("Default", late);
    tool.SetDecalLayer("Client", late);
    Fade(true, fadePower);
  } else if (tag == "Floor") {
    Fade(false, fadePower);
    tool.SetDecalLayer("Default", true);
    tool.SetDecalLayer("Client", true);
  }
}

void Fade(bool on, float power) {
  if (CarpetHandler::instance) CarpetHandler::instance->DirtFadeEffect(on, power);
}

}  // namespace WaterStream
