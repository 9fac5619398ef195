#pragma once
// The tutorial's house: its close-up camera position and attention marker. The marker shows
// only while the tutorial runs; a tap does nothing. The city tutorial selects it, which
// flies the camera there and, one camera blend later, shows the city screen's house panel
// with the tutorial rug's story.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class TutorialHouseInstance : public rw::Component {
  RW_COMPONENT(TutorialHouseInstance)

  rw::Handle<rw::SceneObject> Cam;
  rw::Handle<rw::SceneObject> ExclaimationObj;

  void Start() override;
  void HouseSelected();
  rw::Routine AfterBlend();
  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(Cam);
    map.Remap(ExclaimationObj);
  }
};
