/*
 * Builds the rule anew on each call, passing collider lists by address so that they stay owned by
 * this component.
 */
#include "game/session/profiles/RecordingStudioScript.h"

void RecordingStudioScript::ToolSettings() {
  LayerRule rule;
  rule.RestoresAllZones = true;
  rule.StainTools = {{TType::CoffeeStainSpotter, &CoffeeStainsColliders}, {TType::MildewSpotter, &MakeUpStainsColliders}};
  rule.Treatments = {{TType::SolventSpotter, "StainsLayers"}, {TType::CoffeeStainSpotter, "StainsTreatment"}};
  ApplyRule(rule);
}
