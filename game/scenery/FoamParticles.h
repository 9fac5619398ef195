#pragma once
// A foam blob on the rug. It rises and swells while a brush ("Brush") touches it and
// sinks back when the brush leaves (staying swollen); particles from a drain or suction
// grill ("Grill") take the whole blob (its parent) away. Under a wiper ("Wiper") it
// slides along with the stroke while touched and stops where the wiper leaves it; that
// spot becomes its new resting place; a blob pushed past the rug's edge is off the rug and
// goes. Rinse water ("Water") dissolves it: each drop that reaches it takes a share of its
// size, and a blob shrunk to `goneAt` of its size goes.
//
// Needs a collider on its own object: a trigger for the tools' touch, and a solid one on
// a layer the pointer ray ignores if particles should hit it.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class FoamParticles : public rw::Component {
  RW_COMPONENT(FoamParticles)

  glm::vec3 originalPosition{0};
  glm::vec3 originalScale{1};
  float moveUpOffset = 0.5f;
  float scaleIncreaseFactor = 1.2f;
  float dissolvePerDrop = 0.04f;
  float goneAt = 0.3f;

  void Start() override;
  void Update() override;
  void OnParticleCollision(const rw::ParticleHit& hit) override;
  void OnTriggerEnter(const rw::Contact& c) override;
  void OnTriggerExit(const rw::Contact& c) override;
  void OnCollisionEnter(const rw::Contact& c) override;
  void OnCollisionExit(const rw::Contact& c) override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(Wiping_); }

  bool IsWiped() const { return static_cast<bool>(Wiping_); }

 private:
  void BeginWipe(const rw::Contact& c);
  void EndWipe();
  void Go();
  bool OffTheRug() const;
  float Left_ = 1;  // the share of its size the rinse has left
  rw::Handle<rw::SceneObject> Wiping_;  // the wiper sliding this blob, while it touches
  float WiperZ_ = 0;
};
