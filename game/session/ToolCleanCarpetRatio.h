#pragma once
// The coverage probe inside every tool model: times how long the tool touches each of
// the rug's measured zones and reports a zone to the rug surface once its contact time
// is past the threshold (the stain threshold for zones named like a stain marker).
// Contact time adds up over separate touches until the next tool resets the lists.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class ToolCleanCarpetRatio : public rw::Component {
  RW_COMPONENT(ToolCleanCarpetRatio)

  float Threshold = 0.0f;
  float StainsThreshold = 0.0f;
  std::vector<rw::Handle<rw::SceneObject>> _otherCol;
  std::vector<float> a;
  std::vector<float> ThresholdOfLayers;
  int32_t i = 0;

  void OnTriggerEnter(const rw::Contact& contact) override;
  void OnTriggerStay(const rw::Contact& contact) override;

  // Clears the three lists, as a new tool does.
  void Clear();

 private:
  int IndexOf(const rw::SceneObject* zone) const;
};
