/*
 * Applies a rule with BrushRinses set and SolventSpotter paired with "StainsTreatment".
 */
#include "game/session/profiles/AntiqueShopScript.h"

void AntiqueShopScript::ToolSettings() {
  LayerRule rule;
  rule.BrushRinses = true;
  rule.Treatments = {{TType::SolventSpotter, "StainsTreatment"}};
  ApplyRule(rule);
}
