// The interface sounds behind the seam: the numbered clip plays on one lasting source;
// a number without a clip is a warning, not a crash.
#include <gtest/gtest.h>

#include "content/ui/InterfaceSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/game/ui/UiGameFixture.h"

using InterfaceSounds = uitest::UiGameFixture;

TEST_F(InterfaceSounds, TheNumberedClipPlaysOnOneSourceThatOutlivesTheScene) {
  content::InstallInterfaceSounds();
  UiSeams::PlayInterfaceSound(9);
  rw::SceneObject* speaker = World.Find("InterfaceSounds");
  ASSERT_NE(speaker, nullptr);
  auto* source = speaker->GetComponent<rw::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->OneShotCount(), 1);
  UiSeams::PlayInterfaceSound(7);
  EXPECT_EQ(World.FindObjectsOfType<rw::AudioSource>().size(), 1u);
  EXPECT_EQ(source->OneShotCount(), 2);
  EXPECT_EQ(speaker->SceneIndex(), -1);
}

TEST_F(InterfaceSounds, ANumberWithoutAClipIsAWarning) {
  rw::LogCapture log;
  content::PlayInterfaceSound(42);
  content::PlayInterfaceSound(-1);
  EXPECT_EQ(log.Count("audio: there is no interface sound"), 2);
  EXPECT_EQ(World.Find("InterfaceSounds"), nullptr);
}
