#include "game/session/profiles/TutorialRugScript.h"

void TutorialRugScript::ToolSettings() {
  LayerRule rule;
  // The tutorial rug gives finishing kinds no layer, and never restores the whole rug:
  // after its stain tool, later tools are measured over the stain too.
  rule.OdourLayer = false;
  rule.BrushRinses = true;
  rule.StainTools = {{TType::MudStainRemoval, &MudStainsColliders}};
  rule.Treatments = {{TType::MudStainRemoval, "StainsTreatment"}};
  ApplyRule(rule);
}
