/*
 * Handles what tools and the machine's spray do to a piece of debris. Touch can destroy it, turn
 * its collider off or add up the time that makes it dirty; a spray hit records its position and
 * schedules the return. `moved` is true between that hit and the return, and DebrisShove reads it
 * to limit its pushes.
 */
#include "game/scenery/TriggerRemove.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/scenery/ParticleOther.h"

namespace {
void ShowChild(rw::SceneObject& o, int i, bool on) {
  if (i < o.GetTransform().ChildCount()) o.GetTransform().Child(i)->Object().SetActive(on);
}
}  // namespace

void TriggerRemove::Start() {
  // Shared by all pieces, so each draws the next number of one sequence.
  static std::mt19937 random(std::random_device{}());
  // From 0 to 9 seconds; with 0 the first contact step is enough.
  randomRate = std::uniform_int_distribution<int32_t>(0, 9)(random);
}

void TriggerRemove::OnTriggerEnter(const rw::Contact& c) {
  if (c.OtherTag == Tag) {
    rw::Destroy(&Object());
    return;
  }
  if (c.OtherTag == "Wiper")
    if (rw::Collider* collider = Object().GetComponent<rw::Collider>()) collider->SetEnabled(false);
}

void TriggerRemove::OnTriggerStay(const rw::Contact& c) {
  if (c.OtherTag != "RotMachine" || DoDirty) return;
  // The timer is not reset on leaving, so contact adds up: at a rate of 5, three seconds now and
  // two later make it dirty.
  timer += c.StepTime;
  DoDirty = timer >= static_cast<float>(randomRate);
}

// The look changes here, when a contact ends, and not at the moment DoDirty is set.
void TriggerRemove::OnTriggerExit(const rw::Contact&) {
  ShowChild(Object(), 0, false);
  if (DoDirty)
    ShowChild(Object(), 1, true);
  else
    ShowChild(Object(), 0, true);
}

void TriggerRemove::OnParticleCollision(const rw::ParticleHit& hit) {
  rw::SceneObject* other = scenery::OtherOf(*this, hit);
  if (!other) return;
  rw::Log::Debug("Collision detected with: {}", other->Name());
  if (!other->CompareTag("RotMachine")) return;
  rw::Log::Info("Collided with RotMachine");
  // Later hits must not overwrite currentPos with a spot the piece was already shoved to, nor
  // start another timer.
  if (moved) return;
  rw::Log::Info("Moved is false, performing actions");
  currentPos = GetTransform().Position();
  Invoke("PosReset", 2.0f, [this] { PosReset(); });
  moved = true;
}

void TriggerRemove::PosReset() {
  // Without a recorded hit, currentPos would send the piece to a stale spot or the origin.
  if (!moved) return;
  rw::Log::Info("Resetting position to: ({:.2f}, {:.2f}, {:.2f})", currentPos.x, currentPos.y, currentPos.z);
  GetTransform().SetPosition(currentPos);
  moved = false;
}
