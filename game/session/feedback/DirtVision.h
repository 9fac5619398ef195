#pragma once
// Dirt vision: for `Duration` seconds after the player asks (the "DirtVision" key or the
// rug view's button), every measured zone of the rug that the tool in hand still has to
// cover (its coverage below the tool's threshold: the zone is still shown) is marked with
// an outline and a tint that pulses, in the palette's dirt colour. A zone covered while it
// is marked loses its mark at once. Off, it does no work but looking at one key.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class DirtVision : public rw::Component {
  RW_COMPONENT(DirtVision)

  float Duration = 4;
  float PulsesPerSecond = 1.5f;
  // Marks hover this far over their zone, above the rug's layers.
  float Lift = 0.03f;

  DirtVision() = default;
  DirtVision(const DirtVision& o);

  // The "DirtVision" key action (V); at start-up, so the key list shows it before a session.
  static void DefineKey();
  // Turns it on for Duration (or off again when it is on).
  void Toggle();
  void Show();
  void Hide();
  bool Showing() const { return Left_ > 0; }
  // The zones marked now.
  std::vector<rw::SceneObject*> MarkedZones() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Mark {
    rw::Handle<rw::SceneObject> Zone;
    rw::Handle<rw::SceneObject> Look;
  };
  void Refresh();
  rw::SceneObject* MakeMark(const rw::SceneObject& zone);
  std::vector<Mark> Marks_;
  rw::Handle<rw::SceneObject> Root_;
  rw::MaterialPtr Tint_, Outline_;
  rw::MeshPtr TintMesh_, FrameMesh_;
  glm::vec2 MeshSize_{0};
  float Left_ = 0, Time_ = 0;
};
