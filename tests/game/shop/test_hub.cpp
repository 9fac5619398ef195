// The hub screen: level text, the house notice, the views and the back button, the
// catalogue stands and the decoration.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/shop/CleanedCarModel.h"
#include "game/shop/CleanedCarpetCatalogue.h"
#include "game/shop/TexturePrefab.h"
#include "game/ui/DeveloperPanelScript.h"
#include "game/ui/ErrorMessagePOP.h"
#include "tests/game/shop/ShopFixture.h"

namespace {
using shoptest::ShopFixture;
using Hub = ShopFixture;

TEST_F(Hub, TheLevelTextReadsExperienceOverTheLevelsNeed) {
  Level().Level = 1;
  Level().baseEXP = 100;
  Level().XPPoints = 40;
  Canvasmanager* hub = OpenShop();
  EXPECT_EQ(hub->PlayerCurrentLevel->text, "1");
  EXPECT_EQ(hub->PlayerExpReqired->text, "40/100 RP");
  EXPECT_EQ(hub->ExpBar->maxValue, 100);
  EXPECT_EQ(hub->ExpBar->value, 40);
  // The fields were filled when the shop opened, so the new points are put in by calling the fill
  // step again. 12.5 must keep its fraction, while 40 above is printed without decimals.
  Level().XPPoints = 12.5f;
  hub->SetPlayerLevelInfo(hub->PlayerCurrentLevel.Get(), hub->PlayerExpReqired.Get(), hub->ExpBar.Get());
  EXPECT_EQ(hub->PlayerExpReqired->text, "12.5/100 RP");
}

TEST_F(Hub, TheHouseNoticeComesOnceAtLevelTenOrAbove) {
  // The notice needs both a level above the one noted in Checker and a level of at least ten. 9 to
  // 10 and 12 to 13 meet both, 12 to 12 is no rise, and 5 to 9 rises but stays below ten.
  struct Case {
    int Checker, Level;
    bool Notice;
  } cases[] = {{9, 10, true}, {12, 12, false}, {5, 9, false}, {12, 13, true}};
  for (const Case& c : cases) {
    // After the first frame: the player state notes the level when the game starts.
    OpenShop();
    Player().PlayerLevelChecker = c.Checker;
    Level().Level = c.Level;
    Seconds(0.6f);
    EXPECT_EQ(static_cast<bool>(DeveloperPanelScript::instance), c.Notice) << c.Checker << " -> " << c.Level;
    if (c.Notice) {
      EXPECT_EQ(DeveloperPanelScript::instance->NotificationDetails->text, "New Houses Unlock in the City.");
      // Showing the notice also writes the current level into the checker. That is what keeps the
      // second visit below silent.
      EXPECT_EQ(Player().PlayerLevelChecker, c.Level);
      // The panel is closed before the next visit, because the check there only asks whether an
      // instance exists and would count this one.
      DeveloperPanelScript::instance->CloseDeveloperPanel();
    }
    // Only once: the next visit says nothing more.
    OpenShop();
    Seconds(0.6f);
    EXPECT_FALSE(DeveloperPanelScript::instance);
    // All cases share one world, so the hub's objects are cleared between them. The root holding
    // GameHandler stays, since the next case goes on using the player state.
    for (auto* root : World.Roots())
      if (root->Name() != "GameHandler" && !root->GetComponent<GameHandler>()) World.Destroy(root);
    Frame();
  }
}

TEST_F(Hub, TheLeaderboardButtonTwiceReturnsToTheMainView) {
  Canvasmanager* hub = OpenShop();
  // Set by hand, so the test does not depend on whether the hub enables this button for the
  // current player state.
  hub->BottomButtons[4]->interactable = true;
  hub->BottomRowButtons(4);
  EXPECT_EQ(hub->ActiveButton.Get(), hub->BottomButtons[4].Get());
  EXPECT_TRUE(hub->LeaderBoardCam->ActiveSelf());
  EXPECT_FALSE(hub->PlayerCamera->ActiveSelf());
  EXPECT_FALSE(hub->LowerBar->ActiveSelf());
  EXPECT_TRUE(hub->GoBackMainCamButton->ActiveSelf());
  // Pressing the button that is already active works as a toggle: the active button is cleared and
  // each view and bar switched by the first press goes back.
  hub->BottomRowButtons(4);
  EXPECT_FALSE(hub->ActiveButton);
  EXPECT_FALSE(hub->LeaderBoardCam->ActiveSelf());
  EXPECT_TRUE(hub->PlayerCamera->ActiveSelf());
  EXPECT_TRUE(hub->LowerBar->ActiveSelf());
  EXPECT_EQ(Sounds.back(), 0);
}

TEST_F(Hub, TopFanCloseUpsSwitchAndTheSameFanGoesBackToTheGroup) {
  Canvasmanager* hub = OpenShop();
  hub->TopFanBTN();
  EXPECT_TRUE(hub->TopFanCam->ActiveSelf());
  hub->TopFansCloseUp(1);
  EXPECT_EQ(hub->T, 1);
  EXPECT_TRUE(hub->TopFanCams[1]->ActiveSelf());
  EXPECT_FALSE(hub->TopFanCam->ActiveSelf());
  // Going from one fan to another swaps the two close-up cameras directly, without a stop at the
  // group view.
  hub->TopFansCloseUp(2);
  EXPECT_FALSE(hub->TopFanCams[1]->ActiveSelf());
  EXPECT_TRUE(hub->TopFanCams[2]->ActiveSelf());
  // The same index a second time closes the close-up and brings the group camera back, one step
  // short of the main view.
  hub->TopFansCloseUp(2);
  EXPECT_EQ(hub->T, Canvasmanager::NoFan);
  EXPECT_TRUE(hub->TopFanCam->ActiveSelf());
  hub->GoBackMainCamBTN();
  EXPECT_FALSE(hub->TopFanCam->ActiveSelf());
  EXPECT_TRUE(hub->PlayerCamera->ActiveSelf());
}

TEST_F(Hub, CleanedRugsTwoAndFiveGoOnTheFirstTwoOfFourStands) {
  // The flags are set before the shop opens, so the catalogue finds both rugs already cleaned when
  // it fills its stands.
  Player().Rugs[2]->carpetCompletelyCleaned = 1;
  Player().Rugs[5]->carpetCompletelyCleaned = 1;
  Player().Rugs[5]->ScoreGot = 7;
  Canvasmanager* hub = OpenShop();
  CleanedCarpetCatalogue* cat = CleanedCarpetCatalogue::instance.Get();
  ASSERT_EQ(cat->DisplayModels.size(), 4u);
  // Keeps its own pointers to all four stands, because the catalogue shortens DisplayModels to the
  // two filled ones and stands 2 and 3 could not be reached through it afterwards.
  std::vector<CleanedCarModel*> stands;
  for (auto& s : cat->DisplayModels) stands.push_back(s.Get());
  Seconds(0.8f);
  ASSERT_EQ(cat->DisplayModels.size(), 2u);
  EXPECT_EQ(stands[0]->Rug.Get(), Player().Rugs[2].Get());
  EXPECT_EQ(stands[1]->Rug.Get(), Player().Rugs[5].Get());
  // Stands without a rug are switched off, not destroyed, so the pointers kept above can still be
  // read here.
  EXPECT_FALSE(stands[2]->Object().ActiveSelf());
  EXPECT_FALSE(stands[3]->Object().ActiveSelf());
  EXPECT_EQ(stands[1]->RugScore->text, "Score: 7/10");
  // RugIndex is the place in the player's Rugs, here 5, and not the stand's own position, which is
  // 1. CleanCarpetAgain below depends on this number.
  EXPECT_EQ(stands[1]->RugIndex, 5);
  hub->Catalouge();
  EXPECT_EQ(cat->CurrentRugDisplayed.Get(), stands[0]);
  EXPECT_TRUE(stands[0]->RugCam->ActiveSelf());
  hub->DisplayCarpetsNextOrPrev(1);
  EXPECT_EQ(cat->CurrentRugDisplayed.Get(), stands[1]);
  hub->DisplayCarpetsNextOrPrev(1);
  EXPECT_EQ(cat->CurrentRugDisplayed.Get(), stands[0]) << "next from the last goes round";
  // An argument of 0 steps backwards and 1 steps forwards. With two stands, going back from the
  // first wraps round to the second.
  hub->DisplayCarpetsNextOrPrev(0);
  EXPECT_EQ(cat->CurrentRugDisplayed.Get(), stands[1]);
  EXPECT_FALSE(stands[0]->RugCam->ActiveSelf());
  // Cleaning again stores the rug's index for the session and asks for a scene change, which is
  // still pending when the test ends.
  stands[1]->CleanCarpetAgain();
  EXPECT_EQ(Player().CarpetToinst, 5);
  EXPECT_TRUE(World.IsSceneLoadPending());
}

TEST_F(Hub, TheCatalogueWithNoCleanedRugRefuses) {
  Canvasmanager* hub = OpenShop();
  Seconds(0.2f);
  hub->Catalouge();
  ASSERT_TRUE(ErrorMessagePOP::instance);
  EXPECT_EQ(ErrorMessagePOP::instance->errorID, 3);
  EXPECT_EQ(Sounds.back(), 7);
  // A refused press must not leave a button marked active, or the next press could be taken for
  // the second half of a toggle.
  EXPECT_FALSE(hub->ActiveButton);
}

TEST_F(Hub, AFloorPictureChangesOnlyTheFloor) {
  Canvasmanager* hub = OpenShop();
  std::vector<TexturePrefab*> picks = World.FindObjectsOfType<TexturePrefab>(true);
  auto floorPick = std::find_if(picks.begin(), picks.end(), [](TexturePrefab* t) { return t->i == 1; });
  ASSERT_NE(floorPick, picks.end());
  auto wallModels = hub->Walls->GetComponentsInChildren<rw::MeshRenderer>(true);
  std::vector<rw::TexturePtr> wallsBefore;
  // The wall textures are noted before the change, so that each wall can be compared with its own
  // earlier picture.
  for (auto* m : wallModels) wallsBefore.push_back(m->SharedMaterial->MainTexture);
  (*floorPick)->ChangeRespectiveTexture();
  // The floor is read through its own material and the walls through their shared one. A change
  // written to a material they have in common would show up in the wall comparison below.
  EXPECT_EQ(hub->Floor->GetComponent<rw::MeshRenderer>()->OwnMaterial().MainTexture, (*floorPick)->thisTexture);
  for (size_t k = 0; k < wallModels.size(); ++k) EXPECT_EQ(wallModels[k]->SharedMaterial->MainTexture, wallsBefore[k]);
}

}  // namespace
