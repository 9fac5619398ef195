#pragma once
// One defect row of the intake panel.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class CarpetDefectsDetailsPrefabScript : public rw::Component {
  RW_COMPONENT(CarpetDefectsDetailsPrefabScript)
  rw::Handle<rw::Text> DefectsText;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(DefectsText); }
};
