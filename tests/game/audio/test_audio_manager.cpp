// The three sound channels: what a fresh install and a stored volume or mute play at, the
// numbered clips the game asks for, and the one lasting copy.
#include <gtest/gtest.h>

#include "content/audio/ClipBanks.h"
#include "engine/audio/AudioSource.h"
#include "game/player/PlayerSeams.h"
#include "tests/game/audio/ShellFixture.h"

using Channels = shelltest::ShellFixture;

// Checks the three sound channels through the values they take from the store, the clips they play
// by number and the calls that reach them from the rest of the game. Store belongs to the fixture
// and outlives Restart, so a test writes a value, restarts, and reads what the new manager made of
// it. Setters are checked on both sides, in the store and after a restart.
TEST_F(Channels, AFreshInstallPlaysEveryChannelAtFullVolumeUnmuted) {
  for (auto* s : {Audio().BGAudioSource.Get(), Audio().UIAudioSource.Get(), Audio().SFXAudioSource.Get()}) {
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Volume, 1);
    EXPECT_FALSE(s->Mute);
  }
  EXPECT_TRUE(Audio().BGAudioSource->Loop) << "music loops";
}

TEST_F(Channels, EveryClipNumberTheGameUsesHasASound) {
  // The at call throws when a list is too short, which fails the test instead of reading past the
  // end; the check itself then asks that the entry is filled.
  for (int n : {0, 1, 2}) EXPECT_TRUE(Audio().BGMusic.at(static_cast<size_t>(n))) << "music " << n;
  for (int n : {0, 3, 6, 7, 8, 9}) EXPECT_TRUE(Audio().UISounds.at(static_cast<size_t>(n))) << "interface " << n;
  EXPECT_TRUE(Audio().SFXSounds.at(9));
  EXPECT_EQ(Audio().UISounds[7]->Name(), "UiBuzz") << "the refusal";
  EXPECT_EQ(Audio().BGMusic[2]->Name(), "MusicSessionEnd");
}

// One stored value and the channel it must reach. Value is a volume in the Float rows and is cast
// to an integer for the mute rows.
struct StoredCase {
  const char* Key;
  bool Float;
  float Value;
  const char* Channel;  // which channel takes it at start
  bool Mute;
};

TEST_F(Channels, TheStartUpLoadGivesEachChannelItsStoredVolumeAndMute) {
  // Go by the rows, not the key names: SoundsVolume sets the BG channel and MusicVolume the UI
  // channel.
  const StoredCase cases[] = {
      {"SoundsVolume", true, 0.3f, "BG", false},   {"MusicVolume", true, 0.4f, "UI", false},
      {"ToolsVolume", true, 0.5f, "SFX", false},   {"BGAudioSourceMute", false, 1, "BG", true},
      {"UIAudioSourceMute", false, 1, "UI", true}, {"SFXAudioSourceMute", false, 1, "SFX", true},
  };
  for (const StoredCase& c : cases) {
    // Each row needs an empty store. Left behind, the 0.3 of the first row would break the mute
    // row for BG, which expects full volume.
    Store.DeleteAll();
    if (c.Float)
      Store.SetFloat(c.Key, c.Value);
    else
      Store.SetInt(c.Key, static_cast<int>(c.Value));
    Restart();
    // Fetched after Restart, because the sources of the destroyed manager are gone.
    rw::AudioSource* s = std::string(c.Channel) == "BG"   ? Audio().BGAudioSource.Get()
                         : std::string(c.Channel) == "UI" ? Audio().UIAudioSource.Get()
                                                          : Audio().SFXAudioSource.Get();
    if (c.Mute) {
      EXPECT_TRUE(s->Mute) << c.Key;
      EXPECT_FLOAT_EQ(s->Volume, 1) << c.Key;
    } else {
      EXPECT_FLOAT_EQ(s->Volume, c.Value) << c.Key;
      EXPECT_FALSE(s->Mute) << c.Key;
    }
  }
}

TEST_F(Channels, ASetterAppliesAndStoresWhatTheNextStartReads) {
  Audio().SetBGVol(0.25f);
  Audio().SetUIVol(0.5f);
  Audio().SetSFXVol(0.75f);
  Audio().SetUIMute(true);
  EXPECT_FLOAT_EQ(Store.GetFloat("UIAudioSourceVolume"), 0.5f);
  EXPECT_FLOAT_EQ(Store.GetFloat("SFXAudioSourceVolume"), 0.75f);
  EXPECT_EQ(Store.GetInt("UIAudioSourceMute"), 1);
  Audio().SetBGMute(false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Store.GetInt("BGAudioSourceMute", -1), 0) << "stored as 0 or 1";
  Restart();
  EXPECT_FLOAT_EQ(Audio().BGVolume(), 0.25f);
  EXPECT_FLOAT_EQ(Audio().UIVolume(), 0.5f);
  EXPECT_FLOAT_EQ(Audio().SFXVolume(), 0.75f);
  EXPECT_TRUE(Audio().UIMuted());
  EXPECT_FALSE(Audio().BGMuted());
}

TEST_F(Channels, ADamagedStoredVolumeIsHeardAtFullVolume) {
  // NaN has its own case because every ordered comparison with it is false, so a plain range check
  // can let it through; 7 is an ordinary number above the full volume of 1.
  Store.SetFloat("SoundsVolume", std::nanf(""));
  Store.SetFloat("MusicVolume", 7);
  Restart();
  EXPECT_FLOAT_EQ(Audio().BGVolume(), 1);
  EXPECT_FLOAT_EQ(Audio().UIVolume(), 1);
}

TEST_F(Channels, MusicReplacesTheTrackAndSoundsPlayOverEachOther) {
  Audio().PlayBGMusic(0);
  EXPECT_EQ(Audio().BGAudioSource->Clip->Name(), "MusicShop");
  EXPECT_TRUE(Audio().BGAudioSource->IsPlaying());
  Audio().PlayBGMusic(2);
  EXPECT_EQ(Audio().BGAudioSource->Clip->Name(), "MusicSessionEnd");
  Audio().PlayUISound(6);
  // Both sounds go to the same source, and the count of 2 shows that the second did not cut off
  // the first.
  Audio().PlayUISound(7);
  EXPECT_EQ(Audio().UIAudioSource->OneShotCount(), 2);
  Audio().PlaySFXSound(9);
  EXPECT_EQ(Audio().SFXAudioSource->OneShotCount(), 1);
  SessionSeams::StopBackgroundMusic();
  EXPECT_FALSE(Audio().BGAudioSource->IsPlaying());
}

TEST_F(Channels, ANumberOutsideAListIsAWarningAndPlaysNothing) {
  rw::LogCapture log;
  // Music ends at 2 and effects at 9, so 3 and 10 are the first numbers past the end, while -1
  // tries the lower side. Each call gives one warning, three in all.
  Audio().PlayBGMusic(3);
  Audio().PlayUISound(-1);
  Audio().PlaySFXSound(10);
  EXPECT_EQ(log.Count("audio: there is no"), 3);
  EXPECT_FALSE(Audio().BGAudioSource->IsPlaying());
  EXPECT_EQ(Audio().UIAudioSource->OneShotCount(), 0);
}

TEST_F(Channels, OneCopyLastsThroughSceneLoadsAndASecondRemovesItself) {
  AudioManager* first = AudioManager::instance.Get();
  // Adds the shell objects again, as a newly loaded scene does; the frame after it lets the
  // surplus copies go before they are counted.
  content::AddShellObjects();
  Frames(1);
  EXPECT_EQ(AudioManager::instance.Get(), first);
  EXPECT_EQ(World.FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_EQ(World.FindObjectsOfType<SettingsManager>().size(), 1u);
  EXPECT_EQ(first->Object().SceneIndex(), -1) << "kept through scene loads";
}

TEST_F(Channels, TheSeamsReachTheChannels) {
  // Emptied and installed again, so the calls below can only arrive through what InstallShell
  // connects.
  UiSeams::Clear();
  SessionSeams::Clear();
  content::InstallShell(World);
  UiSeams::PlayInterfaceSound(3);
  EXPECT_EQ(Audio().UIAudioSource->OneShotCount(), 1);
  SessionSeams::PlayBackgroundMusic(1);
  EXPECT_EQ(Audio().BGAudioSource->Clip->Name(), "MusicCity");
  // The player state's own sound and music volumes, read at its first frame.
  PlayerSeams::SetChannelVolumes(0.2f, 0.6f);
  // The first argument lands on BG and the second on UI.
  EXPECT_FLOAT_EQ(Audio().BGVolume(), 0.2f);
  EXPECT_FLOAT_EQ(Audio().UIVolume(), 0.6f);
  PlayerSeams::Clear();
}
