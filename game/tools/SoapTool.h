#pragma once
// What the two soaps share: the soap is put straight under the finger (no smoothing, no
// resting glide) and works from press to release. The soaps ask nothing of the interface
// guard: a press over a button still soaps the rug under it. In their first frame they
// take the rug surface's current effect layers as their whole decal mask, so whatever the
// rug profile added when the soap was taken is replaced. They keep the template's volume
// (the tools volume setting reaches them only when the settings slider moves).

#include "game/tools/ATool.h"

class SoapTool : public ATool {
 public:
  // The working effect (the soap's lather); active only while pressed.
  rw::Handle<rw::SceneObject> Particles;

  void Start() override;
  void Update() override;
  void OnDisable() override { ResetTool(); }
  void RemapReferences(const rw::CloneMap& map) override;

  // Collider off, working effect off, sound stopped.
  void ResetTool();

 protected:
  SoapTool() = default;
  SoapTool(const SoapTool&) = default;

  // Where a held finger puts the soap: `point` is the touched point plus ModelHeight.
  virtual void PlaceAt(const glm::vec3& point) = 0;
};
