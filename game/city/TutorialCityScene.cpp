/*
 * Walks the player through nine panels by switching objects on and off; which panel is active is
 * the only record of progress. Most buttons step straight to the next panel, while 2 and 4 start
 * routines that show nothing for a moment before the next one appears.
 */
#include "game/city/TutorialCityScene.h"

#include "game/city/CityCarpetInfoPanelScript.h"
#include "game/city/CitySceneCanvasManager.h"
#include "game/city/TutorialHouseInstance.h"
#include "game/ui/PanelPattern.h"

TutorialCityScene* TutorialCityScene::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas2"); }

void TutorialCityScene::Awake() {
  instance.Reset(this);
  // Starts at panel 1 whatever the template left active.
  for (int n = 1; n <= 9; ++n)
    if (rw::SceneObject* p = Panel(n)) p->SetActive(n == 1);
}

void TutorialCityScene::OnDestroy() {
  if (instance.Get() == this) instance.Reset(nullptr);
}

// A number outside 1 to 9 gives null, which lets Step take 0 as "no panel" on either side.
rw::SceneObject* TutorialCityScene::Panel(int n) const {
  const rw::Handle<rw::SceneObject>* panels[] = {&Obj1, &Obj2, &Obj3, &Obj4, &Obj5, &Obj6, &Obj7, &Obj8, &Obj9};
  return n >= 1 && n <= 9 ? panels[n - 1]->Get() : nullptr;
}

int TutorialCityScene::ShownPanel() const {
  for (int n = 1; n <= 9; ++n)
    if (rw::SceneObject* p = Panel(n); p && p->ActiveSelf()) return n;
  return 0;
}

void TutorialCityScene::Step(int from, int to) {
  if (rw::SceneObject* p = Panel(from)) p->SetActive(false);
  if (rw::SceneObject* p = Panel(to)) p->SetActive(true);
}

void TutorialCityScene::Obj1Button() { Step(1, 2); }
void TutorialCityScene::Obj2Button() { StartRoutine(Obj2Delay()); }
void TutorialCityScene::Obj3Button() { Step(3, 4); }

void TutorialCityScene::Obj4Button() {
  // The house panel's go button calls this too; it counts only while panel 4 asks for it.
  if (ShownPanel() != 4) return;
  StartRoutine(Obj4Delay());
}

void TutorialCityScene::Obj5Button() { Step(5, 6); }

void TutorialCityScene::Obj6Button() {
  if (CityCarpetInfoPanelScript* panel = CityCarpetInfoPanelScript::instance.Get()) panel->ToolsRequiredButton();
  Step(6, 7);
}

void TutorialCityScene::Obj7Button() { Step(7, 8); }
void TutorialCityScene::Obj8Button() { Step(8, 9); }

rw::Routine TutorialCityScene::Obj2Delay() {
  Step(2, 0);
  CitySceneCanvasManager* screen = CitySceneCanvasManager::Instance.Get();
  // Without a screen or a tutorial house there is no flight, but panel 3 still follows after the
  // wait.
  if (TutorialHouseInstance* house = screen ? screen->TutorialHouse.Get() : nullptr) house->HouseSelected();
  co_await rw::WaitSeconds(Obj2Wait);
  Step(0, 3);
}

rw::Routine TutorialCityScene::Obj4Delay() {
  // With panel 4 hidden ShownPanel gives 0, so another press during the wait is ignored.
  Step(4, 0);
  co_await rw::WaitSeconds(Obj4Wait);
  Step(0, 5);
}

void TutorialCityScene::RemapReferences(const rw::CloneMap& map) {
  for (auto* h : {&Obj1, &Obj2, &Obj3, &Obj4, &Obj5, &Obj6, &Obj7, &Obj8, &Obj9}) map.Remap(*h);
}
