#pragma once
// The intro tutorial of the shop hub: fifteen panels shown one at a time after the first
// sign-up, greeting the player by name and pointing out the hub's parts. A full-screen
// background sits behind the first panels (clear from panel 4 on, so the hub shows through
// while it still stops stray taps; gone from panel 15). Panel 15 points at the city
// button and stays until the player leaves the hub; the city takes the chain on.
//
// The look is the template "Tutorial" (content/tutorial/), opened under "MainCanvas2".
// Where the chain stands is kept by TutorialChain, so a hub opened again during the chain
// shows panel 15 again (ShowLastPanel).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Image;
class Text;
}  // namespace rw

class TutorailScript : public rw::Component {
  RW_COMPONENT(TutorailScript)

 public:
  inline static rw::Handle<TutorailScript> instance;
  static constexpr const char* TemplateName = "Tutorial";
  static constexpr int PanelCount = 15;

  rw::Handle<rw::Image> BgImage;
  // Obj[0] is Obj1 ... Obj[14] is Obj15.
  std::vector<rw::Handle<rw::SceneObject>> Obj;
  rw::Handle<rw::Text> Obj1WelcomeText;

  static TutorailScript* ShowUI();
  // The greeting of panel 1 for a player of that name.
  static std::string Greeting(const std::string& playerName);

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const rw::CloneMap& map) override;

  // Panel n's next button (1 to 14).
  void Next(int n);
  // Straight to panel 15, the background gone: the chain came back to the hub.
  void ShowLastPanel();
  int Current() const;
  rw::SceneObject* Panel(int n) const;

  void Obj1NextButton() { Next(1); }
  void Obj2NextButton() { Next(2); }
  void Obj3NextButton() { Next(3); }
  void Obj4NextButton() { Next(4); }
  void Obj5NextButton() { Next(5); }
  void Obj6NextButton() { Next(6); }
  void Obj7NextButton() { Next(7); }
  void Obj8NextButton() { Next(8); }
  void Obj9NextButton() { Next(9); }
  void Obj_10NextButton() { Next(10); }
  void Obj_11NextButton() { Next(11); }
  void Obj_12NextButton() { Next(12); }
  void Obj_13NextButton() { Next(13); }
  void Obj_14NextButton() { Next(14); }

 private:
  void Show(int n, bool shown);
};
