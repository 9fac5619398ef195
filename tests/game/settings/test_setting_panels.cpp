// The settings panels: sliders read and write the stored volumes and drive the channels
// their labels name, time stands still while the panel is open, the delete-all-data
// confirmation, the accordion of the second panel, the exit question.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/player/GameHandler.h"
#include "game/settings/ExitPannelUI.h"
#include "game/settings/SettingPanel.h"
#include "game/settings/SettingsPannelUI.h"
#include "tests/game/audio/ShellFixture.h"

namespace {
struct Settings : shelltest::ShellFixture {
  // Opens the panel by the call the game uses and runs one frame; the result is null if no panel
  // came up.
  SettingPanel* OpenPanel() {
    UiSeams::OpenSettings();
    Frames(1);
    return SettingPanel::instance.Get();
  }
  // As a drag: the handler runs at the next layout.
  void Move(rw::Slider& s, float v) {
    s.value = v;
    Frames(1);
  }
  std::string SliderLabel(rw::Slider& s) {
    // The label is a sibling of the slider in its row, so the row must keep a child named "Label"
    // that carries a Text.
    return s.Object().Parent()->FindChild("Label")->GetComponent<rw::Text>()->text;
  }
};
}  // namespace

TEST_F(Settings, TheSlidersShowTheStoredVolumesAndSayWhichChannelTheyDrive) {
  // Written before the panel opens, since it reads the store then. ToolsVolume is left out on
  // purpose, to show the default of 1.
  Store.SetFloat("SoundsVolume", 0.3f);
  Store.SetFloat("MusicVolume", 0.4f);
  SettingPanel* p = OpenPanel();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->SoundsSlider->value, 0.3f);
  EXPECT_FLOAT_EQ(p->MusicSlider->value, 0.4f);
  EXPECT_FLOAT_EQ(p->ToolsSlider->value, 1.0f) << "default";
  // The member names and store keys differ from the channels: SoundsSlider drives the background
  // music and MusicSlider the interface sounds. The labels follow the channel, so keep the two
  // together when changing either.
  EXPECT_EQ(SliderLabel(*p->SoundsSlider), "Music");
  EXPECT_EQ(SliderLabel(*p->MusicSlider), "Interface sounds");
  EXPECT_EQ(SliderLabel(*p->ToolsSlider), "Tools and effects");
  EXPECT_EQ(p->SoundsSlider->Object().Parent()->FindChild("Value")->GetComponent<rw::Text>()->text, "30 %");
}

TEST_F(Settings, EachSliderDrivesItsChannelAndTheStoreAndSurvivesARestart) {
  SettingPanel* p = OpenPanel();
  Move(*p->SoundsSlider, 0.3f);
  EXPECT_FLOAT_EQ(Audio().BGVolume(), 0.3f) << "heard at once";
  Move(*p->MusicSlider, 0.6f);
  EXPECT_FLOAT_EQ(Audio().UIVolume(), 0.6f);
  Move(*p->ToolsSlider, 0.2f);
  EXPECT_FLOAT_EQ(Audio().SFXVolume(), 0.2f);
  p->Close();
  EXPECT_FLOAT_EQ(Store.GetFloat("SoundsVolume"), 0.3f);
  EXPECT_FLOAT_EQ(Store.GetFloat("MusicVolume"), 0.6f);
  EXPECT_FLOAT_EQ(Store.GetFloat("ToolsVolume"), 0.2f);
  // After the restart the channels can have these volumes only from the store.
  Restart();
  EXPECT_FLOAT_EQ(Audio().BGVolume(), 0.3f);
  EXPECT_FLOAT_EQ(Audio().UIVolume(), 0.6f);
  EXPECT_FLOAT_EQ(Audio().SFXVolume(), 0.2f);
}

TEST_F(Settings, TimeStandsStillWhileThePanelIsOpenAndCloseRestoresIt) {
  SettingPanel* p = OpenPanel();
  EXPECT_EQ(rw::Time::TimeScale(), 0);
  EXPECT_TRUE(SessionSeams::IsHintOrSettingsPanelOpen()) << "the water tools hold still under it";
  Sounds.clear();
  p->Close();
  EXPECT_EQ(rw::Time::TimeScale(), 1);
  EXPECT_FALSE(SettingPanel::instance);
  EXPECT_FALSE(SessionSeams::IsHintOrSettingsPanelOpen());
  Frames(1);
  EXPECT_EQ(Audio().UIAudioSource->OneShotCount(), 1) << "interface sound 0 as it closes";

  // A panel removed by a scene change does not leave the world frozen either.
  OpenPanel();
  // Destroyed without Close, so the removal of the panel itself has to set time going again.
  rw::Destroy(&SettingPanel::instance->Object());
  Frames(1);
  EXPECT_EQ(rw::Time::TimeScale(), 1);
}

TEST_F(Settings, TheCameraToggleSetsThePlayersInversionForTheRun) {
  rw::SceneObject* player = World.CreateObject("GameHandler");
  auto* g = player->AddComponent<GameHandler>();
  // Set before the panel opens, because the toggle takes its first state from the player.
  g->InvertCameraMov = true;
  SettingPanel* p = OpenPanel();
  EXPECT_TRUE(p->CameraToggle->isOn);
  p->CameraToggle->isOn = false;
  Frames(1);
  EXPECT_FALSE(g->InvertCameraMov);
  EXPECT_FALSE(Store.HasKey("InvertCameraMov")) << "not stored";
}

TEST_F(Settings, DeletingAllDataAsksFirstThenEmptiesTheStoreAndSavesNothingMore) {
  rw::SceneObject* player = World.CreateObject("GameHandler");
  auto* g = player->AddComponent<GameHandler>();
  // The coins are the witness: still 900 after the Keep button, gone after the Delete button.
  Store.SetInt("LocalCoins", 900);
  SettingPanel* p = OpenPanel();
  EXPECT_FALSE(p->AreyouSurePanel->ActiveSelf());
  Tap(*p->Object().FindDescendant("DeleteAllButton"));
  EXPECT_TRUE(p->AreyouSurePanel->ActiveSelf());
  Tap(*p->Object().FindDescendant("KeepButton"));
  EXPECT_FALSE(p->AreyouSurePanel->ActiveSelf()) << "kept: nothing happened";
  EXPECT_EQ(Store.GetInt("LocalCoins"), 900);
  p->ShowAreYouSurePanel();
  Tap(*p->Object().FindDescendant("DeleteButton"));
  EXPECT_TRUE(Store.All().empty());
  EXPECT_TRUE(g->DontSavedata);
  // Called directly, as on a real quit. With DontSavedata set, it must not write the player's
  // state back into the emptied store.
  g->OnApplicationQuit();
  EXPECT_TRUE(Store.All().empty()) << "quitting saves nothing";
}

// One row of the accordion test: the section to select, then the open state of the three sections
// and the last index expected afterwards.
struct AccordionStep {
  int Select;
  std::vector<bool> Open;
  int Last;
};

TEST_F(Settings, TheSecondPanelsSectionsOpenOneAtATime) {
  OpenPanel();
  Tap(*SettingPanel::instance->Object().FindDescendant("MoreOptionsButton"));
  SettingsPannelUI* p = SettingsPannelUI::instance.Get();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->Options.size(), 3u);
  // 99 lies outside 0 to 2, so no section counts as selected before the first choice.
  EXPECT_EQ(p->LastIndexSelected, 99);
  // The steps run on one panel and build on each other. Selecting 2 opens it; selecting 2 again
  // closes it but keeps 2 as the last index; selecting 1 opens that one. Going from 2 straight to
  // 0 closes 2 in the same call.
  const AccordionStep steps[] = {
      {2, {false, false, true}, 2}, {2, {false, false, false}, 2}, {1, {false, true, false}, 1},
      {2, {false, false, true}, 2}, {0, {true, false, false}, 0},  {0, {false, false, false}, 0},
  };
  for (const AccordionStep& s : steps) {
    p->SelectOptions(s.Select);
    EXPECT_EQ(p->Open, s.Open) << "after SelectOptions(" << s.Select << ")";
    EXPECT_EQ(p->LastIndexSelected, s.Last);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(p->Options[i]->ActiveSelf(), s.Open[i]);
      // The heading of an open section is green, the others are white.
      EXPECT_EQ(p->OptionsDisplay[i]->color, s.Open[i] ? glm::vec4(0, 1, 0, 1) : glm::vec4(1)) << "heading " << i;
    }
  }
}

TEST_F(Settings, TheSecondPanelMutesAndSetsEachChannelAndTheCamera) {
  // Changed before the panel is shown, so the checks below prove that its controls start from the
  // channels' present state.
  Audio().SetUIVol(0.4f);
  Audio().SetSFXMute(true);
  SettingsPannelUI* p = SettingsPannelUI::ShowUI();
  Frames(1);
  EXPECT_FLOAT_EQ(p->UISoundVol->value, 0.4f) << "shows the channels as they are";
  EXPECT_TRUE(p->SFXSoundToggle->isOn);
  EXPECT_FLOAT_EQ(p->CameraSenstivity->value, 100);
  p->SelectOptions(0);
  // A toggle that is on means the channel is muted, so this mutes the music and the next line
  // brings the effects back.
  p->BGMusicToggle->isOn = true;
  p->SFXSoundToggle->isOn = false;
  p->BGMusicVol->value = 0.5f;
  Frames(1);  // a hidden section's controls cannot change
  // Opening section 1 closes section 0, so the sound changes had to be taken up in the frame
  // before.
  p->SelectOptions(1);
  p->CameraMovementToggle->isOn = false;
  p->CameraSenstivity->value = 150;
  Frames(1);
  EXPECT_TRUE(Audio().BGMuted());
  EXPECT_FALSE(Audio().SFXMuted());
  EXPECT_FLOAT_EQ(Audio().BGVolume(), 0.5f);
  EXPECT_EQ(Store.GetInt("BGAudioSourceMute"), 1);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Store.GetInt("SFXAudioSourceMute", -1), 0);
  EXPECT_EQ(Store.GetInt("CameraMovementEnabled", -1), 0);
  EXPECT_FLOAT_EQ(Store.GetFloat("CameraSenstivity"), 150);
  Restart();
  EXPECT_TRUE(Audio().BGMuted());
  // The restart took the panel away, so the camera values are read from the manager, which must
  // have loaded them from the store.
  EXPECT_FALSE(SettingsManager::instance->CameraMovementEnabled);
  EXPECT_FLOAT_EQ(SettingsManager::instance->CameraSenstivity, 150);
}

TEST_F(Settings, TheExitQuestionPlaysItsSoundAndGoesBackOrQuits) {
  SettingsPannelUI* p = SettingsPannelUI::ShowUI();
  p->ExitGame();
  Frames(1);
  ASSERT_TRUE(ExitPannelUI::instance);
  EXPECT_EQ(Audio().UIAudioSource->OneShotCount(), 1) << "interface sound 3";
  // The sound is played as a one-shot, which leaves the source's own clip unset.
  EXPECT_EQ(Audio().UIAudioSource->Clip, nullptr);
  Tap(*ExitPannelUI::instance->Object().FindDescendant("StayButton"));
  EXPECT_FALSE(ExitPannelUI::instance);
  EXPECT_TRUE(SettingsPannelUI::instance) << "back to the settings";
  // The settings panel stayed alive under the exit question, so the pointer from the start is
  // still good; GoBack then clears the instance at once, with no frame in between.
  p->GoBack();
  EXPECT_FALSE(SettingsPannelUI::instance);
}
