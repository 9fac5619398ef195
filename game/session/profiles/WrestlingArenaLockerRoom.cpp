/*
 * Builds a rule from one stain tool's collider list and a table of treatment names, then applies
 * it.
 */
#include "game/session/profiles/WrestlingArenaLockerRoom.h"

void WrestlingArenaLockerRoom::ToolSettings() {
  LayerRule rule;
  rule.RestoresAllZones = true;
  rule.StainTools = {{TType::ProteinSpotter, &sweatStainsColliders}};
  rule.Treatments = {{TType::ProteinSpotter, "StainsTreatment"}, {TType::Shampoo, "StainsLayers"}};
  ApplyRule(rule);
}
