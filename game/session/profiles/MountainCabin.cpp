/*
 * Builds a rule for a single stain tool, its colliders and its treatment, then applies it.
 */
#include "game/session/profiles/MountainCabin.h"

void MountainCabin::ToolSettings() {
  LayerRule rule;
  rule.RestoresAllZones = true;
  rule.StainTools = {{TType::MudStainRemoval, &MudStainsColliders}};
  rule.Treatments = {{TType::MudStainRemoval, "StainsTreatment"}};
  ApplyRule(rule);
}
