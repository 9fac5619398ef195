#include "game/scenery/target.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Ray.h"
#include "game/tools/ATool.h"

void target::Update() {
  if (rw::Input::GetMouseButtonDown(0)) {
    if (spraySource) spraySource->Play();
    if (spray) spray->SetActive(true);
  }
  if (rw::Input::GetMouseButton(0)) {
    rw::Log::Debug("c");
    rw::RaycastHit hit;
    // The pointer ray every tool casts: tool models and scenery on "IgnoreRaycast" (this
    // aimer among them) are not in the way.
    if (ATool::PointerRay(hit)) {
      rw::Log::Debug("b");
      if (hit.HitCollider && spray) {
        spray->GetTransform().LookAt(hit.Point);
        rw::Log::Debug("a");
        GetTransform().SetPosition({hit.Point.x, ModelHeight / 10.0f, hit.Point.z});
      }
    }
  }
  if (rw::Input::GetMouseButtonUp(0)) {
    if (spraySource) spraySource->Stop();
    if (spray) spray->SetActive(false);
  }
}
