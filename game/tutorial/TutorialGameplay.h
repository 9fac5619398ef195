#pragma once
// The gameplay tutorial: an overlay of 92 objectives shown one at a time over the first
// cleaning session (the tutorial rug), advanced by their own buttons, by the player opening
// the details of the tool asked for (the session screen calls the tap objectives) or by the
// tool asked for covering the whole rug (the rug surface calls the cover objectives). Between
// them the tutorial drives the session screen itself (the wall, the filter, the family, the
// tool into use, the hints, the shop) behind a full-screen blocker, and at the end it starts
// the session's end and offers the video or the plain collect, both of which end the
// tutorial (`GameHandler::Tutorial` false).
//
// What each objective does is the table of TutorialSteps.h; the texts, cards, highlights
// and arrows are the template "TutorialGameplay" (content/tutorial/), opened under
// "MainCanvas2". A tap or cover report counts only while its objective is the one awaited:
// the tool wall shows every tool, so a stray click on another brush must not show a second
// objective over the first.
//
// Timed steps wait in real time, so a panel that stops the game's clock (the settings)
// never leaves the blocker over the screen.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class TutorialGameplay : public rw::Component {
  RW_COMPONENT(TutorialGameplay)

 public:
  inline static rw::Handle<TutorialGameplay> instance;
  static constexpr const char* TemplateName = "TutorialGameplay";

  // Full-screen picture behind objective 1.
  rw::Handle<rw::SceneObject> BgImage;
  // Obj[0] is Obj1 ... Obj[91] is Obj92.
  std::vector<rw::Handle<rw::SceneObject>> Obj;
  // Catches every tap while the tutorial acts.
  rw::Handle<rw::SceneObject> DynamicBlocker;

  static TutorialGameplay* ShowUI();

  void Awake() override;
  void Start() override;
  // While a tap is awaited the details' take and put-back buttons are held back: the
  // tutorial takes the tool itself, and another tool taken now would leave the card asking
  // for a tool on a wall the player no longer sees.
  void Update() override;
  bool HoldsTakeButtons() const { return HidTake_; }
  void OnDestroy() override;
  void RemapReferences(const rw::CloneMap& map) override;

  // Objective n's own action (its button, or the session screen's tap report).
  void Press(int n);
  // The second half of cover objective n (the rug surface's report).
  void Half(int n);
  // What the session's reports reach: the tap objectives' actions and the cover halves.
  void Report(int n);
  // The last objective's buttons.
  void Obj92FreeButton();

  // The objective shown now (the lowest shown, 0 when none), and the tap or cover
  // objective a report is awaited for (0: none).
  int Current() const;
  int Awaiting() const { return Awaiting_; }
  bool Busy() const { return Busy_; }
  rw::SceneObject* Objective(int n) const;
  void Show(int n, bool shown);

  // The objectives' buttons by their names in the game's design.
#define RW_TUTORIAL_PRESS(name, n) \
  void name() { Press(n); }
  RW_TUTORIAL_PRESS(Obj1Button, 1)
  RW_TUTORIAL_PRESS(Obj2Button, 2)
  RW_TUTORIAL_PRESS(Obj3Button, 3)
  RW_TUTORIAL_PRESS(Obj4Button, 4)
  RW_TUTORIAL_PRESS(Obj5Button, 5)
  RW_TUTORIAL_PRESS(Obj6Button, 6)
  RW_TUTORIAL_PRESS(Obj7Button, 7)
  RW_TUTORIAL_PRESS(Obj8Button, 8)
  RW_TUTORIAL_PRESS(Obj9Button, 9)
  RW_TUTORIAL_PRESS(Obj10Button, 10)
  RW_TUTORIAL_PRESS(Obj11Button, 11)
  RW_TUTORIAL_PRESS(Obj12Button, 12)
  RW_TUTORIAL_PRESS(Obj13Button, 13)
  RW_TUTORIAL_PRESS(Obj14Button, 14)
  RW_TUTORIAL_PRESS(Obj15Button, 15)
  RW_TUTORIAL_PRESS(Obj16Button, 16)
  RW_TUTORIAL_PRESS(Obj17Button, 17)
  RW_TUTORIAL_PRESS(Obj18Button, 18)
  RW_TUTORIAL_PRESS(Obj19Button, 19)
  RW_TUTORIAL_PRESS(Obj20button, 20)
  RW_TUTORIAL_PRESS(Obj21Button, 21)
  RW_TUTORIAL_PRESS(Obj22Button, 22)
  RW_TUTORIAL_PRESS(Obj23Button, 23)
  RW_TUTORIAL_PRESS(Obj24Button, 24)
  RW_TUTORIAL_PRESS(Obj25Button, 25)
  RW_TUTORIAL_PRESS(Obj26Button, 26)
  RW_TUTORIAL_PRESS(Obj27Button, 27)
  RW_TUTORIAL_PRESS(Obj28button, 28)
  RW_TUTORIAL_PRESS(Obj29Button, 29)
  RW_TUTORIAL_PRESS(Obj30Button, 30)
  RW_TUTORIAL_PRESS(Obj31Button, 31)
  RW_TUTORIAL_PRESS(Obj32Button, 32)
  RW_TUTORIAL_PRESS(Obj33Button, 33)
  RW_TUTORIAL_PRESS(Obj34Button, 34)
  RW_TUTORIAL_PRESS(Obj35Button, 35)
  RW_TUTORIAL_PRESS(Obj36button, 36)
  RW_TUTORIAL_PRESS(Obj37Button, 37)
  RW_TUTORIAL_PRESS(Obj38Button, 38)
  RW_TUTORIAL_PRESS(Obj39Button, 39)
  RW_TUTORIAL_PRESS(Obj40Button, 40)
  RW_TUTORIAL_PRESS(Obj41Button, 41)
  RW_TUTORIAL_PRESS(Obj42Button, 42)
  RW_TUTORIAL_PRESS(Obj43Button, 43)
  RW_TUTORIAL_PRESS(Obj44button, 44)
  RW_TUTORIAL_PRESS(Obj45Button, 45)
  RW_TUTORIAL_PRESS(Obj46Button, 46)
  RW_TUTORIAL_PRESS(Obj47Button, 47)
  RW_TUTORIAL_PRESS(Obj48Button, 48)
  RW_TUTORIAL_PRESS(Obj49Button, 49)
  RW_TUTORIAL_PRESS(Obj50Button, 50)
  RW_TUTORIAL_PRESS(Obj51Button, 51)
  RW_TUTORIAL_PRESS(Obj52button, 52)
  RW_TUTORIAL_PRESS(Obj53button, 53)
  RW_TUTORIAL_PRESS(Obj54button, 54)
  RW_TUTORIAL_PRESS(Obj55button, 55)
  RW_TUTORIAL_PRESS(Obj56button, 56)
  RW_TUTORIAL_PRESS(Obj57button, 57)
  RW_TUTORIAL_PRESS(Obj58button, 58)
  RW_TUTORIAL_PRESS(Obj59button, 59)
  RW_TUTORIAL_PRESS(Obj60button, 60)
  RW_TUTORIAL_PRESS(Obj61button, 61)
  RW_TUTORIAL_PRESS(Obj62Button, 62)
  RW_TUTORIAL_PRESS(Obj63Button, 63)
  RW_TUTORIAL_PRESS(Obj64Button, 64)
  RW_TUTORIAL_PRESS(Obj65Button, 65)
  RW_TUTORIAL_PRESS(Obj66Button, 66)
  RW_TUTORIAL_PRESS(Obj67Button, 67)
  RW_TUTORIAL_PRESS(Obj68Button, 68)
  RW_TUTORIAL_PRESS(Obj69button, 69)
  RW_TUTORIAL_PRESS(Obj70Button, 70)
  RW_TUTORIAL_PRESS(Obj71Button, 71)
  RW_TUTORIAL_PRESS(Obj72Button, 72)
  RW_TUTORIAL_PRESS(Obj73Button, 73)
  RW_TUTORIAL_PRESS(Obj74Button, 74)
  RW_TUTORIAL_PRESS(Obj75Button, 75)
  RW_TUTORIAL_PRESS(Obj76Button, 76)
  RW_TUTORIAL_PRESS(Obj77button, 77)
  RW_TUTORIAL_PRESS(Obj78Button, 78)
  RW_TUTORIAL_PRESS(Obj79Button, 79)
  RW_TUTORIAL_PRESS(Obj80Button, 80)
  RW_TUTORIAL_PRESS(Obj81Button, 81)
  RW_TUTORIAL_PRESS(Obj82Button, 82)
  RW_TUTORIAL_PRESS(Obj83Button, 83)
  RW_TUTORIAL_PRESS(Obj84Button, 84)
  RW_TUTORIAL_PRESS(Obj85button, 85)
  RW_TUTORIAL_PRESS(Obj86Button, 86)
  RW_TUTORIAL_PRESS(Obj87Button, 87)
  RW_TUTORIAL_PRESS(Obj88Button, 88)
  RW_TUTORIAL_PRESS(Obj89Button, 89)
  RW_TUTORIAL_PRESS(Obj90Button, 90)
  RW_TUTORIAL_PRESS(Obj91Button, 91)
  RW_TUTORIAL_PRESS(Obj92Button, 92)
#undef RW_TUTORIAL_PRESS

#define RW_TUTORIAL_HALF(n) \
  void Obj##n##HalfButton() { Half(n); }
  RW_TUTORIAL_HALF(17)
  RW_TUTORIAL_HALF(25)
  RW_TUTORIAL_HALF(33)
  RW_TUTORIAL_HALF(41)
  RW_TUTORIAL_HALF(49)
  RW_TUTORIAL_HALF(66)
  RW_TUTORIAL_HALF(74)
  RW_TUTORIAL_HALF(82)
  RW_TUTORIAL_HALF(90)
#undef RW_TUTORIAL_HALF

  // The waiting routine of timed objective n, started by its button.
  rw::Routine Delay(int n);
#define RW_TUTORIAL_DELAY(n) \
  rw::Routine Obj##n##Delay() { return Delay(n); }
  RW_TUTORIAL_DELAY(10)
  RW_TUTORIAL_DELAY(12)
  RW_TUTORIAL_DELAY(13)
  RW_TUTORIAL_DELAY(16)
  RW_TUTORIAL_DELAY(20)
  RW_TUTORIAL_DELAY(21)
  RW_TUTORIAL_DELAY(22)
  RW_TUTORIAL_DELAY(24)
  RW_TUTORIAL_DELAY(28)
  RW_TUTORIAL_DELAY(29)
  RW_TUTORIAL_DELAY(30)
  RW_TUTORIAL_DELAY(32)
  RW_TUTORIAL_DELAY(36)
  RW_TUTORIAL_DELAY(37)
  RW_TUTORIAL_DELAY(38)
  RW_TUTORIAL_DELAY(40)
  RW_TUTORIAL_DELAY(44)
  RW_TUTORIAL_DELAY(45)
  RW_TUTORIAL_DELAY(46)
  RW_TUTORIAL_DELAY(48)
  RW_TUTORIAL_DELAY(53)
  RW_TUTORIAL_DELAY(58)
  RW_TUTORIAL_DELAY(59)
  RW_TUTORIAL_DELAY(62)
  RW_TUTORIAL_DELAY(63)
  RW_TUTORIAL_DELAY(65)
  RW_TUTORIAL_DELAY(69)
  RW_TUTORIAL_DELAY(70)
  RW_TUTORIAL_DELAY(71)
  RW_TUTORIAL_DELAY(73)
  RW_TUTORIAL_DELAY(77)
  RW_TUTORIAL_DELAY(78)
  RW_TUTORIAL_DELAY(79)
  RW_TUTORIAL_DELAY(81)
  RW_TUTORIAL_DELAY(85)
  RW_TUTORIAL_DELAY(86)
  RW_TUTORIAL_DELAY(87)
  RW_TUTORIAL_DELAY(89)
  RW_TUTORIAL_DELAY(91)
#undef RW_TUTORIAL_DELAY

 private:
  void Act(int n);
  void Finish(bool video);
  int Awaiting_ = 0;
  bool Busy_ = false;
  bool HidTake_ = false;
};
