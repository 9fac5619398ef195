#pragma once
// The tool base: what every tool behaviour shares — the model that moves over the rug,
// its height above the touched point, the sound source and clips, the paint decal whose
// layer mask decides what the tool may clean, and the catalogue record the session
// bound to it. Behaviours derive from ATool (or from HoverTool, which adds the hover set
// and the common press / hold / release / rest cycle).
//
// A tool never counts its own use: switching the model's collider on and off is how it
// marks the time it works; the coverage probe in the model does the counting.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"

namespace rw {
class AudioSource;
class Collider;
class PaintDecal;
struct RaycastHit;
}  // namespace rw
struct ToolClen;

class ATool : public rw::Component {
 public:
  rw::Handle<rw::SceneObject> Splash;
  rw::Handle<rw::AudioSource> SoundSource;
  std::vector<rw::AudioClipPtr> Clip;
  // The moving part (a child object): carries a collider, off while idle, and the probe.
  rw::Handle<rw::SceneObject> Model;
  glm::vec3 ModelHeight{0, 0.06f, 0};
  rw::Handle<rw::PaintDecal> _qxPaint;
  float Delay = 0;
  float Timer = 0;
  // Set by the session right after creation; records live in the player's catalogue.
  ToolClen* Properties = nullptr;

  // Logs "<object name><LayerName>" and adds the named scene layer to the decal's mask.
  void Addlayer(const std::string& LayerName);
  // Volume := the "ToolsVolume" setting.
  void SetSoundValue();

  void RemapReferences(const rw::CloneMap& map) override;

  // The scene layers the pointer ray sees: everything but "IgnoreRaycast".
  static rw::LayerMask DefaultRaycastLayers();
  // The first collider hit by a ray from the main camera through the pointer.
  static bool PointerRay(rw::RaycastHit& hit);

  rw::Collider* ModelCollider() const;
  void SetModelCollider(bool on);
  glm::vec3 ModelPosition() const;
  void SetModelPosition(const glm::vec3& p);
  // Sets or clears one named layer in the decal's mask; unknown names change nothing.
  void SetDecalLayer(const char* name, bool on);
  rw::LayerMask DecalMask() const;
  void SetDecalMask(rw::LayerMask mask);

  // Over the rug ("Dirt"): the floor layers leave the mask. Over the floor ("Floor"): the
  // rug's fade stops and the floor layers join the mask. Any other tag: nothing.
  void ApplySurfaceRule(const std::string& tag);

 protected:
  ATool() = default;
  ATool(const ATool&) = default;
};
