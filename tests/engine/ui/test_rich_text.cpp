// Rich-text markup parsing.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace rw;

namespace {
// Feeds marked-up strings to the parser and checks the characters that come back, each with its
// own colour and codepoint. Plain folds such a list into a string, which shows at once which tags
// were consumed and which stayed as text. It turns everything outside ASCII into '?', so the UTF-8
// test has to read codepoints directly.
std::string Plain(const std::vector<RichChar>& v) {
  std::string s;
  for (auto& c : v) s += static_cast<char>(c.Codepoint < 128 ? c.Codepoint : '?');
  return s;
}
}  // namespace

TEST(RichText, ColourTagsNestAndDisappear) {
  glm::vec4 base{0, 0, 0, 1};
  auto v = ParseRichText("a<color=#FF0000>b<color=blue>c</color>d</color>e", base, false, true);
  EXPECT_EQ(Plain(v), "abcde");
  EXPECT_EQ(v[0].Color, base);
  EXPECT_EQ(v[1].Color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(v[2].Color, glm::vec4(0, 0, 1, 1));
  // The inner close returns to the red of the enclosing tag, not to base: colours work as a stack.
  EXPECT_EQ(v[3].Color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(v[4].Color, base);
}

TEST(RichText, MalformedOrUnknownTagsStayAsWritten) {
  glm::vec4 base{1};
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"<color=nope>x</color>", "<color=nope>x</color>"},  // unknown colour, so nothing to close
      {"a < b", "a < b"},
      {"<i>x</i>", "<i>x</i>"},
      {"<color=#12345>y", "<color=#12345>y"},
      {"</color>z", "</color>z"},  // nothing to close
      {"<b>bold</b>", "bold"},
  };
  for (auto& c : cases) EXPECT_EQ(Plain(ParseRichText(c.In, base, false, true)), c.Out) << c.In;
  EXPECT_EQ(Plain(ParseRichText("<b>x</b>", base, false, false)), "<b>x</b>");  // markup off
}

TEST(RichText, ParsesHexWithAlphaAndDecodesUtf8) {
  glm::vec4 c;
  ASSERT_TRUE(ParseColor("#00FF0080", c));
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
  auto v = ParseRichText("\xC3\xA9\xE2\x82\xAC", glm::vec4(1), false, true);  // é €
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].Codepoint, 0xE9u);
  EXPECT_EQ(v[1].Codepoint, 0x20ACu);
  auto bad = ParseRichText("\xC3", glm::vec4(1), false, true);  // cut short
  // A lead byte without its continuation still gives one character, U+FFFD.
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(bad[0].Codepoint, 0xFFFDu);
}
