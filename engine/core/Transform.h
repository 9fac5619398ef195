#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World values are cached per transform. The local fields are plain members that game
// code writes directly, so a cache is checked rather than invalidated: it stays good while
// the local values it was made from and its parent's cache (by version) are unchanged.
// A read walks the parent chain comparing, not multiplying, and the cached values are the
// very products the uncached walk computed, so results are bit for bit the same.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace rw {

class SceneObject;

class Transform {
 public:
  glm::vec3 LocalPosition{0};
  glm::quat LocalRotation{1, 0, 0, 0};
  glm::vec3 LocalScale{1};

  explicit Transform(SceneObject* owner) : Owner_(owner) {}

  SceneObject& Object() const { return *Owner_; }
  Transform* Parent() const { return Parent_; }
  const std::vector<Transform*>& Children() const { return Children_; }
  int ChildCount() const { return static_cast<int>(Children_.size()); }
  Transform* Child(int i) const { return Children_.at(static_cast<size_t>(i)); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;

  // Keeps the world pose when keepWorld is true, as the editor would.
  void SetParent(Transform* parent, bool keepWorld = true);

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 EulerAngles() const;  // degrees, world
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 LossyScale() const;

  // +Z forward, +Y up, +X right.
  glm::vec3 Forward() const;
  glm::vec3 Up() const;
  glm::vec3 Right() const;
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
  void Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }
  void Rotate(const glm::vec3& eulerDegrees);

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;

  // Changes whenever this transform's world pose (or anything above it) changed since the
  // last read; equal numbers mean the same world matrix, rotation and scale. Never 0.
  uint64_t WorldVersion() const {
    Refresh();
    return Cache_.Version;
  }

 private:
  struct WorldCache {
    glm::mat4 Matrix{1};
    glm::quat Rotation{1, 0, 0, 0};
    glm::vec3 Scale{1};
    glm::vec3 FromPosition{0};
    glm::quat FromRotation{1, 0, 0, 0};
    glm::vec3 FromScale{1};
    const Transform* FromParent = nullptr;
    uint64_t FromParentVersion = 0;
    uint64_t Version = 0;  // 0: never computed
  };
  void Refresh() const;

  friend class SceneObject;
  friend class World;
  SceneObject* Owner_;
  Transform* Parent_ = nullptr;
  std::vector<Transform*> Children_;
  mutable WorldCache Cache_;
};

}  // namespace rw
