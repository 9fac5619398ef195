/*
 * Reacts to touches and particle hits on a foam blob by moving, shrinking or destroying it. Start
 * records the resting position and scale, and the brush reactions are computed from these. Wiper
 * contact only stores the wiper's handle and z; Update then does the sliding frame by frame until
 * the contact ends.
 */
#include "game/scenery/FoamParticles.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/scenery/ParticleOther.h"
#include "game/session/CarpetHandler.h"

void FoamParticles::Start() {
  originalPosition = GetTransform().Position();
  originalScale = GetTransform().LocalScale;
}

void FoamParticles::OnParticleCollision(const rw::ParticleHit& hit) {
  rw::SceneObject* other = scenery::OtherOf(*this, hit);
  if (!other) return;
  rw::Log::Debug("Collision detected with: {}", other->Name());
  if (other->CompareTag("Water")) {
    // With 0.04 per drop the share left is 0.96 to the power of the drops: 0.306 after 29, 0.294
    // after 30, so the thirtieth drop removes the blob.
    Left_ *= 1 - dissolvePerDrop;
    GetTransform().LocalScale *= 1 - dissolvePerDrop;
    // The resting scale shrinks too, or the next brush touch would bring the lost size back.
    originalScale *= 1 - dissolvePerDrop;
    if (Left_ <= goneAt) Go();
    return;
  }
  if (other->CompareTag("Grill")) Go();
}

void FoamParticles::Go() {
  // A blob without a parent is its own foam.
  rw::SceneObject* parent = Object().Parent();
  rw::Destroy(parent ? parent : &Object());
}

bool FoamParticles::OffTheRug() const {
  // Without a rug no edge is known, so the blob stays.
  const CarpetHandler* rug = CarpetHandler::instance.Get();
  if (!rug) return false;
  const glm::vec3 d = GetTransform().Position() - rug->Object().GetTransform().Position();
  return std::abs(d.x) > rug->Look.Width / 2 || std::abs(d.z) > rug->Look.Length / 2;
}

void FoamParticles::OnTriggerEnter(const rw::Contact& c) {
  if (c.OtherTag == "Brush") {
    // Set from the resting values, not the current ones, so repeated touches do not lift or swell
    // it further each time.
    GetTransform().SetPosition(originalPosition + glm::vec3(0, moveUpOffset, 0));
    GetTransform().LocalScale = originalScale * scaleIncreaseFactor;
  }
  if (c.OtherTag == "Wiper") BeginWipe(c);
}

void FoamParticles::OnTriggerExit(const rw::Contact& c) {
  if (c.OtherTag == "Brush") GetTransform().SetPosition(originalPosition);
  if (c.OtherTag == "Wiper") EndWipe();
}

// A solid wiper meeting a solid, moving blob arrives as a collision; it slides the same.
void FoamParticles::OnCollisionEnter(const rw::Contact& c) {
  if (c.OtherTag == "Wiper") BeginWipe(c);
}

void FoamParticles::OnCollisionExit(const rw::Contact& c) {
  if (c.OtherTag == "Wiper") EndWipe();
}

void FoamParticles::BeginWipe(const rw::Contact& c) {
  Wiping_ = c.Other;
  if (Wiping_) WiperZ_ = Wiping_->GetTransform().Position().z;
}

void FoamParticles::EndWipe() { Wiping_.Reset(nullptr); }

void FoamParticles::Update() {
  if (!Wiping_) return;
  // Only along the stroke (z): the squeegees pull towards the player.
  const float z = Wiping_->GetTransform().Position().z;
  const float dz = z - WiperZ_;
  WiperZ_ = z;
  if (dz == 0) return;
  GetTransform().Translate({0, 0, dz});
  // The resting place moves along, otherwise a brush leaving later would throw the blob back to
  // where it was before the wipe.
  originalPosition.z += dz;
  if (OffTheRug()) Go();
}
