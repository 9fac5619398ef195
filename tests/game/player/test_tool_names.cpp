/*
 * Checks that tool kinds and families convert to their names and back, and that their numbers stay
 * fixed.
 */
#include <gtest/gtest.h>

#include "game/player/ToolNames.h"

namespace {

// The loops need both enums to run from 0 to their count without gaps.
TEST(ToolNames, EveryKindAndFamilyRoundTripsByItsExactName) {
  for (int i = 0; i < TTypeCount; ++i) {
    auto kind = static_cast<TType>(i);
    ASSERT_EQ(ParseTType(TTypeName(kind)), kind) << i;
  }
  for (int i = 0; i < BaseToolTypeCount; ++i) {
    auto family = static_cast<BaseToolType>(i);
    ASSERT_EQ(ParseBaseToolType(BaseToolTypeName(family)), family) << i;
  }
}

// Saved values hold these numbers, so inserting or reordering kinds would change what they mean.
TEST(ToolNames, NumbersAreTheSavedOnes) {
  const std::pair<int, const char*> kinds[] = {{0, "WaterPipe"},      {9, "DustRemoval"},     {12, "MudStainRemoval"},
                                               {13, "Shampoo"},       {18, "PlasticSqueegy"}, {26, "MetalSqueegee"},
                                               {27, "WaterCapacity"}, {28, "CRBR2Clean2"}};
  for (auto [n, name] : kinds) EXPECT_STREQ(TTypeName(static_cast<TType>(n)), name);
  EXPECT_EQ(static_cast<int>(BaseToolType::Brush), 1);
  EXPECT_EQ(static_cast<int>(BaseToolType::Soap), 4);
}

TEST(ToolNames, UnknownWordsAreRefused) {
  EXPECT_FALSE(ParseTType("brush"));  // case matters
  EXPECT_FALSE(ParseTType(""));
  EXPECT_FALSE(ParseTType("Plastic Squeegy"));
  EXPECT_FALSE(ParseBaseToolType("soap"));
  // A number past the last kind gives a printable "?", not null.
  EXPECT_STREQ(TTypeName(static_cast<TType>(29)), "?");
}

}  // namespace
