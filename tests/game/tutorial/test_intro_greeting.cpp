// The intro's greeting: the player's name and the words "Rug cleaning" in yellow, the rest in
// the label's own colour.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RichText.h"
#include "game/tutorial/TutorailScript.h"

namespace {
std::string Yellow(const std::vector<rw::RichChar>& chars, glm::vec4 yellow) {
  std::string out;
  for (const auto& c : chars)
    if (c.Color == yellow && c.Codepoint < 128) out += static_cast<char>(c.Codepoint);
  return out;
}
}  // namespace

TEST(IntroGreeting, AnnIsDrawnInYellow) {
  const std::string g = TutorailScript::Greeting("Ann");
  EXPECT_EQ(g.rfind("Hello,<color=yellow>Ann!</color> Welcome to the world of<color=yellow> Rug cleaning</color>.", 0), 0u);
  glm::vec4 yellow, ink{0.2f, 0.16f, 0.13f, 1};
  ASSERT_TRUE(rw::ParseColor("yellow", yellow));
  const auto chars = rw::ParseRichText(g, ink, false, true);
  EXPECT_EQ(Yellow(chars, yellow), "Ann! Rug cleaning");
  // No markup is left to be drawn as text.
  for (const auto& c : chars) EXPECT_NE(c.Codepoint, static_cast<uint32_t>('<'));
}
