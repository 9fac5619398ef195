/*
 * Opens and closes the panel through PanelPattern, with Awake recording the new component in the
 * shared instance handle.
 */
#include "game/ui/DeveloperPanelScript.h"

#include "engine/ui/Text.h"
#include "game/ui/PanelPattern.h"

DeveloperPanelScript* DeveloperPanelScript::ShowUI() {
  return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas");
}

void DeveloperPanelScript::Awake() { instance.Reset(this); }

void DeveloperPanelScript::CloseDeveloperPanel() { PanelPattern::Close(*this); }
