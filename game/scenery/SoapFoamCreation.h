#pragma once
// Sits on a soap's particle effect and leaves a foam blob where the particles land: one
// blob per `spawnRatefoam` hits, `foamHeight` below (or above) the hit point. Hits on foam
// already lying there ("FoamBubbles") make no more foam.
//
// `maxFoam` bounds the blobs of this effect alive at once (0: no bound). Soap held for a
// whole session would otherwise fill the scene with objects, each with its own colliders
// and draw call; at the bound the oldest blob is removed to make room for the new one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace rw {
class ParticleSystem;
}

class SoapFoamCreation : public rw::Component {
  RW_COMPONENT(SoapFoamCreation)

  // The foam blob's template name.
  std::string prefabToInstantiate;
  rw::Handle<rw::ParticleSystem> particleSystem;
  int32_t spawnRatefoam = 1;
  float foamHeight = -3;
  int32_t count = 0;
  int32_t maxFoam = 0;

  void Start() override;
  void OnParticleCollision(const rw::ParticleHit& hit) override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(particleSystem); }

  // The blobs made by this effect that still exist.
  int LiveFoam() const;

 private:
  void MakeFoam(const glm::vec3& at);
  std::vector<rw::Handle<rw::SceneObject>> Made_;
  bool MissingLogged_ = false;
};
