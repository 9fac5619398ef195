/*
 * Builds a new rule on each call, with pointers into this component's own collider list, and
 * applies it.
 */
#include "game/session/profiles/ForestClearing.h"

void ForestClearing::ToolSettings() {
  LayerRule rule;
  rule.RestoresAllZones = true;
  rule.StainTools = {{TType::ProteinSpotter, &MudStainsColliders}, {TType::MudStainRemoval, &MudStainsColliders}};
  rule.Treatments = {{TType::ProteinSpotter, "StainsTreatment"}, {TType::MudStainRemoval, "StainsLayers"}};
  ApplyRule(rule);
}
