/*
 * Ties a named node, its place in the transform tree and its components together. AddComponent
 * stores a component and reports it to the World through Attach; the typed lookups then find it by
 * dynamic_cast, on this object, down the children or up the parents. Destroyed components can
 * still be listed, so the lookups test IsAlive first.
 */
#pragma once
// A scene object: name, tag, one of 32 layers, an active flag, a transform with a
// parent, and components. Objects are owned by the World; hold them by Handle.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace rw {

class World;

class SceneObject : public Trackable {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject() override;
  // Copying is ruled out because the transform is built with a pointer to this object and each
  // component points back to its owner.
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return Name_; }
  void SetName(std::string name) { Name_ = std::move(name); }
  const std::string& Tag() const { return Tag_; }
  void SetTag(std::string tag) { Tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return Tag_ == tag; }
  int Layer() const { return Layer_; }
  void SetLayer(int layer) { Layer_ = layer; }
  // Sets the layer of this object and all its descendants.
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return ActiveSelf_; }
  // Cached combination of the own flag and the parent's effective state, so reading it walks no
  // parents.
  bool ActiveInHierarchy() const { return ActiveInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return Transform_; }
  const Transform& GetTransform() const { return Transform_; }
  SceneObject* Parent() const;
  void SetParent(SceneObject* parent, bool keepWorld = true);
  SceneObject* Root();
  // A child by slash-separated path of names ("Panel/Button").
  SceneObject* FindChild(const std::string& path) const;
  // First descendant with this name, breadth first.
  SceneObject* FindDescendant(const std::string& name) const;
  // Names from the root down, joined by slashes; it includes the root's own name, while FindChild
  // paths start below the object searched.
  std::string Path() const;

  // -1 for objects that survive scene loads.
  int SceneIndex() const { return SceneIndex_; }
  bool IsDestroyed() const { return !IsAlive(); }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // T may be a base class; with several matches the earliest in the list is returned.
  template <typename T>
  T* GetComponent() const {
    for (auto& c : Components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : Components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    // Depth first: a match under the first child is returned before one on the second child
    // itself.
    for (Transform* child : Transform_.Children())
      if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->Parent())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Unlike the lookups above, this may include components already destroyed.
  const std::vector<std::unique_ptr<Component>>& Components() const { return Components_; }

  // Call after the Transform link has changed, since it reads the new parent from there.
  void OnParentChanged();

 private:
  friend class World;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : Transform_.Children())
      child->Object().CollectInChildren<T>(out, includeInactive);
  }

  std::string Name_;
  std::string Tag_ = "Untagged";
  int Layer_ = 0;
  bool ActiveSelf_ = true;
  bool ActiveInHierarchy_ = true;
  bool Constructing_ = false;
  bool Doomed_ = false;  // queued for removal at the end of the frame
  int SceneIndex_ = 0;
  // Declared before the components so that it is destroyed after them.
  Transform Transform_;
  // Held by pointer so that addresses handed out by AddComponent stay valid when the vector grows.
  std::vector<std::unique_ptr<Component>> Components_;
};

}  // namespace rw
