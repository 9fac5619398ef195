/*
 * Connects a component to the current World. Turning it on or off goes through the World, while
 * routines and delayed calls are handed to its scheduler with this component as owner.
 * World::Current is looked up on every call, so nothing here holds on to a world.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace rw {

// A copy starts life unattached: no owner, not awake, no routines; the fields of the
// concrete class are copied by its own copy constructor.
Component::Component(const Component& o) : Trackable(o), Enabled_(o.Enabled_) {}

// Moving the epoch tells holders of cached component lookups to search again, as their result may
// be this object.
Component::~Component() { ++ComponentLayoutEpoch; }

Transform& Component::GetTransform() const { return Owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (Enabled_ == enabled) return;
  Enabled_ = enabled;
  // Before Awake or without an owner only the flag changes; the World is told nothing.
  if (!Owner_ || !Awoken_ || !IsAlive()) return;
  if (enabled)
    World::Current().EnableComponent(this);
  else
    World::Current().DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const {
  return Enabled_ && Owner_ && Owner_->ActiveInHierarchy() && IsAlive();
}

RoutineId Component::StartRoutine(Routine routine) {
  // An id of 0 means that nothing was started.
  if (!IsAlive() || !Owner_ || !Owner_->ActiveInHierarchy()) return 0;
  World& w = World::Current();
  return w.GetScheduler().Start(this, std::move(routine), w.GetClock(), w.InEndPhase());
}
void Component::StopRoutine(RoutineId id) { World::Current().GetScheduler().Stop(id); }
void Component::StopAllRoutines() { World::Current().GetScheduler().StopAll(this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
  World& w = World::Current();
  // A repeat of 0 makes it a single call. Unlike StartRoutine, this does not require an active
  // owner.
  w.GetScheduler().Invoke(this, name, delay, 0, std::move(call), w.GetClock());
}
void Component::InvokeRepeating(const std::string& name, float delay, float repeat,
                                std::function<void()> call) {
  World& w = World::Current();
  w.GetScheduler().Invoke(this, name, delay, repeat, std::move(call), w.GetClock());
}
void Component::CancelInvoke(const std::string& name) {
  // A name pointer cancels the calls of that name; the overload without arguments passes null
  // instead.
  World::Current().GetScheduler().CancelInvoke(this, &name);
}
void Component::CancelInvoke() { World::Current().GetScheduler().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const {
  return World::Current().GetScheduler().IsInvoking(this, name);
}

namespace detail {
double ScaledNow() { return World::Current().GetClock().Time; }
double UnscaledNow() { return World::Current().GetClock().UnscaledTime; }
bool IsRoutineRunning(RoutineId id) { return World::Current().GetScheduler().IsRunning(id); }
}  // namespace detail

}  // namespace rw
