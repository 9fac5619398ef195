/*
 * Applies an unmodified LayerRule, so this rug runs on that struct's defaults.
 */
#include "game/session/profiles/FamilyAtticCarpetScript.h"

void FamilyAtticCarpetScript::ToolSettings() {
  LayerRule rule;
  ApplyRule(rule);
}
