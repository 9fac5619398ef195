// The houses' gating, marks and selection, and the city screen's stepping, back and exit.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "engine/render/Camera.h"
#include "game/city/CityBoundry.h"
#include "game/ui/ErrorMessagePOP.h"
#include "tests/game/city/CityFixture.h"

namespace citytest {
namespace {

// Drives the city map through its own handlers and checks which houses are open, which carry a job
// mark and what a press on one does. A test first sets the player's cleaned flags, then opens the
// city, because the first frame sets the houses up from that state. Presses then go to a house or
// to the screen, and the results are read back from the selected house, the notice, the recorded
// sounds and the recorded scene loads. Camera flights take one blend time, so checks on the story
// panel are placed just before or just after that moment.
struct CityHouses : CityFixture {};

TEST_F(CityHouses, GatingByLevelJobAndTutorial) {
  // House 5 opens at its required level; the table's level is relative to it.
  struct Case {
    int levelOffset;
    bool cleaned, tutorial;
    bool locked, work, mark, lock;
  };
  const Case cases[] = {
      {-1, false, false, true, false, false, true},  // one level short: lock sign
      {0, false, false, false, true, true, false},   // at its level: a job waits
      {3, true, false, false, false, false, false},  // done: neither mark
      {3, false, true, true, false, false, true},    // the tutorial locks every house
  };
  const int need = 5;
  const int required = content::Loaded().Houses[need].RequiredLevel;
  bool first = true;
  for (const Case& c : cases) {
    // The first case uses the World that gtest's own SetUp made; later cases replace it by hand.
    // Calling TearDown before SetUp keeps the two in pairs, so gtest's final TearDown closes the
    // last World.
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    // The flag goes in before OpenCity, whose first frame sets up the house's lock and marks.
    Player().HousesCleaned[need] = c.cleaned ? 1 : 0;
    OpenCity(required + c.levelOffset, c.tutorial);
    CityHouseInstance& h = House(need);
    const std::string what = "level " + std::to_string(required + c.levelOffset) + (c.tutorial ? " tutorial" : "");
    EXPECT_EQ(h.Locked, c.locked) << what;
    EXPECT_EQ(h.WorkRequired, c.work) << what;
    EXPECT_EQ(Shown(h.ExclaimationObj), c.mark) << what;
    EXPECT_EQ(Shown(h.LockedObj), c.lock) << what;
    EXPECT_EQ(h.HouseNo, need);
    EXPECT_EQ(h.thisCarpet.Get(), Player().Rugs[need].Get());
  }
}

TEST_F(CityHouses, TheFirstHouseIsOpenForANewPlayerAndTheTutorialLocksIt) {
  OpenCity(0);
  EXPECT_EQ(ToClean(), std::vector<int>{0});
  EXPECT_TRUE(Player().CitySelected) << "the next session is a city job";
  // A fresh World is needed here, since the first half has already built a city at level 0 without
  // the tutorial.
  TearDown();
  SetUp();
  OpenCity(30, true);
  EXPECT_TRUE(ToClean().empty());
  for (int n = 0; n < 10; ++n) EXPECT_TRUE(House(n).Locked) << n;
}

TEST_F(CityHouses, HousesToCleanFollowTheScreensOrderAndHoldOnlyMarkedHouses) {
  Player().HousesCleaned[2] = 1;
  Player().HousesCleaned[7] = 1;
  // These steps repeat OpenCity by hand, because the order of AllHouses has to change after the
  // scene is built but before its first frame fills housesToClean.
  World.Destroy(Canvas);
  LevelControll::instance->Level = 6;
  content::BuildCityScene();
  // The screen's stepping order, set before the houses are set up.
  std::reverse(Screen()->AllHouses.begin(), Screen()->AllHouses.end());
  Frame();
  std::vector<int> want;
  // Counting down from 9 matches the reversed AllHouses. Houses 2 and 7 drop out through their
  // cleaned flags, and houses above level 6 through their locks.
  for (int n = 9; n >= 0; --n)
    if (!House(n).Locked && Player().HousesCleaned[n] == 0) want.push_back(n);
  EXPECT_EQ(ToClean(), want);
  // The marks are compared for all ten houses, so a mark on a house outside the list fails as
  // surely as a missing one.
  for (int n = 0; n < 10; ++n)
    EXPECT_EQ(Shown(House(n).ExclaimationObj), std::find(want.begin(), want.end(), n) != want.end()) << n;
}

TEST_F(CityHouses, SelectingFliesThereAndShowsTheStoryOneBlendLater) {
  OpenCity(0);
  // Sounds recorded while the city opened are dropped, so the exact comparisons below cover the
  // presses alone.
  Sounds.clear();
  House(0).OnPress();
  EXPECT_EQ(Sounds, std::vector<int>{8});
  EXPECT_EQ(Player().CarpetToinst, 0);
  EXPECT_TRUE(Screen()->Inspecting);
  EXPECT_TRUE(Shown(House(0).Cam));
  EXPECT_FALSE(Shown(House(0).ExclaimationObj));
  // The two waits straddle the arrival: the first ends 0.1 s before the blend is over, the second
  // 0.1 s after it. The margin also absorbs the rounding of seconds to whole 1/60 s frames.
  Seconds(Blend() - 0.1f);
  EXPECT_FALSE(Shown(Screen()->InfoPanel)) << "not before the camera has arrived";
  Seconds(0.2f);
  EXPECT_TRUE(Shown(Screen()->InfoPanel));
  EXPECT_TRUE(Shown(Screen()->LetsGoButton));
  EXPECT_EQ(Screen()->CarpetDescrition->text, Player().Rugs[0]->Object().GetComponent<CarpetHandler>()->CarpetStory);
  // While a house is looked at, another tap on the map selects nothing.
  House(0).OnPress();
  EXPECT_EQ(Sounds, std::vector<int>{8});
  // Back: the overview, the mark again, the close-up off.
  Screen()->BackToMainCam();
  EXPECT_FALSE(Screen()->Inspecting);
  EXPECT_FALSE(Shown(Screen()->InfoPanel));
  EXPECT_TRUE(Shown(House(0).ExclaimationObj));
  EXPECT_FALSE(Shown(House(0).Cam));
  EXPECT_EQ(Sounds.back(), 0);
}

TEST_F(CityHouses, BackDuringTheFlightKeepsThePanelAway) {
  OpenCity(0);
  House(0).OnPress();
  Seconds(Blend() / 2);
  Screen()->BackToMainCam();
  // By now one and a half blend times have passed since the press, which is beyond the moment the
  // story would have appeared had the flight not been broken off.
  Seconds(Blend());
  EXPECT_FALSE(Shown(Screen()->InfoPanel));
}

TEST_F(CityHouses, ALockedHouseRefusesWithItsLevelOncePerOpenNotice) {
  OpenCity(0);
  Sounds.clear();
  House(4).OnPress();
  ASSERT_TRUE(ErrorMessagePOP::instance);
  EXPECT_EQ(ErrorMessagePOP::instance->errorID, 1);
  EXPECT_EQ(ErrorMessagePOP::instance->lvlRequired, RequiredLevel(4));
  Frame();
  House(4).OnPress();
  EXPECT_EQ(World.FindObjectsOfType<ErrorMessagePOP>(true).size(), 1u) << "no second notice while one is up";
  EXPECT_EQ(Sounds, (std::vector<int>{7, 7})) << "the refusal sounds each time";
  EXPECT_FALSE(Screen()->Inspecting);
  // A refused press must leave the chosen rug alone, as CarpetToinst is what selecting a house
  // sets.
  EXPECT_NE(Player().CarpetToinst, 4);
}

TEST_F(CityHouses, DuringTheTutorialTheNoticeNamesNoLevelTheHouseHasReached) {
  OpenCity(0, true);
  House(0).OnPress();
  ASSERT_TRUE(ErrorMessagePOP::instance);
  EXPECT_EQ(ErrorMessagePOP::instance->errorID, 1);
  EXPECT_EQ(ErrorMessagePOP::instance->lvlRequired, 99) << "house 0 opens at level 0: the tutorial locks it";
  // The first notice has to be gone before the next press. A locked house opens no second notice
  // while one is up, so lvlRequired would otherwise still read 99.
  Seconds(3);
  House(4).OnPress();
  ASSERT_TRUE(ErrorMessagePOP::instance);
  // At level 0 house 4 is also short of its own level, so the notice names that level rather than
  // 99.
  EXPECT_EQ(ErrorMessagePOP::instance->lvlRequired, RequiredLevel(4));
}

TEST_F(CityHouses, ADoneHouseDoesNothing) {
  // House 0 is open at level 3, so the silence below comes from the cleaned flag and not from a
  // lock, which would sound and open a notice.
  Player().HousesCleaned[0] = 1;
  OpenCity(3);
  Sounds.clear();
  House(0).OnPress();
  EXPECT_TRUE(Sounds.empty());
  EXPECT_FALSE(Screen()->Inspecting);
  EXPECT_FALSE(ErrorMessagePOP::AnyOpen());
}

TEST_F(CityHouses, NextAndPreviousWrapAmongTheWaitingJobs) {
  OpenCity(2);  // houses 0, 1 and 2 are open
  ASSERT_EQ(ToClean(), (std::vector<int>{0, 1, 2}));
  struct Step {
    // The field a is the argument of NextOrPrevHouseButtons: 1 steps forward through the waiting
    // jobs, 0 steps back.
    int from, a, to;
  };
  // With the list 0, 1, 2, the first two steps wrap: next from 2 gives 0 and previous from 0 gives
  // 2. The last two are plain moves to a neighbour.
  for (const Step& s : {Step{2, 1, 0}, Step{0, 0, 2}, Step{0, 1, 1}, Step{1, 0, 0}}) {
    // A house ignores presses while another is being looked at, so the previous step's selection
    // must be left before the next starting house is pressed.
    Screen()->BackToMainCam();
    House(s.from).OnPress();
    // The panel has to be up before the step, or finding it hidden afterwards would not show that
    // stepping closes it.
    Seconds(Blend() + 0.1f);
    Screen()->NextOrPrevHouseButtons(s.a);
    EXPECT_EQ(Screen()->SelectedHouse.Get(), &House(s.to)) << s.from << (s.a ? " next" : " previous");
    EXPECT_FALSE(Shown(Screen()->InfoPanel));
    EXPECT_FALSE(Shown(House(s.from).Cam));
    EXPECT_TRUE(Shown(House(s.from).ExclaimationObj)) << "the house left shows its mark again";
    EXPECT_TRUE(Shown(House(s.to).Cam));
    EXPECT_EQ(Player().CarpetToinst, s.to);
    Seconds(Blend() + 0.1f);
    EXPECT_TRUE(Shown(Screen()->InfoPanel));
  }
}

TEST_F(CityHouses, WithOneWaitingJobNextSelectsItAgain) {
  OpenCity(0);
  House(0).OnPress();
  Seconds(Blend() + 0.1f);
  // In a list of one, the house left and the house selected are the same. Leaving shows the mark
  // again and selecting hides it, so the mark must end up hidden.
  Screen()->NextOrPrevHouseButtons(1);
  EXPECT_EQ(Screen()->SelectedHouse.Get(), &House(0));
  EXPECT_TRUE(Shown(House(0).Cam));
  EXPECT_FALSE(Shown(House(0).ExclaimationObj));
}

TEST_F(CityHouses, LeavingSendsTheCoinsBeforeTheShopLoads) {
  OpenCity(0);
  Screen()->GoMainMenu();
  // The load is recorded by the scene's registered builder, which the frames give time to run; the
  // upload lands in the same list, so one comparison checks the order.
  Frames(2);
  EXPECT_EQ(Loaded, (std::vector<std::string>{"coins", "MainMenu"}));
}

TEST_F(CityHouses, ABoundaryRefusesOnlyOutsideTheInterfaceAndWithoutANotice) {
  OpenCity(0);
  auto* zone = World.FindObjectOfType<CityBoundry>();
  ASSERT_NE(zone, nullptr);
  Sounds.clear();
  zone->OnPress();
  ASSERT_TRUE(ErrorMessagePOP::instance);
  EXPECT_EQ(ErrorMessagePOP::instance->errorID, 2);
  EXPECT_EQ(Sounds, std::vector<int>{7});
  // A locked house sounds 7 at each press even with its notice open; the boundary differs and adds
  // no second sound.
  zone->OnPress();
  EXPECT_EQ(World.FindObjectsOfType<ErrorMessagePOP>(true).size(), 1u);
  EXPECT_EQ(Sounds, std::vector<int>{7}) << "nothing at all while a notice is up";
}

TEST_F(CityHouses, TapsOnTheMapReachTheHouseUnderThePointerButDragsDoNot) {
  OpenCity(0);
  rw::UI::Layout(W, H);
  // Where house 0 is on screen: the centre of its collider.
  rw::Camera* cam = rw::Camera::Main();
  ASSERT_NE(cam, nullptr);
  Frame();
  const glm::vec3 at = House(0).GetTransform().Position() + glm::vec3(0, 1.5f, 0);
  const glm::vec3 s = cam->WorldToScreenPoint(at, W, H);
  const glm::vec2 p{s.x, s.y};
  // A drag that starts on the house moves the map and selects nothing.
  Press(p);
  MoveTo(p + glm::vec2(60, 0));
  Release();
  EXPECT_FALSE(Screen()->Inspecting);
  Frames(30);
  // The drag may have moved the view, so the same world point is projected again after half a
  // second of frames. A click at the old screen position could miss the house.
  const glm::vec3 s2 = cam->WorldToScreenPoint(at, W, H);
  Click({s2.x, s2.y});
  EXPECT_TRUE(Screen()->Inspecting);
  EXPECT_EQ(Screen()->SelectedHouse.Get(), &House(0));
}

}  // namespace
}  // namespace citytest
