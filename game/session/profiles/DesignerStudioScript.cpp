/*
 * Applies a rule that ties two stain tools to zone lists and treatments, with RestoresAllZones
 * set.
 */
#include "game/session/profiles/DesignerStudioScript.h"

void DesignerStudioScript::ToolSettings() {
  LayerRule rule;
  rule.RestoresAllZones = true;
  // The rule takes the lists' addresses, so it refers to this component's own members.
  rule.StainTools = {{TType::CoffeeStainSpotter, &CoffeStainsColliders}, {TType::FabricSafeSolvent, &GlueSpillsStainsColliders}};
  rule.Treatments = {{TType::FabricSafeSolvent, "StainsLayers"}, {TType::CoffeeStainSpotter, "StainsTreatment"}};
  ApplyRule(rule);
}
