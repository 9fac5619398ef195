/*
 * Pins down the save keys: their spelling, their defaults and the table that lists them. An entry
 * builds its key and reads it from the store set in rw::Prefs, falling back to a fixed default or
 * to one the caller passes. Lookup goes the other way, from a stored key to its table entry.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/player/SaveKeys.h"

namespace {

TEST(SaveKeys, DefaultsAreThoseOfTheKeyTable) {
  rw::PrefStore store;
  // The store is empty, so each Read below shows its fallback. It is also a local object, so Prefs
  // must let go of it before the test ends.
  rw::Prefs::SetStore(&store);
  EXPECT_EQ(SaveKeys::houseIncrementNum.Read(), 5);
  EXPECT_EQ(SaveKeys::houseCustomerServer.Read(), 10);
  EXPECT_EQ(SaveKeys::CameraSenstivity.Read(), 100.0f);
  EXPECT_EQ(SaveKeys::CameraMovementEnabled.Read(), 1);
  EXPECT_EQ(SaveKeys::SoundsVolume.Read(), 1.0f);
  EXPECT_EQ(SaveKeys::MusicVolume.Read(), 1.0f);
  EXPECT_EQ(SaveKeys::ToolsVolume.Read(), 1.0f);
  EXPECT_EQ(SaveKeys::LastSavedDate.Read(), "");
  EXPECT_EQ(SaveKeys::Level.Read(), 0);
  // The 3 is a position, not a fallback.
  EXPECT_EQ(SaveKeys::Daily.Read(3), 0);
  // "current value" defaults come from the caller.
  EXPECT_EQ(SaveKeys::Jems.Read(17), 17);
  EXPECT_EQ(SaveKeys::ToolsOwnedAmount.Read(4, 2.5f), 2.5f);
  rw::Prefs::SetStore(nullptr);
}

// No separator and no padding; for ResetData the position is the save format number.
TEST(SaveKeys, IndexedKeysAreThePrefixAndADecimalPosition) {
  EXPECT_EQ(SaveKeys::ToolUnlocked.At(12), "ToolUnlocked12");
  EXPECT_EQ(SaveKeys::ToolsOwnedAmount.At(0), "ToolsOwnedAmount0");
  EXPECT_EQ(SaveKeys::LevelReward.At(29), "LevelReward29");
  EXPECT_EQ(SaveKeys::ResetData.At(3), "ResetData3");
}

// An indexed entry matches only its prefix plus a number written as At() writes it, so
// "ToolUnlocked07" and the bare "ToolUnlocked" are refused. Entries sharing a prefix, such as
// Daily and DailyHouseVisit, must stay apart.
TEST(SaveKeys, LookupTellsIndexedKeysFromNamedOnes) {
  struct Case {
    const char* Key;
    const char* Entry;  // null: not a key of the game
  };
  const Case cases[] = {{"Daily2", "Daily"},
                        {"DailyHouseVisit", "DailyHouseVisit"},
                        {"DailyToolUse", "DailyToolUse"},
                        {"Weekly0", "Weekly"},
                        {"ToolUnlocked37", "ToolUnlocked"},
                        {"Achievements1", "Achievements"},
                        {"AchievementsHouseVisit", "AchievementsHouseVisit"},
                        {"ToolUnlocked07", nullptr},
                        {"ToolUnlocked", nullptr},
                        {"Jems", "Jems"},
                        {"Gems", nullptr},
                        {"LevelReward12", "LevelReward"},
                        {"Level", "Level"}};
  for (const Case& c : cases) {
    const SaveKeys::KeyInfo* k = SaveKeys::Lookup(c.Key);
    if (!c.Entry)
      EXPECT_EQ(k, nullptr) << c.Key;
    else {
      ASSERT_NE(k, nullptr) << c.Key;
      EXPECT_STREQ(k->Name, c.Entry) << c.Key;
    }
  }
}

TEST(SaveKeys, TheTableNamesEveryKeyOnce) {
  std::set<std::string> names;
  for (auto& k : SaveKeys::Table()) EXPECT_TRUE(names.insert(k.Name).second) << k.Name;
  // Has to change along with the table.
  EXPECT_EQ(names.size(), 56u);
}

}  // namespace
