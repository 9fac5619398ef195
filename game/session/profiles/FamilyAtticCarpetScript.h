/*
 * Adds only a tool rule to CarpetToolLayerHandlers, with no handles to remap.
 */
#pragma once
// Rug profile FamilyAtticCarpetScript.

#include "game/session/CarpetToolLayerHandlers.h"

class FamilyAtticCarpetScript : public CarpetToolLayerHandlers {
  RW_COMPONENT(FamilyAtticCarpetScript)

  void ToolSettings() override;
};
