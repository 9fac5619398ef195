#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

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
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (Parent_) SetSiblingIndex(static_cast<int>(Parent_->Children_.size()));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->Parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == Parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  glm::vec3 pos = Position();
  glm::quat rot = Rotation();
  glm::vec3 scale = LossyScale();
  if (Parent_) {
    auto& s = Parent_->Children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
  Parent_ = parent;
  if (parent) parent->Children_.push_back(this);
  if (keepWorld) {
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1);
    LocalScale = scale / glm::max(ps, glm::vec3(1e-6f));
  }
  Owner_->OnParentChanged();
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), LocalPosition);
  m *= glm::toMat4(LocalRotation);
  return glm::scale(m, LocalScale);
}

glm::mat4 Transform::WorldMatrix() const {
  return Parent_ ? Parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
  return Parent_ ? glm::vec3(Parent_->WorldMatrix() * glm::vec4(LocalPosition, 1)) : LocalPosition;
}

void Transform::SetPosition(const glm::vec3& p) {
  LocalPosition = Parent_ ? glm::vec3(glm::inverse(Parent_->WorldMatrix()) * glm::vec4(p, 1)) : p;
}

glm::quat Transform::Rotation() const {
  return Parent_ ? Parent_->Rotation() * LocalRotation : LocalRotation;
}

void Transform::SetRotation(const glm::quat& q) {
  LocalRotation = Parent_ ? glm::inverse(Parent_->Rotation()) * q : q;
}

glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }
glm::vec3 Transform::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(LocalRotation)); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { LocalRotation = glm::quat(glm::radians(d)); }

glm::vec3 Transform::LossyScale() const {
  return Parent_ ? Parent_->LossyScale() * LocalScale : LocalScale;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - Position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  LocalRotation = LocalRotation * glm::quat(glm::radians(eulerDegrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

}  // namespace rw
