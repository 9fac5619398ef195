/*
 * Applies a rule that pairs MildewSpotter with the "StainsTreatment" layer name.
 */
#include "game/session/profiles/AbandonedWarehouse.h"

void AbandonedWarehouse::ToolSettings() {
  LayerRule rule;
  rule.Treatments = {{TType::MildewSpotter, "StainsTreatment"}};
  ApplyRule(rule);
}
