/*
 * Opens and closes the quit prompt through the shared PanelPattern; agreeing to leave only
 * requests the quit, and does nothing more than log when no application is running.
 */
#include "game/settings/ExitPannelUI.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/ui/PanelPattern.h"
#include "game/ui/UiSeams.h"

ExitPannelUI* ExitPannelUI::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas"); }

void ExitPannelUI::Start() { UiSeams::Call(UiSeams::PlayInterfaceSound, "interface sound 3", 3); }

void ExitPannelUI::GoBack() { PanelPattern::Close(*this); }

void ExitPannelUI::ExitGame() {
  rw::Log::Info("settings: the player chose to quit");
  if (rw::App* app = rw::App::Current()) app->RequestQuit();
}
