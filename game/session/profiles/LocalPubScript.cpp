/*
 * Ties one stain tool to one collider list and one treatment name, then applies the rule.
 */
#include "game/session/profiles/LocalPubScript.h"

void LocalPubScript::ToolSettings() {
  LayerRule rule;
  rule.RestoresAllZones = true;
  rule.StainTools = {{TType::ProteinSpotter, &BearSpillsStainsColliders}};
  rule.Treatments = {{TType::ProteinSpotter, "StainsTreatment"}};
  ApplyRule(rule);
}
