/*
 * Gives tools access to their shared parts: the model's position and collider, the decal's layer
 * mask and the pointer ray. Setters do nothing when their part is unset, and getters fall back to
 * null, the origin or an empty mask, so behaviours can call them without checking first.
 */
#include "game/tools/ATool.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintDecal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/prefs/PrefStore.h"
#include "game/session/CarpetHandler.h"

void ATool::Addlayer(const std::string& LayerName) {
  rw::Log::Debug("{}{}", Object().Name(), LayerName);
  SetDecalLayer(LayerName.c_str(), true);
}

void ATool::SetSoundValue() {
  if (SoundSource) SoundSource->Volume = rw::Prefs::GetFloat("ToolsVolume", 1.0f);
}

// Points a cloned tool's handles at the clone's own parts. A handle field added to this class
// needs a line here, or the clone keeps the template's.
void ATool::RemapReferences(const rw::CloneMap& map) {
  map.Remap(Splash);
  map.Remap(SoundSource);
  map.Remap(Model);
  map.Remap(_qxPaint);
}

rw::LayerMask ATool::DefaultRaycastLayers() {
  return rw::AllLayers & ~rw::Layers::Bit(rw::Layers::FromName("IgnoreRaycast"));
}

bool ATool::PointerRay(rw::RaycastHit& hit) {
  rw::PhysicsServer* physics = rw::PhysicsServer::Current();
  if (!physics) return false;
  return physics->RaycastFromScreen(rw::Input::MousePosition(), hit, rw::RayInfinity, DefaultRaycastLayers());
}

// The collider has to sit on the Model object itself; its children are not searched.
rw::Collider* ATool::ModelCollider() const { return Model ? Model->GetComponent<rw::Collider>() : nullptr; }

void ATool::SetModelCollider(bool on) {
  if (rw::Collider* c = ModelCollider()) c->SetEnabled(on);
}

glm::vec3 ATool::ModelPosition() const { return Model ? Model->GetTransform().Position() : glm::vec3(0); }

void ATool::SetModelPosition(const glm::vec3& p) {
  if (Model) Model->GetTransform().SetPosition(p);
}

void ATool::SetDecalLayer(const char* name, bool on) {
  const int layer = rw::Layers::FromName(name);
  // A negative layer number has no bit in the mask, so it is stopped before Layers::Bit sees it.
  if (layer < 0 || !_qxPaint) return;
  // Only the one bit changes: from mask 0101, switching layer 1 on gives 0111, and switching layer
  // 0 off gives 0100.
  if (on)
    _qxPaint->layers |= rw::Layers::Bit(layer);
  else
    _qxPaint->layers &= ~rw::Layers::Bit(layer);
}

rw::LayerMask ATool::DecalMask() const { return _qxPaint ? _qxPaint->layers : 0; }

void ATool::SetDecalMask(rw::LayerMask mask) {
  if (_qxPaint) _qxPaint->layers = mask;
}

void ATool::ApplySurfaceRule(const std::string& tag) {
  if (tag == "Dirt") {
    SetDecalLayer("Default", false);
    SetDecalLayer("Client", false);
  } else if (tag == "Floor") {
    // Without a current rug there is no fade to stop, but the floor layers still join the mask.
    if (CarpetHandler::instance) CarpetHandler::instance->DirtFadeEffect(false, 0.5f);
    SetDecalLayer("Default", true);
    SetDecalLayer("Client", true);
  }
}
