/*
 * Declares a profile that supplies its own rule through ToolSettings.
 */
#pragma once
// Rug profile AbandonedWarehouse.

#include "game/session/CarpetToolLayerHandlers.h"

class AbandonedWarehouse : public CarpetToolLayerHandlers {
  RW_COMPONENT(AbandonedWarehouse)

  void ToolSettings() override;
};
