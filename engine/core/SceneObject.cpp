/*
 * Builds the object tree on top of Transform links and keeps the inherited active state up to
 * date. SetActive and OnParentChanged both recompute the effective flag from the own flag and the
 * parent's, then hand a change to the current World to propagate. The searches by name pass over
 * destroyed children.
 */
#include "engine/core/SceneObject.h"

#include <deque>
#include <sstream>

#include "engine/core/World.h"

namespace rw {

SceneObject::SceneObject(std::string name) : Name_(std::move(name)), Transform_(this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const {
  return Transform_.Parent() ? &Transform_.Parent()->Object() : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  Transform_.SetParent(parent ? &parent->Transform_ : nullptr, keepWorld);
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->Parent()) o = o->Parent();
  return o;
}

void SceneObject::SetLayerRecursively(int layer) {
  Layer_ = layer;
  for (Transform* c : Transform_.Children()) c->Object().SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  if (ActiveSelf_ == active) return;
  ActiveSelf_ = active;
  SceneObject* p = Parent();
  // Enabling an object under an inactive parent gives false here, equal to the cached flag, so
  // nothing is propagated.
  bool now = active && (!p || p->ActiveInHierarchy_);
  if (now != ActiveInHierarchy_) World::Current().PropagateActive(this, now);
}

void SceneObject::OnParentChanged() {
  SceneObject* p = Parent();
  if (!p) {
    // A root takes the scene it lives in now; children inherit their root's.
  } else {
    SceneIndex_ = p->SceneIndex_;
  }
  bool now = ActiveSelf_ && (!p || p->ActiveInHierarchy_);
  if (now != ActiveInHierarchy_) World::Current().PropagateActive(this, now);
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
  const SceneObject* cur = this;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    // Skips empty parts, so "/Panel//Button" works like "Panel/Button" and an empty path returns
    // this object.
    if (part.empty()) continue;
    const SceneObject* next = nullptr;
    for (Transform* c : cur->Transform_.Children())
      if (c->Object().IsAlive() && c->Object().Name_ == part) {
        // The first live match wins; a later sibling of the same name is not tried, even if the
        // rest of the path fails.
        next = &c->Object();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::FindDescendant(const std::string& name) const {
  std::deque<const SceneObject*> open{this};
  while (!open.empty()) {
    const SceneObject* o = open.front();
    open.pop_front();
    for (Transform* c : o->Transform_.Children()) {
      SceneObject& child = c->Object();
      if (!child.IsAlive()) continue;
      if (child.Name_ == name) return &child;
      open.push_back(&child);
    }
  }
  return nullptr;
}

std::string SceneObject::Path() const {
  const SceneObject* p = Parent();
  return p ? p->Path() + "/" + Name_ : Name_;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->Owner_ = this;
  Components_.push_back(std::move(component));
  ++ComponentLayoutEpoch;
  // Runs last so that the World sees the component with its owner set and already in the list.
  World::Current().OnAttached(c);
}

}  // namespace rw
