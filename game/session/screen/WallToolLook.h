#pragma once
// On a tool's peg of the session screen's tool wall: hangs the kind's own model on the
// Model child, or a neutral shape while its kind has no model yet. It keeps looking once a
// second while it shows the neutral shape, so a model registered later shows up without
// anyone telling the wall. The model is scaled to fit the peg (growing at most MaxGrow),
// turned from lying on the floor to hanging handle up, and its box collider follows.
// The wall's builder fills FindModel (a model by the tool's template name, null if none)
// and PlaceholderMesh.

#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

class WallToolLook : public rw::Component {
  RW_COMPONENT(WallToolLook)
 public:
  // The largest a model may be on its peg (metres, width by height); small models grow a
  // little so they read from the wall view.
  static constexpr glm::vec2 PegSize{0.44f, 0.52f};
  static constexpr float MaxGrow = 1.6f;

  std::string Prefab;
  rw::Handle<rw::SceneObject> Model;
  bool Placeholder = true;
  std::function<rw::MeshPtr(const std::string& prefab)> FindModel;
  rw::MeshPtr PlaceholderMesh;

  void OnEnable() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(Model); }

  // Looks for the model now and hangs whichever shape it has.
  void Refresh();

 private:
  void Fit(const rw::Mesh& mesh);
};
