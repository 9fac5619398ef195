#include "game/session/screen/WallToolLook.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

void WallToolLook::OnEnable() {
  Refresh();
  if (Placeholder && !IsInvoking("Look")) InvokeRepeating("Look", 1.0f, 1.0f, [this] { Refresh(); });
}

void WallToolLook::Refresh() {
  if (!Model) return;
  auto* renderer = Model->GetComponent<rw::MeshRenderer>();
  if (!renderer) return;
  rw::MeshPtr mesh = Prefab.empty() || !FindModel ? nullptr : FindModel(Prefab);
  Placeholder = !mesh;
  if (!mesh) mesh = PlaceholderMesh;
  if (!mesh || renderer->SharedMesh == mesh) return;
  renderer->SharedMesh = mesh;
  Fit(*mesh);
  if (!Placeholder) CancelInvoke("Look");
}

// Tools are modelled lying on the floor (y up, handle along z); on the wall the top faces
// the room and the handle points up.
void WallToolLook::Fit(const rw::Mesh& mesh) {
  rw::Transform& t = Model->GetTransform();
  const glm::vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
  const glm::vec3 size = glm::max(hi - lo, glm::vec3(0.01f));
  const glm::vec3 centre = (lo + hi) * 0.5f;
  const bool lying = !Placeholder;
  const float width = size.x, height = lying ? size.z : size.y;
  const float scale = std::min({MaxGrow, PegSize.x / width, PegSize.y / height});
  t.LocalRotation = lying ? glm::quat(glm::radians(glm::vec3(-90, 0, 0))) : glm::quat(1, 0, 0, 0);
  t.LocalScale = glm::vec3(scale);
  // Centred on the peg, its back against the board.
  t.LocalPosition =
      lying ? glm::vec3(-centre.x, -centre.z, lo.y) * scale : glm::vec3(-centre.x, -centre.y, -hi.z) * scale;
  if (auto* box = Model->GetComponent<rw::BoxCollider>()) {
    box->Size = lying ? glm::vec3(size.x, size.y, size.z) : size;
    box->Center = centre;
  }
}
