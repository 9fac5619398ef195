/*
 * Steps the player through numbered panels: Awake() publishes the instance and writes the
 * greeting, and each Next() hides its panel and shows the following one. Panels count from 1 while
 * Obj counts from 0; Panel() matches the two and answers null for a number outside the list.
 * Leaving panel 14 through Next() also records the intro as read.
 */
#include "game/tutorial/TutorailScript.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/player/SaveKeys.h"
#include "game/tutorial/TutorialChain.h"
#include "game/ui/PanelPattern.h"

TutorailScript* TutorailScript::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas2"); }

std::string TutorailScript::Greeting(const std::string& playerName) {
  return "Hello,<color=yellow>" + playerName +
         "!</color> Welcome to the world of<color=yellow> Rug cleaning</color>. We're excited to have you here, and "
         "we're going to walk you through the basics of getting started.";
}

void TutorailScript::Awake() {
  instance.Reset(this);
  // Right after a sign-up the player state learns its name only with the backend's next
  // answer; the name signed up with is already in the store.
  GameHandler* player = GameHandler::instance.Get();
  std::string name = player ? player->PlayerName : std::string();
  if (name.empty()) name = SaveKeys::Username.Read();
  if (Obj1WelcomeText) Obj1WelcomeText->text = Greeting(name);
}

void TutorailScript::OnDestroy() {
  // Clears the handle when it is empty or this object's own, so the late destruction of an older
  // panel does not drop a newer one.
  if (!instance || instance.Get() == this) instance.Reset();
}

void TutorailScript::RemapReferences(const rw::CloneMap& map) {
  map.Remap(BgImage);
  map.Remap(Obj);
  map.Remap(Obj1WelcomeText);
}

rw::SceneObject* TutorailScript::Panel(int n) const {
  if (n < 1 || static_cast<size_t>(n) > Obj.size()) return nullptr;
  return Obj[static_cast<size_t>(n - 1)].Get();
}

void TutorailScript::Show(int n, bool shown) {
  if (rw::SceneObject* o = Panel(n)) o->SetActive(shown);
}

int TutorailScript::Current() const {
  // If several panels are active, the lowest number wins.
  for (int n = 1; n <= PanelCount; ++n)
    if (rw::SceneObject* o = Panel(n); o && o->ActiveSelf()) return n;
  return 0;
}

void TutorailScript::Next(int n) {
  // Panel 15 has no successor, so 15 is refused along with 0, which is what Current() returns when
  // nothing is shown.
  if (n < 1 || n >= PanelCount) return;
  Show(n, false);
  if (n == 3 && BgImage) {
    glm::vec4 c = BgImage->color;
    c.a = 0;
    BgImage->color = c;
  }
  if (n == 14) {
    if (BgImage) BgImage->Object().SetActive(false);
    TutorialChain::IntroRead();
  }
  Show(n + 1, true);
}

void TutorailScript::ShowLastPanel() {
  // One pass sets every panel, so it does not matter which one was open before.
  for (int n = 1; n <= PanelCount; ++n) Show(n, n == PanelCount);
  if (BgImage) BgImage->Object().SetActive(false);
}
