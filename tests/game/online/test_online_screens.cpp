// The leaderboard's rows (medals, places, the player's own row) and the profile's name
// change, against the scripted peer.
#include "tests/game/online/OnlineFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/player/LevelControll.h"
#include "game/online/LeaderBoardData.h"
#include "game/online/Leaderboard.h"
#include "game/online/PlayerProfilePanel.h"

using namespace onlinetest;
using rwtest::PeerAction;
namespace Keys = SaveKeys;

namespace {
// Each test starts from a save that already holds a registered name and a stored total of 12.5.
// The peer answers the fans request with an empty list and the rank request with a refusal, so a
// test that needs other replies registers its own before it calls StartGame.
class Screens : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    KeepSaveFormat();
    Keys::SignUp.Write(1);
    Keys::Username.Write("Me");
    Keys::TotalScore.Write(12.5f);
    Peer.OnPath("/api/top/fans/getAll", PeerAction::Json(200, R"({"success":true,"data":[]})"));
    Peer.OnPath("/api/user/get-rank", PeerAction::Json(200, R"({"success":false})"));
  }
  rwtest::ScriptedHttpPeer Peer;
};
}  // namespace

TEST_F(Screens, TwentyEntriesMakeTwentyRowsWithMedalsOnTheFirstThree) {
  std::string rows;
  // Row k gets id k + 1 and score 2000 - 50k, so the scores fall from 2000 to 1050. Row 13 carries
  // the player's own name, and the comma goes before each row but the first to keep the array
  // valid.
  for (int k = 0; k < 20; ++k)
    rows += fmt::format(R"({}{{"id":{},"name":"{}","score":{}}})", k ? "," : "", k + 1, k == 13 ? "Me" : "P" + std::to_string(k),
                        2000 - k * 50);
  Peer.OnPath("/api/user/leaderboard", PeerAction::Json(200, R"({"success":true,"data":[)" + rows + "]}"));
  StartGame(Peer.Base());
  ASSERT_TRUE(Settle());
  Leaderboard* board = Leaderboard::ShowUI();
  ASSERT_TRUE(board);
  // Read before Settle, while the board's reply has not been handled yet; afterwards the same text
  // holds the score from the player's row.
  EXPECT_EQ(board->myScoreText->text, "12.5") << "the stored total until the board arrives";
  ASSERT_TRUE(Settle());
  ASSERT_EQ(board->i, 20);
  auto views = board->content->GetComponentsInChildren<LeaderBoardData>(true);
  ASSERT_EQ(views.size(), 20u);
  for (size_t k = 0; k < views.size(); ++k) {
    SCOPED_TRACE(k);
    LeaderBoardData& row = *views[k];
    bool medal = k < 3;
    EXPECT_EQ(row.RnakImage->Object().ActiveSelf(), medal);
    // The place number is hidden through its parent object, so a row shows either the medal or the
    // number. The text is filled in on medal rows too, which is why the next check has no
    // condition.
    EXPECT_EQ(row.rank->Object().Parent()->ActiveSelf(), !medal);
    EXPECT_EQ(row.rank->text, std::to_string(k + 1));
    if (medal) {
      EXPECT_EQ(row.RnakImage->sprite->Name, board->RankImages[k]);
    }
    EXPECT_EQ(row.scoreText->text, std::to_string(2000 - k * 50));
  }
  EXPECT_EQ(board->myUserNameText->text, "Me");
  // Taken from the row whose name matches the saved one: 2000 - 13 * 50 = 1350, in place of the
  // stored 12.5.
  EXPECT_EQ(board->myScoreText->text, "1350");
}

TEST_F(Screens, TheNameChangeCostsOneThousandAndNeedsMore) {
  StartGame(Peer.Base());
  ASSERT_TRUE(Settle());
  PlayerProfilePanel* panel = PlayerProfilePanel::ShowUI();
  ASSERT_TRUE(panel);
  Frames(2);
  // The button's parent is what the panel shows and hides, so its active state tells whether a
  // change is on offer.
  rw::SceneObject* confirm = panel->ChangeNameButton->Object().Parent();
  EXPECT_FALSE(confirm->ActiveSelf());
  panel->NameChange("   ");
  EXPECT_FALSE(confirm->ActiveSelf()) << "a blank name is not offered";
  panel->NameChange("Rug Queen");
  EXPECT_TRUE(confirm->ActiveSelf());

  // Exactly the price is still refused. The refusal leaves the coins and the saved name alone and
  // keeps the offer open.
  Player().Coins = 1000;
  rw::LogCapture log;
  panel->ChangeName();
  EXPECT_TRUE(log.Contains("Not Enough Coins"));
  EXPECT_EQ(Player().Coins, 1000);
  EXPECT_EQ(Keys::PlayerName.Read(), "");
  EXPECT_TRUE(confirm->ActiveSelf());

  // One coin above the price is the smallest balance that passes, and 1001 - 1000 leaves 1.
  Player().Coins = 1001;
  panel->ChangeName();
  EXPECT_EQ(Player().Coins, 1);
  EXPECT_EQ(Player().PlayerName, "Rug Queen");
  EXPECT_EQ(Keys::PlayerName.Read(), "Rug Queen");
  EXPECT_FALSE(confirm->ActiveSelf());
  EXPECT_EQ(panel->CoinsShow->text, "1");
  EXPECT_EQ(Keys::Username.Read(), "Me") << "the registered name stays";
}

TEST_F(Screens, TheProfileShowsLevelAndExperience) {
  StartGame(Peer.Base());
  ASSERT_TRUE(Settle());
  LevelControll* levels = LevelControll::instance.Get();
  ASSERT_TRUE(levels);
  levels->XPPoints = 35;
  PlayerProfilePanel* panel = PlayerProfilePanel::ShowUI();
  Frames(2);
  // Asked from the level code instead of written as a number, so a changed experience curve
  // doesn't break this test.
  int needed = levels->CalculateEXPRequired(levels->Level);
  EXPECT_EQ(panel->PlayerCurrentLevel->text, std::to_string(levels->Level));
  EXPECT_EQ(panel->PlayerExpReqired->text, "35/" + std::to_string(needed) + " RP");
  EXPECT_FLOAT_EQ(panel->ExpBar->maxValue, static_cast<float>(needed));
  EXPECT_FLOAT_EQ(panel->ExpBar->value, 35);
  panel->Close();
  Frames(2);
  EXPECT_FALSE(PlayerProfilePanel::instance);
}

TEST_F(Screens, TopFansPicturesFillTheirSlotsInOrder) {
  // A 2x2 picture as a BMP: enough for the image request to decode.
  std::string bmp("BM", 2);
  // BMP fields are stored low byte first: u32(70) appends 70, 0, 0, 0.
  auto u32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) bmp += static_cast<char>((v >> (8 * k)) & 255); };
  auto u16 = [&](uint16_t v) { bmp += static_cast<char>(v & 255), bmp += static_cast<char>(v >> 8); };
  // The file is 54 bytes of headers plus 16 of pixels. The pixels start at 54, and the 40-byte
  // info header gives 2 by 2 at 24 bits.
  u32(54 + 16), u32(0), u32(54), u32(40), u32(2), u32(2), u16(1), u16(24), u32(0), u32(16), u32(0), u32(0), u32(0), u32(0);
  // Two 3-byte pixels make 6 bytes, and BMP pads a row to a multiple of four, hence 8. The
  // explicit length keeps the zero bytes, which would otherwise end the string.
  for (int row = 0; row < 2; ++row) bmp += std::string("\x00\x00\xff\x00\xff\x00\x00\x00", 8);
  // SetUp gave this path an empty list. The image names are relative and are fetched below the
  // backend's base, so fans/a.bmp is requested as /fans/a.bmp.
  Peer.OnPath("/api/top/fans/getAll", PeerAction::Json(200, R"({"success":true,"data":[{"name":"A","image":"fans/a.bmp"},{"name":"B","image":"fans/b.bmp"},{"name":"C","image":"fans/c.bmp"}]})"), true);
  for (const char* p : {"/fans/a.bmp", "/fans/b.bmp", "/fans/c.bmp"}) Peer.OnPath(p, {rwtest::PeerAction::Kind::Reply, 200, bmp, "image/bmp"});
  StartGame(Peer.Base());
  ASSERT_TRUE(Settle());
  rw::SceneObject* fans = rw::CreateObject("Fans", rw::FindWithTag("MainCanvas"));
  UiSeams::BuildTopFans(*fans);
  ASSERT_EQ(Client().pic.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    rw::Image* slot = Client().pic[k].Get();
    ASSERT_TRUE(slot);
    // There are five slots but three fans, so the last two must stay without a texture.
    EXPECT_EQ(static_cast<bool>(slot->texture), k < 3);
    if (k < 3) {
      EXPECT_EQ(slot->texture->Width(), 2);
    }
  }
}
