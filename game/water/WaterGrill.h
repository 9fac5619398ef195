#pragma once
// A drain grill that swallows foam: a blob tagged "FoamBubbles" that comes into contact
// with it is destroyed, with the holder it sits in when that is foam too (a blob is a
// holder object with the bubbles inside).
//
// Contact means a collision beginning, or a trigger touch beginning: the grill stands
// still on a kinematic body and a lying blob has no body of its own, so the two meet
// through the blob's touch trigger.

#include "engine/core/Component.h"

class WaterGrill : public rw::Component {
  RW_COMPONENT(WaterGrill)

  int Swallowed() const { return Swallowed_; }

  void OnCollisionEnter(const rw::Contact& c) override { Swallow(c); }
  void OnTriggerEnter(const rw::Contact& c) override { Swallow(c); }

 private:
  void Swallow(const rw::Contact& c);
  int Swallowed_ = 0;
};
