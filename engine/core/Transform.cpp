/*
 * Turns local position, rotation and scale into world values through the chain of parents, and
 * keeps the links between parent and children in step. World reads go through Refresh, which walks
 * up to the root and recomputes a cached pose only where a local field, the parent or the parent's
 * version differs. The world setters work backwards, using the parent's pose to find the local
 * value to store. A write pushes nothing down to the children; they notice the change at their
 * next read.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace rw {

int Transform::SiblingIndex() const {
  if (!Parent_) return 0;
  auto& s = Parent_->Children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!Parent_) return;
  auto& s = Parent_->Children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the erase, so the range is that of the remaining siblings: with 3 children,
  // index 5 becomes 2 and this one goes last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (Parent_) SetSiblingIndex(static_cast<int>(Parent_->Children_.size()));
}

// A transform counts as its own child here, and SetParent relies on that to refuse an object as
// its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->Parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == Parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read while the old parent is still linked; after the relink the same
  // calls would answer for the new one.
  glm::vec3 pos = Position();
  glm::quat rot = Rotation();
  glm::vec3 scale = LossyScale();
  if (Parent_) {
    auto& s = Parent_->Children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
  Parent_ = parent;
  if (parent) parent->Children_.push_back(this);
  ++ComponentLayoutEpoch;
  if (keepWorld) {
    // Parent_ is already the new parent, so these setters store the local values that give the old
    // pose beneath it.
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1);
    LocalScale = scale / glm::max(ps, glm::vec3(1e-6f));
  }
  Owner_->OnParentChanged();
}

glm::mat4 Transform::LocalMatrix() const {
  // Scale applies first, then rotation, then translation: with position (1,0,0), no rotation and
  // scale 2, the point (1,0,0) lands on (3,0,0).
  glm::mat4 m = glm::translate(glm::mat4(1), LocalPosition);
  m *= glm::toMat4(LocalRotation);
  return glm::scale(m, LocalScale);
}

namespace {
// Versions are drawn from one counter, so a number names one computed pose of one
// transform: a child compares its parent's number and knows whether anything above moved.
uint64_t NextWorldVersion = 0;

// Bitwise: a NaN in a local field would otherwise count as a change at every read.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::Refresh() const {
  uint64_t parentVersion = 0;
  if (Parent_) {
    // The parent goes first, up to the root: its version can be trusted for the comparison only
    // once changes above it have reached it.
    Parent_->Refresh();
    parentVersion = Parent_->Cache_.Version;
  }
  WorldCache& c = Cache_;
  if (c.Version != 0 && c.FromParent == Parent_ && c.FromParentVersion == parentVersion &&
      SameBits(c.FromPosition, LocalPosition) && SameBits(c.FromRotation, LocalRotation) &&
      SameBits(c.FromScale, LocalScale))
    return;
  if (Parent_) {
    const WorldCache& p = Parent_->Cache_;
    c.Matrix = p.Matrix * LocalMatrix();
    c.Rotation = p.Rotation * LocalRotation;
    c.Scale = p.Scale * LocalScale;
  } else {
    c.Matrix = LocalMatrix();
    c.Rotation = LocalRotation;
    c.Scale = LocalScale;
  }
  c.FromPosition = LocalPosition;
  c.FromRotation = LocalRotation;
  c.FromScale = LocalScale;
  c.FromParent = Parent_;
  c.FromParentVersion = parentVersion;
  // The new number is what makes children recompute: if a root goes from 7 to 8, a child that
  // stored 7 sees the mismatch, rebuilds and takes 9.
  c.Version = ++NextWorldVersion;
}

glm::mat4 Transform::WorldMatrix() const {
  Refresh();
  return Cache_.Matrix;
}

glm::vec3 Transform::Position() const {
  if (!Parent_) return LocalPosition;
  // Needs only the parent's cache, so asking a moving leaf for its position does not rebuild its
  // own matrix.
  Parent_->Refresh();
  return glm::vec3(Parent_->Cache_.Matrix * glm::vec4(LocalPosition, 1));
}

void Transform::SetPosition(const glm::vec3& p) {
  LocalPosition = Parent_ ? glm::vec3(glm::inverse(Parent_->WorldMatrix()) * glm::vec4(p, 1)) : p;
}

glm::quat Transform::Rotation() const {
  if (!Parent_) return LocalRotation;
  Parent_->Refresh();
  return Parent_->Cache_.Rotation * LocalRotation;
}

void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent times local, so the inverse of the parent goes on the left.
  LocalRotation = Parent_ ? glm::inverse(Parent_->Rotation()) * q : q;
}

glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }
glm::vec3 Transform::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(LocalRotation)); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { LocalRotation = glm::quat(glm::radians(d)); }

glm::vec3 Transform::LossyScale() const {
  if (!Parent_) return LocalScale;
  Parent_->Refresh();
  // Multiplied axis by axis without regard to rotation, so under a rotated, unevenly scaled chain
  // this is only an approximation of the true scale.
  return Parent_->Cache_.Scale * LocalScale;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - Position();
  // A target at the transform's own position gives no direction, and normalizing it would divide
  // by zero; the rotation is left alone.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  // Multiplying on the right turns about the transform's own axes, not the parent's.
  LocalRotation = LocalRotation * glm::quat(glm::radians(eulerDegrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(p, 1));
}
// Rotation only: neither position nor scale applies, so the length of d is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

}  // namespace rw
