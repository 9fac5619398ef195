/*
 * Counts the particle hits of a soap effect and instantiates a foam blob at every spawnRatefoam-th
 * hit point. The blobs are kept as handles, oldest first, so those destroyed elsewhere can be
 * dropped from the list before the bound is applied.
 */
#include "game/scenery/SoapFoamCreation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/scenery/ParticleOther.h"

void SoapFoamCreation::Start() {
  particleSystem.Reset(Object().GetComponent<rw::ParticleSystem>());
  if (!particleSystem)
    rw::Log::Error("SoapFoamCreation: '{}' has no particle system; it makes no foam", Object().Name());
}

int SoapFoamCreation::LiveFoam() const {
  return static_cast<int>(
      std::count_if(Made_.begin(), Made_.end(), [](const auto& h) { return static_cast<bool>(h); }));
}

void SoapFoamCreation::OnParticleCollision(const rw::ParticleHit& hit) {
  if (!particleSystem) return;
  rw::SceneObject* other = scenery::OtherOf(*this, hit);
  if (!other) return;
  if (other->CompareTag("FoamBubbles")) {
    rw::Log::Debug("5");
    return;
  }
  for (const rw::ParticleCollisionEvent& e : particleSystem->GetCollisionEvents(other)) {
    ++count;
    // The count carries over between calls: at a rate of 3 two hits only count and the third makes
    // a blob. A rate of 1 or less makes one per hit.
    if (count < spawnRatefoam) continue;
    MakeFoam(e.Intersection);
    count = 0;
  }
}

void SoapFoamCreation::MakeFoam(const glm::vec3& at) {
  // Must come before the bound check, so that blobs already gone do not push out living ones.
  std::erase_if(Made_, [](const auto& h) { return !h; });
  if (!rw::World::Current().HasTemplate(prefabToInstantiate)) {
    // Logged once per effect, since soap without a template would otherwise repeat it with each
    // blob due.
    if (!MissingLogged_) rw::Log::Error("SoapFoamCreation: no foam template named '{}'", prefabToInstantiate);
    MissingLogged_ = true;
    return;
  }
  // At the bound the oldest blob goes, so a player who keeps soaping keeps seeing lather
  // where the soap lands now.
  while (maxFoam > 0 && static_cast<int>(Made_.size()) >= maxFoam) {
    rw::Destroy(Made_.front().Get());
    Made_.erase(Made_.begin());
  }
  rw::SceneObject* foam = rw::Instantiate(prefabToInstantiate);
  if (!foam) return;
  foam->GetTransform().SetPosition(at);
  // The identity rotation keeps the foamHeight offset below vertical.
  foam->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  // Hidden while it is moved, so it is shown again only at its final height.
  foam->SetActive(false);
  foam->GetTransform().Translate({0, foamHeight, 0});
  foam->SetActive(true);
  Made_.emplace_back(foam);
}
