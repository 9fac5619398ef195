/*
 * Glides the brush after the finger and raises dust while it rubs the rug. Hold sets the target,
 * tests the model's own movement since the last rug frame for a puff, then takes one smoothing
 * step. Start gives that test its first position.
 */
#include "game/tools/StrawBrushTool.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Ray.h"
#include "game/session/CarpetHandler.h"

void StrawBrushTool::Start() {
  previousPosition = ModelPosition();
  SetSoundValue();
}

void StrawBrushTool::Press() {
  isHovering = false;
  if (SoundSource) SoundSource->Play();
  SetModelCollider(true);
}

void StrawBrushTool::Hold() {
  rw::RaycastHit hit;
  if (PointerRay(hit)) {
    targetPosition = hit.Point + ModelHeight;
    Timer += rw::Time::DeltaTime();
    const std::string tag = hit.Object ? hit.Object->Tag() : std::string();
    if (tag == "Dirt") {
      SetDecalLayer("Default", false);
      SetDecalLayer("Client", false);
      const glm::vec3 p = ModelPosition();
      const glm::vec3 moved = p - previousPosition;
      // The squared length is compared, so 1e-10 means a move of 0.00001; a resting brush raises
      // no dust however long it is held.
      if (glm::dot(moved, moved) >= 1e-10f && Timer >= Delay) {
        Puff();
        Timer = 0;
      }
      previousPosition = p;
    } else if (tag == "Floor") {
      ApplySurfaceRule(tag);
    }
  }
  // Outside the hit test, so the brush goes on toward the last target when the ray misses.
  SmoothToward(targetPosition);
}

void StrawBrushTool::Puff() {
  if (DustPartical.empty()) return;  // a template without a puff simply works silently
  const glm::vec3 p = ModelPosition();
  rw::SceneObject* puff = rw::Instantiate(DustPartical);
  if (!puff) return;  // the template list already said why
  puff->GetTransform().SetPosition({p.x, p.y - 0.3f, p.z});
  rw::Destroy(puff, 1.0f);
}

void StrawBrushTool::ResetTool() {
  SetModelCollider(false);
  if (SoundSource) SoundSource->Stop();
}
