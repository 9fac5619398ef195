#pragma once
// A piece of debris on the rug (a bottle cap, a leaf, a tuft of hair). The tool whose
// model carries `Tag` takes it away on touch. A wiper passing over other debris turns its
// solid collider off (the wiper glides over it; the tool that picks it up still can).
// The rotary machine ("RotMachine") dirties it after `randomRate` seconds of contact, and
// when the machine's spray hits it, it comes back after 2 s to where the spray first hit
// it, however far the spray shoved it meanwhile.
//
// Child 0 is the clean look, child 1 the dirty look.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Component.h"

class TriggerRemove : public rw::Component {
  RW_COMPONENT(TriggerRemove)

  std::string Tag;
  glm::vec3 currentPos{0};
  bool moved = false;
  int32_t randomRate = 0;
  float timer = 0;
  bool DoDirty = false;

  void Start() override;
  void OnTriggerEnter(const rw::Contact& c) override;
  void OnTriggerStay(const rw::Contact& c) override;
  void OnTriggerExit(const rw::Contact& c) override;
  void OnParticleCollision(const rw::ParticleHit& hit) override;
  void PosReset();
};
