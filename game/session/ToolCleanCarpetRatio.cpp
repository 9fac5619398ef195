/*
 * Times a tool's contact with the rug's measured zones and reports long-touched ones to
 * CarpetHandler. OnTriggerEnter adds a zone, its zeroed time and its threshold at the same index
 * of three parallel lists; OnTriggerStay relies on that shared index, so the lists must grow and
 * empty together.
 */
#include "game/session/ToolCleanCarpetRatio.h"

#include <algorithm>

#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"

namespace {
bool IsMeasuredZone(const rw::SceneObject* zone) {
  if (!zone || !zone->CompareTag("CleaningArea") || !GameManager::instance) return false;
  const auto& zones = GameManager::instance->CarpetColliders;
  return std::any_of(zones.begin(), zones.end(), [zone](const auto& h) { return h.Get() == zone; });
}

bool IsNamedLikeAStainMarker(const rw::SceneObject& zone) {
  if (!CarpetHandler::instance) return false;
  for (const auto& marker : CarpetHandler::instance->StainsColliders)
    if (marker && marker->Name() == zone.Name()) return true;
  return false;
}
}  // namespace

int ToolCleanCarpetRatio::IndexOf(const rw::SceneObject* zone) const {
  for (size_t k = 0; k < _otherCol.size(); ++k)
    if (_otherCol[k].Get() == zone) return static_cast<int>(k);
  return -1;
}

void ToolCleanCarpetRatio::OnTriggerEnter(const rw::Contact& contact) {
  rw::SceneObject* zone = contact.Other.Get();
  // A known zone is skipped, so touching it again keeps the time already gathered.
  if (!IsMeasuredZone(zone) || IndexOf(zone) >= 0) return;
  _otherCol.emplace_back(zone);
  a.push_back(0.0f);
  ThresholdOfLayers.push_back(IsNamedLikeAStainMarker(*zone) ? StainsThreshold : Threshold);
}

void ToolCleanCarpetRatio::OnTriggerStay(const rw::Contact& contact) {
  rw::SceneObject* zone = contact.Other.Get();
  if (!IsMeasuredZone(zone)) return;
  const int k = IndexOf(zone);
  if (k < 0) return;
  i = k;
  a[static_cast<size_t>(i)] += contact.StepTime;
  // Strictly above the threshold, and repeated on further contact steps: CleaningAreaCheck can get
  // the same zone many times.
  if (a[static_cast<size_t>(i)] > ThresholdOfLayers[static_cast<size_t>(i)] && CarpetHandler::instance)
    CarpetHandler::instance->CleaningAreaCheck(*zone);
}

void ToolCleanCarpetRatio::Clear() {
  _otherCol.clear();
  a.clear();
  ThresholdOfLayers.clear();
}
