#pragma once
// The walk-in shop's shelves in the shop scene: every shelf tool in list order (the panel's
// four group buttons start at rows 0, 9, 14 and 21) and the view over all the shelves.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class PhysicalShopTools;

class PhysicalShopManager : public rw::Component {
  RW_COMPONENT(PhysicalShopManager)

  inline static rw::Handle<PhysicalShopManager> instance;

  std::vector<rw::Handle<PhysicalShopTools>> AllPhysicalTools;
  rw::Handle<rw::SceneObject> OverLookCam;

  // Set at creation too, so a panel opened in the shelves' first frame finds them.
  void Awake() override { instance.Reset(this); }
  void Start() override { instance.Reset(this); }
  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(AllPhysicalTools);
    map.Remap(OverLookCam);
  }
};
