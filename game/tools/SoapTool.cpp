/*
 * Holds the soap under the finger: a press switches effect, sound and collider on, each held frame
 * hands the touched point to the subclass's PlaceAt, and ResetTool undoes the press.
 */
#include "game/tools/SoapTool.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Ray.h"
#include "game/session/CarpetHandler.h"

void SoapTool::RemapReferences(const rw::CloneMap& map) {
  ATool::RemapReferences(map);
  map.Remap(Particles);
}

void SoapTool::Start() {
  // Without a rug surface there is no cleaning stage to follow; the template's mask stays.
  if (CarpetHandler::instance) SetDecalMask(CarpetHandler::instance->GetEffectLayers());
}

void SoapTool::Update() {
  if (rw::Input::GetMouseButtonDown(0)) {
    if (Particles) Particles->SetActive(true);
    if (SoundSource) SoundSource->Play();
    SetModelCollider(true);
  }
  if (rw::Input::GetMouseButton(0)) {
    rw::RaycastHit hit;
    // A ray that hits nothing leaves the soap where it was, still lathering.
    if (PointerRay(hit)) PlaceAt(hit.Point + ModelHeight);
  }
  if (rw::Input::GetMouseButtonUp(0)) ResetTool();
}

void SoapTool::ResetTool() {
  SetModelCollider(false);
  if (Particles) Particles->SetActive(false);
  if (SoundSource) SoundSource->Stop();
}
