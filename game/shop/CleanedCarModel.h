#pragma once
// One display stand: the cleaned rug hanging on it, its name and best score, and the
// camera position that frames it. Filled 0.7 s after the shop starts (after the catalogue
// has given it its rug); "Clean again" starts a new session with the rug.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class MeshRenderer;
class Text;
}  // namespace rw
class CarpetToolLayerHandlers;

class CleanedCarModel : public rw::Component {
  RW_COMPONENT(CleanedCarModel)
  static constexpr float DetailsDelay = 0.7f;

  rw::Handle<CarpetToolLayerHandlers> Rug;
  rw::Handle<rw::SceneObject> RugCam;
  rw::Handle<rw::Text> RugName, RugScore;
  rw::Handle<rw::MeshRenderer> RugRenderer;
  int32_t RugIndex = 1;

  void Start() override;
  void SetDetails();
  void CleanCarpetAgain();
};
