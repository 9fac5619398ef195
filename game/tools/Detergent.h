#pragma once
// The soap bar (white soap, lanolin wool soap): rubbed straight under the finger, the
// whole tool object and its model together.

#include "game/tools/SoapTool.h"

class Detergent : public SoapTool {
  RW_COMPONENT(Detergent)

 protected:
  void PlaceAt(const glm::vec3& point) override;
};
