/*
 * Connects the tutorials to the rest of the game through function seams, so the hub and the
 * session can open them without knowing their templates. InstallTutorials registers the templates
 * first and then fills the seams. ResumeTutorialChain runs later and reopens the intro from the
 * stage that TutorialChain reads back.
 */
#include "content/tutorial/TutorialSetup.h"

#include "content/tutorial/GameplayTutorialTemplate.h"
#include "content/tutorial/IntroTutorialTemplate.h"
#include "engine/app/DevCommands.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UIFactory.h"
#include "game/player/GameHandler.h"
#include "game/session/SessionSeams.h"
#include "game/shop/Canvasmanager.h"
#include "game/tutorial/TutorailScript.h"
#include "game/tutorial/TutorialChain.h"
#include "game/tutorial/TutorialDebug.h"
#include "game/tutorial/TutorialGameplay.h"
#include "game/ui/UiSeams.h"

namespace content {
namespace {
// The tutorials draw over every panel of the scene; a scene without the upper root gets one.
void EnsureUpperCanvas() {
  // The lookup lets every opening call this without stacking up a second canvas.
  if (!rw::FindWithTag("MainCanvas2")) rw::UIFactory::Canvas("MainCanvas2", 10)->SetName("MainCanvas2");
}

TutorailScript* OpenIntro() {
  EnsureUpperCanvas();
  return TutorailScript::ShowUI();
}
}  // namespace

void InstallTutorials(rw::World& world) {
  RegisterGameplayTutorialTemplate(world);
  RegisterIntroTutorialTemplate(world);
  TutorialDebug::Register();
  UiSeams::OpenIntroTutorial = [] {
    TutorialChain::Begin();
    OpenIntro();
  };
  SessionSeams::OpenTutorialPanel = [] {
    EnsureUpperCanvas();
    TutorialGameplay::ShowUI();
  };
  SessionSeams::TutorialObjective = [](int n) {
    // A report may arrive while no gameplay tutorial is open; it is then logged and dropped.
    if (TutorialGameplay* t = TutorialGameplay::instance.Get())
      t->Report(n);
    else
      rw::Log::Info("tutorial: objective {} was reported, but the gameplay tutorial is not open", n);
  };
  // What closing the developer message page after a first sign-up does.
  rw::DevCommands::AddCall("tutorial.Begin", [](const std::vector<std::string>&) -> std::string {
    // With a hub in the scene, its own closing path does the work. Without one, the player's flag
    // is set here, if there is a player, and the seam filled above is called directly.
    if (Canvasmanager* hub = Canvasmanager::Instance.Get()) {
      hub->CloseDeveloperMsgPage();
      return {};
    }
    if (GameHandler* player = GameHandler::instance.Get()) player->Tutorial = true;
    UiSeams::OpenIntroTutorial();
    return {};
  });
}

void ResumeTutorialChain() {
  const TutorialChain::Stage stage = TutorialChain::Read();
  GameHandler* player = GameHandler::instance.Get();
  if (stage == TutorialChain::None || !player) return;
  player->Tutorial = true;
  // Goes to OpenIntro and not through the seam, which would run TutorialChain::Begin again. Only
  // the City stage jumps to the last panel; another stage leaves the intro as it opened.
  TutorailScript* intro = OpenIntro();
  if (intro && stage == TutorialChain::City) intro->ShowLastPanel();
  rw::Log::Info("tutorial: the tutorial chain goes on from {}", stage == TutorialChain::City ? "the city" : "the intro");
}

}  // namespace content
