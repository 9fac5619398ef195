#pragma once
// The city tutorial: nine panels shown one at a time over the city (template
// "TutorialCityScene" under "MainCanvas2"), opened by the city screen when the tutorial
// runs. It flies to the tutorial house, waits for the player to press "Let's go" on the
// house panel, walks through the job panel's tabs and ends on the panel that asks for the
// start button; the cleaning scene takes over from there. Each panel may carry a highlight
// that frames what it names (TutorialCardFrame, the same frame as the guided session's).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class TutorialCityScene : public rw::Component {
  RW_COMPONENT(TutorialCityScene)

  inline static rw::Handle<TutorialCityScene> instance;
  static constexpr const char* TemplateName = "TutorialCityScene";
  static constexpr float Obj2Wait = 2.0f;
  static constexpr float Obj4Wait = 0.75f;

  rw::Handle<rw::SceneObject> Obj1, Obj2, Obj3, Obj4, Obj5, Obj6, Obj7, Obj8, Obj9;

  static TutorialCityScene* ShowUI();

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void Obj1Button();
  void Obj2Button();
  void Obj3Button();
  void Obj4Button();
  void Obj5Button();
  void Obj6Button();
  void Obj7Button();
  void Obj8Button();
  rw::Routine Obj2Delay();
  rw::Routine Obj4Delay();

  // The panel shown now (1..9), 0 when none is.
  int ShownPanel() const;
  rw::SceneObject* Panel(int n) const;

 private:
  void Step(int from, int to);
};
