// The public leaderboard page, as a browser shows it: served HTML, then a real headless
// Chromium screenshot at phone size whose pixels are checked.
#include "tests/server/TestSupport.h"

#include <gmock/gmock.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>

using namespace rwtest;
using ::testing::HasSubstr;

namespace {

// Runs a shell command and returns what it printed to standard output. Error output is thrown away
// and the exit status is not passed on, so callers judge the outcome by the text or by the file
// the command leaves behind.
std::string RunCapture(const std::string& cmd) {
  FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r");
  std::string out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

struct Rgb {
  int R, G, B;
};

// Compares the three bytes at px channel by channel, with the tolerance included in the range. For
// the header's red 0x7a, which is 122, the default of 6 accepts 116 to 128.
bool Near(const unsigned char* px, Rgb c, int tolerance = 6) {
  return std::abs(px[0] - c.R) <= tolerance && std::abs(px[1] - c.G) <= tolerance && std::abs(px[2] - c.B) <= tolerance;
}

}  // namespace

class PageTest : public ServerTest {
 protected:
  // The order of the entries matters: Zoe and Mia share 75.0, and Zoe signs up first, so the tie
  // must be settled in Zoe's favour. Two names carry characters that HTML has to escape.
  void Seed() {
    const std::pair<const char*, const char*> players[] = {
        {"Ann", "980.0"}, {"Bob <b>&amp;", "1520.5"}, {"Zoe \"Z\"", "75.0"}, {"Mia", "75.0"}, {"Leo", "3.0"}};
    for (auto [name, score] : players) {
      auto [id, token] = Register(name);
      SetScore(id, token, score);
    }
  }
};

TEST_F(PageTest, ServesEscapedHtmlWithTheTopPlayersInOrder) {
  Seed();
  auto r = Client->Get("/");
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Headers["content-type"], "text/html; charset=utf-8");
  EXPECT_THAT(r.Headers["content-security-policy"], HasSubstr("default-src 'none'"));
  EXPECT_THAT(r.Body, HasSubstr("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
  EXPECT_THAT(r.Body, HasSubstr("Top rug cleaners of 5 registered players"));
  // The stored name already contains the text "&amp;", so its ampersand is escaped once more and
  // appears as "&amp;amp;". Ann and Mia are searched with the surrounding angle brackets, which
  // ties the match to an element's whole text.
  auto bob = r.Body.find("Bob &lt;b&gt;&amp;amp;"), ann = r.Body.find(">Ann<"), zoe = r.Body.find("Zoe &quot;Z&quot;"),
       mia = r.Body.find(">Mia<");
  ASSERT_NE(bob, std::string::npos);
  ASSERT_NE(ann, std::string::npos);
  ASSERT_NE(zoe, std::string::npos);
  // Offsets in the body stand for places on the board: 1520.5 comes before 980.0, and that before
  // the two scores of 75.0.
  EXPECT_LT(bob, ann);
  EXPECT_LT(ann, zoe);
  EXPECT_LT(zoe, mia) << "ties by earlier registration";
  EXPECT_THAT(r.Body, HasSubstr("<span class=\"score\">1520</span>")) << "1520.5 rounds half to even";
  EXPECT_EQ(r.Body.find("<b>"), std::string::npos);
}

TEST_F(PageTest, EmptyBoardInvitesTheFirstPlayer) {
  auto r = Client->Get("/");
  EXPECT_THAT(r.Body, HasSubstr("No players yet."));
  EXPECT_THAT(r.Body, HasSubstr("of 0 registered players"));
}

TEST_F(PageTest, HeadlessChromiumShowsTheBoardOnAPhone) {
  Seed();
  // The shell prints a path if the browser is found on PATH and nothing if it is not, so empty
  // text means it is not installed.
  std::string chromium = RunCapture("command -v chromium");
  ASSERT_FALSE(chromium.empty()) << "chromium is needed for this test (scripts/install-deps installs it)";
  std::string shot = std::string(RW_TEST_OUTPUT_DIR) + "/leaderboard.png";
  // A picture left by an earlier run would otherwise be loaded below if the browser failed to
  // write a new one.
  std::filesystem::remove(shot);
  std::string url = "http://127.0.0.1:" + std::to_string(Port) + "/";
  std::string flags = "--headless --no-sandbox --disable-gpu --disable-dev-shm-usage --hide-scrollbars --no-first-run --user-data-dir=" +
                      Folder + "/chromium --window-size=412,915 ";
  std::string dom = RunCapture("timeout 60 chromium " + flags + "--dump-dom " + url);
  EXPECT_THAT(dom, HasSubstr("Bob &lt;b&gt;&amp;amp;"));
  EXPECT_THAT(dom, HasSubstr("Rugwright leaderboard"));
  RunCapture("timeout 60 chromium " + flags + "--screenshot=" + shot + " " + url);
  int w = 0, h = 0, n = 0;
  // The final 3 asks for three bytes per pixel whatever the PNG holds; n receives the file's own
  // channel count. The offsets computed by the lambda below depend on this.
  unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr) << "no screenshot at " << shot;
  EXPECT_EQ(w, 412);
  EXPECT_EQ(h, 915);
  auto at = [&](int x, int y) { return px + (y * w + x) * 3; };
  const Rgb header{0x7a, 0x2e, 0x1d}, row{0xff, 0xfa, 0xf2}, page{0xf3, 0xec, 0xe1}, gold{0xe9, 0xb8, 0x24};
  EXPECT_TRUE(Near(at(5, 5), header)) << "the header band is missing";
  EXPECT_TRUE(Near(at(w - 5, h - 5), page)) << "the page background is missing";
  // Walk down a column right of the names: each player's card is one band of card colour.
  int bands = 0;
  // A band is counted when the card colour begins, not for each pixel row. The column is x = 206 +
  // 60 = 266, and any other colour in it, text included, ends the band.
  bool inBand = false;
  for (int y = 0; y < h; ++y) {
    bool card = Near(at(w / 2 + 60, y), row, 2);
    if (card && !inBand) ++bands;
    inBand = card;
  }
  EXPECT_EQ(bands, 5) << "one card per player";
  // The search covers the top left corner only: 305 rows by 103 columns of the 412 by 915 picture.
  int goldPixels = 0;
  for (int y = 0; y < h / 3; ++y)
    for (int x = 0; x < w / 4; ++x) goldPixels += Near(at(x, y), gold) ? 1 : 0;
  EXPECT_GT(goldPixels, 300) << "the first place's gold badge is missing";
  stbi_image_free(px);
}
