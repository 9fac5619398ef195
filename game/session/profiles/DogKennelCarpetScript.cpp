/*
 * Builds a fresh LayerRule that ties two stain tools to separate collider lists and treatment
 * names, then applies it.
 */
#include "game/session/profiles/DogKennelCarpetScript.h"

void DogKennelCarpetScript::ToolSettings() {
  LayerRule rule;
  rule.RestoresAllZones = true;
  rule.StainTools = {{TType::MudStainRemoval, &MudStainsColliders}, {TType::PetStainSpotter, &DogStainsColliders}};
  rule.Treatments = {{TType::MudStainRemoval, "StainsLayers"}, {TType::PetStainSpotter, "StainsTreatment"}};
  ApplyRule(rule);
}
