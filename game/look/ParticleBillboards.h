#pragma once
// Draws the particle system of its object as soft round billboards. The particle
// service simulates in Update; this hands the living particles to the renderer in
// LateUpdate, once they have moved.

#include "engine/core/Component.h"

class ParticleBillboards : public rw::Component {
  RW_COMPONENT(ParticleBillboards)
  void LateUpdate() override;
};
