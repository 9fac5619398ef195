#pragma once
// A clickable city house: its close-up camera position, its exclamation mark (a job waits
// here) and lock sign, its state (set by HosueHandler when the city starts), its rug and
// its number. Selecting an open house flies the camera to it and, once the camera has
// arrived, shows the city screen's information panel with the rug's story; a locked house
// refuses with the reputation popup naming its required level; a done house does nothing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class CarpetToolLayerHandlers;

class CityHouseInstance : public rw::Component {
  RW_COMPONENT(CityHouseInstance)

  rw::Handle<rw::SceneObject> Cam;
  rw::Handle<rw::SceneObject> ExclaimationObj;
  rw::Handle<rw::SceneObject> LockedObj;
  bool WorkRequired = false;
  bool Locked = false;
  rw::Handle<CarpetToolLayerHandlers> thisCarpet;
  int32_t HouseNo = 0;

  void WorkRequiredFunc();
  void HouseSelected();
  rw::Routine ChangeCameraAfterBlendCoroutine();
  // A tap on the house's collider.
  void OnPress();
  void RemapReferences(const rw::CloneMap& map) override;
};
