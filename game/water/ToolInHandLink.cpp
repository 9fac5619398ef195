/*
 * Polls the session and switches the water effects when the answer changes. InHand works out the
 * answer, Update compares it with On_, and Apply records it and passes it to whichever spawners
 * the object has.
 */
#include "game/water/ToolInHandLink.h"

#include <algorithm>

#include "game/player/ToolClen.h"
#include "game/session/GameManager.h"
#include "game/tools/ATool.h"
#include "game/water/WaterBallControll.h"
#include "game/water/WaterBender.h"
#include "game/water/WaterTubeController.h"

bool ToolInHandLink::InHand() const {
  GameManager* session = GameManager::instance.Get();
  if (!session || !session->CurrentTool || !session->CurrentToolProperties) return false;
  if (!session->CurrentTool->Object().ActiveInHierarchy()) return false;
  return std::find(Tools.begin(), Tools.end(), session->CurrentToolProperties->ToolType) != Tools.end();
}

void ToolInHandLink::Update() {
  const bool on = InHand();
  // Start calls Apply without this test, so the effects agree with On_ from the beginning; after
  // that the component lookups run only on a change.
  if (on != On_) Apply(on);
}

void ToolInHandLink::Apply(bool on) {
  On_ = on;
  if (auto* b = Object().GetComponent<WaterBender>()) b->_update = on;
  if (auto* b = Object().GetComponent<WaterBallControll>()) b->_update = on;
  if (auto* t = Object().GetComponent<WaterTubeController>()) t->_update = on;
  if (Shown) Shown->SetActive(on);
}
