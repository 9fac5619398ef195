/*
 * Moves a customer with a small state machine run from Update: while waiting is set it holds its
 * spot, otherwise it heads for NextPos, which comes from the queue's line or from the exit marker.
 * Reaching the target or the counter's trigger sets waiting, and the queue clears it to get the
 * line walking again. The counter also makes this customer the current one and fills the intake
 * panel from its rug.
 */
#include "game/shop/Consumer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/shop/CustomerRugInfoPanel.h"
#include "game/shop/CustomerSpawnner.h"
#include "game/shop/ShopPictures.h"

namespace {
const CarpetHandler* SurfaceOf(const rw::Handle<CarpetToolLayerHandlers>& rug) {
  return rug ? rug->Object().GetComponent<CarpetHandler>() : nullptr;
}
}  // namespace

void Consumer::Awake() {
  if (!animator) animator.Reset(Object().GetComponentInChildren<rw::Animator>(true));
  if (!agent) agent.Reset(Object().GetComponent<rw::NavMeshAgent>());
}

void Consumer::Start() {
  if (manager && manager->targetPos1) NextPos = manager->targetPos1->GetTransform().Position();
  // The rug's picture is known once the queue has handed the rug over (after creation).
  if (const CarpetHandler* surface = SurfaceOf(CustomerCarpet); surface && rugRenderer)
    if (rw::TexturePtr picture = ShopPictures::Dirty(*surface)) {
      rw::Material& m = rugRenderer->OwnMaterial();
      m.MainTexture = picture;
      m.Color = glm::vec4(1);
    }
}

// Leaves a state that is already playing alone, since Update asks for the same one frame after
// frame.
void Consumer::PlayState(const char* state) {
  if (animator && !animator->IsInState(state) && animator->HasState(state)) animator->Play(state);
}

void Consumer::Update() {
  if (!agent) return;
  if (waiting) {
    if (!Standing_) StandHere();
    agent->SetDestination(StandAt_);
    PlayState("Waiting");
    return;
  }
  Standing_ = false;
  if (RejectedCus) {
    if (manager && manager->RejecttargetPos1) NextPos = manager->RejecttargetPos1->GetTransform().Position();
  } else if (manager) {
    const int32_t k = manager->LineIndex(*this);
    // An index of -1, for a customer not in the line, keeps the last target.
    if (k >= 0) NextPos = manager->WaitPosition(static_cast<size_t>(k));
  }
  if (glm::length(GetTransform().Position() - NextPos) < ArrivalDistance) {
    StopAgent();
  } else {
    agent->SetDestination(NextPos);
    PlayState("Walk1");
  }
}

void Consumer::StopAgent() {
  if (agent) agent->Stop();
  waiting = true;
  StandHere();
}

void Consumer::StandHere() {
  StandAt_ = GetTransform().Position();
  Standing_ = true;
}

void Consumer::OnTriggerEnter(const rw::Contact& other) {
  if (other.OtherTag == "Counter") {
    if (RejectedCus || !manager) return;
    // Must be set before CustomerDetails, because the panel finds its rug through the queue's
    // current customer.
    manager->_currentCustomer.Reset(this);
    waiting = true;
    StandHere();
    CustomerDetails();
  } else if (other.OtherTag == "Rejected") {
    rw::Destroy(&Object());
  }
}

void Consumer::CustomerDetails() {
  if (!CustomerSpawnner::Instance) return;
  CustomerRugInfoPanel* panel = CustomerRugInfoPanel::ShowUI();
  const CarpetHandler* surface = SurfaceOf(CustomerCarpet);
  if (!panel || !surface) return;
  if (panel->CarpetImage) panel->CarpetImage->texture = ShopPictures::Dirty(*surface);
  if (panel->CarpetName) panel->CarpetName->text = surface->CarpetName;
  if (panel->CarpetDefects) panel->CarpetDefects->text = surface->CarpetDefectDescription;
}

// The queue sets RejectedCus first, so clearing waiting here sends the customer towards the exit
// at its next update. The object goes at the exit trigger or after RejectedLifetime, whichever
// comes first.
void Consumer::Rejected() {
  waiting = false;
  if (CustomerRugInfoPanel* panel = CustomerRugInfoPanel::instance.Get()) panel->Destroy();
  rw::Destroy(&Object(), RejectedLifetime);
}

rw::Routine Consumer::ReduceCollider() {
  auto* box = Object().GetComponent<rw::BoxCollider>();
  if (!box) co_return;
  // The routine runs over several frames, so it holds a handle it can test in case the collider
  // goes meanwhile.
  rw::Handle<rw::BoxCollider> collider(box);
  const glm::vec3 start = box->Size;
  const glm::vec3 target(0);
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += rw::Time::DeltaTime();
    // With duration 0.5, an elapsed 0.25 s gives t = 0.5 and half the starting size; the clamp
    // stops an overlong frame from making the size negative.
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    if (collider) collider->Size = start + (target - start) * t;
    co_await rw::WaitNextFrame();
  }
  if (collider) collider->Size = target;
}

void Consumer::RemapReferences(const rw::CloneMap& map) {
  map.Remap(animator);
  map.Remap(agent);
  map.Remap(rugRenderer);
}
