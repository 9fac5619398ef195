#pragma once
// A component is behaviour attached to a scene object. The engine calls its hooks in a
// fixed order (docs/architecture.md): Awake inside the creating call, OnEnable right
// after when active, Start once before the first Update, then per frame FixedUpdate,
// Update, LateUpdate; OnDisable and OnDestroy at the end of the frame of a Destroy.
//
// Every concrete component says RW_COMPONENT(ClassName) in its body: that gives it a
// type name, a deep copy for templates, and tells the frame loop which hooks it has,
// so components without Update cost nothing per frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentPool.h"
#include "engine/core/Contact.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace rw {

class SceneObject;
class Transform;
class World;

// Maps originals to copies while a template or object is copied, so components can
// point their handles at the copy's own children.
class CloneMap {
 public:
  void Add(const Trackable* original, Trackable* copy) { Map_[original] = copy; }
  Trackable* Find(const Trackable* original) const {
    auto it = Map_.find(original);
    return it == Map_.end() ? nullptr : it->second;
  }
  // Redirects a handle that points into the copied hierarchy; leaves others alone.
  template <typename T>
  void Remap(Handle<T>& h) const {
    if (T* p = h.Get())
      if (auto* c = dynamic_cast<T*>(Find(p))) h.Reset(c);
  }
  template <typename T>
  void Remap(std::vector<Handle<T>>& list) const {
    for (auto& h : list) Remap(h);
  }

 private:
  std::unordered_map<const Trackable*, Trackable*> Map_;
};

// Moves on whenever a component is attached or destroyed or an object changes parent,
// anywhere: a lookup of components by type (on an object or up its parents) stays true
// while this is unchanged, so services may keep what they found.
inline uint64_t ComponentLayoutEpoch = 1;

enum HookBits : unsigned {
  HookUpdate = 1u << 0,
  HookLateUpdate = 1u << 1,
  HookFixedUpdate = 1u << 2,
};

class Component : public Trackable {
 public:
  Component() = default;
  Component(const Component& o);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& Object() const { return *Owner_; }
  SceneObject* ObjectPtr() const { return Owner_; }
  Transform& GetTransform() const;

  bool Enabled() const { return Enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return Started_; }

  // Hooks, all optional.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerStay(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnCollisionExit(const Contact&) {}
  virtual void OnParticleCollision(const ParticleHit&) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  // After a copy: point handles at the copy's own objects.
  virtual void RemapReferences(const CloneMap&) {}

  // Waiting routines owned by this component.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Delayed calls: fire after `delay` seconds of scaled time, and every `repeat` seconds
  // after that when repeat > 0. They survive deactivation, not destruction.
  void Invoke(const std::string& name, float delay, std::function<void()> call);
  void InvokeRepeating(const std::string& name, float delay, float repeat, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual unsigned HookMask() const = 0;

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* Owner_ = nullptr;
  bool Enabled_ = true;
  bool Awoken_ = false;
  bool Started_ = false;
  bool Live_ = false;  // enabled, awake and active in hierarchy
  bool StartQueued_ = false;
  int Slot_[3] = {-1, -1, -1};
};

template <typename T>
constexpr unsigned HooksOf() {
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= HookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= HookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= HookFixedUpdate;
  return m;
}

}  // namespace rw

#define RW_COMPONENT(T)                                                                    \
 public:                                                                                   \
  const char* TypeName() const override { return #T; }                                     \
  std::unique_ptr<::rw::Component> Clone() const override { return std::make_unique<T>(*this); } \
  unsigned HookMask() const override { return ::rw::HooksOf<T>(); }                        \
  static void* operator new(std::size_t size) { return ::rw::ComponentPool<T>::Allocate(size); } \
  static void operator delete(void* p, std::size_t size) { ::rw::ComponentPool<T>::Release(p, size); } \
                                                                                           \
 public:
