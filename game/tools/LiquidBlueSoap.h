#pragma once
// The liquid blue soap: as the soap bar, but only the model (the bottle's puddle) moves;
// the tool object stays where the session put it.

#include "game/tools/SoapTool.h"

class LiquidBlueSoap : public SoapTool {
  RW_COMPONENT(LiquidBlueSoap)

 protected:
  void PlaceAt(const glm::vec3& point) override { SetModelPosition(point); }
};
