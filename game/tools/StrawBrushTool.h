#pragma once
// The straw brush (also the carpet beater): works from press to release wherever the
// finger is and plays its source's own clip, but it throws up a puff of dust only while
// it moves over the rug, at most one per `Delay` seconds of frames in which the pointer
// ray hit something. Over the floor it stops the rug's fade and paints the floor layers.

#include <glm/vec3.hpp>
#include <string>

#include "game/tools/HoverTool.h"

class StrawBrushTool : public HoverTool {
  RW_COMPONENT(StrawBrushTool)

  glm::vec3 previousPosition{0};
  // Template name of the dust puff, copied at every puff and gone a second later.
  std::string DustPartical;

  void Start() override;
  void ResetTool() override;

 protected:
  void Press() override;
  void Hold() override;

 private:
  void Puff();
};
