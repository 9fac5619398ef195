#pragma once
// The interface shell in a World of its own (tests/game/ui/UiGameFixture.h) with the sound
// channels and camera preferences made as a scene makes them, over an in-memory store that
// outlives "restarts" (a fresh World on the same store).

#include "content/settings/ShellSetup.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"
#include "game/audio/AudioManager.h"
#include "game/settings/SettingsManager.h"
#include "tests/game/ui/UiGameFixture.h"

namespace shelltest {

struct ShellFixture : uitest::UiGameFixture {
  rw::PrefStore Store;

  void SetUp() override {
    rw::Prefs::SetStore(&Store);
    uitest::UiGameFixture::SetUp();
    content::InstallShell(World);
    Sounds.clear();
    content::AddShellObjects();
    Frames(1);
  }
  void TearDown() override {
    rw::Time::SetTimeScale(1);
    uitest::UiGameFixture::TearDown();
    rw::Prefs::SetStore(nullptr);
  }
  AudioManager& Audio() { return *AudioManager::instance; }
  // The game closed and started again on the same saved values: the lasting objects go
  // and are made afresh, reading the store as at a start.
  void Restart() {
    rw::Destroy(&AudioManager::instance->Object());
    rw::Destroy(&SettingsManager::instance->Object());
    Frames(1);
    content::AddShellObjects();
    Frames(1);
  }
};

}  // namespace shelltest
