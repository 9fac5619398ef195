/*
 * Builds the sign-up, leaderboard and profile screens from code and connects them to their
 * components. RegisterOnlineScreens draws the medal sprites, hands the builder functions to the
 * world as templates and fills the hub's hooks. Each builder adds the component first, creates the
 * widgets, and stores references to them in the component's fields. Button callbacks hold a Handle
 * and test it, so a click after the component is gone does nothing. The panel and the hub share
 * BuildBoard, which differs only in the close button.
 */
#include "content/online/OnlineScreens.h"

#include <cmath>
#include <vector>

#include "content/ui/PanelLook.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/online/LeaderBoardData.h"
#include "game/online/Leaderboard.h"
#include "game/online/LoginPanel.h"
#include "game/online/NetworkAPImanager.h"
#include "game/online/PlayerProfilePanel.h"
#include "game/ui/UiSeams.h"

namespace content {
namespace {
using rw::Handle;
using rw::SceneObject;
using rw::UIFactory::ImageBox;
using rw::UIFactory::Label;
using rw::UIFactory::Panel;
using rw::UIFactory::TextButton;
namespace UIStyle = rw::UIStyle;

// Best first: DrawMedals' colours and the board's RankImages use the same index, so the orders
// must agree.
constexpr const char* MedalSprites[3] = {"MedalGold", "MedalSilver", "MedalBronze"};

// A round medal with a darker rim and a light spot, drawn once at start-up.
void DrawMedals() {
  const glm::vec3 faces[3] = {{0.96f, 0.76f, 0.22f}, {0.80f, 0.82f, 0.86f}, {0.80f, 0.52f, 0.30f}};
  constexpr int N = 48;
  for (int m = 0; m < 3; ++m) {
    // Starts fully transparent; pixels outside the circle are skipped and stay that way.
    std::vector<uint8_t> px(N * N * 4, 0);
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        // Measured from the pixel's centre, which keeps the disc symmetric: columns 0 and 47 give
        // -23.5 and 23.5.
        float dx = x + 0.5f - N / 2.0f, dy = y + 0.5f - N / 2.0f;
        // Distance as a share of the 24-pixel radius, so 1 is the edge.
        float r = std::sqrt(dx * dx + dy * dy) / (N / 2.0f);
        if (r > 1) continue;
        // The rim beyond 0.82 of the radius gets a flat 0.7. Inside, brightness is 1 at offset
        // (-8, -8) and falls with distance from it: the middle is about 11.3 pixels away, which
        // gives 1 - 0.25 * 11.3 / 48, about 0.94.
        float shade = r > 0.82f ? 0.7f : 1.0f - 0.25f * std::hypot(dx + 8, dy + 8) / N;
        uint8_t* p = &px[(y * N + x) * 4];
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::clamp(faces[m][c] * shade, 0.0f, 1.0f) * 255);
        // (1 - r) * 24 is the distance to the edge in pixels, so opacity ramps up over the
        // outermost pixel and is full further in. Half a pixel inside gives 127.
        p[3] = static_cast<uint8_t>(std::clamp((1 - r) * N / 2, 0.0f, 1.0f) * 255);
      }
    rw::UIAtlas::Get().AddSprite(MedalSprites[m], N, N, px.data());
  }
}

void BuildLoginPanel(SceneObject& root) {
  look::MakeOverlayRoot(root);
  auto* panel = root.AddComponent<LoginPanel>();
  Handle<LoginPanel> h(panel);
  SceneObject* dialog = look::Dialog(&root, "Panel", "Welcome to the workshop", "Choose the name other players will see.",
                                     {look::ButtonSpec{"LaterButton", "Later",
                                                       [h] {
                                                         if (h) h->Later();
                                                       },
                                                       true},
                                      look::ButtonSpec{"SignUpButton", "Sign up", [h] {
                                                         if (h) h->SignUp();
                                                       }}});
  // The widgets below go into the dialog's "Box" child, found by name and used without a null
  // test, so look::Dialog has to keep creating it.
  SceneObject* box = dialog->FindChild("Box");
  // Top to bottom (y grows downwards): the title, this line, the name field, the message.
  look::BodyText(*dialog)->Object().GetComponent<rw::RectTransform>()->Place({0.5f, 0}, {0, 92}, {680, 40});
  // Each height has to fit above the next item: the line ends at 92 + 40 = 132 and the field
  // starts at 140; the field ends at 208 and the message starts at 214.
  rw::InputField* field = rw::UIFactory::MakeInputField(box, "UserName", "Your name", {0.5f, 0}, {0, 140}, {520, 68});
  // The same limit as NameEdit in the profile panel; change both together so a name that fits one
  // fits the other.
  field->characterLimit = 32;
  rw::Text* msg = Label(box, "ErrorMsg", "", UIStyle::BodySize, {1, 1, 1, 1});
  msg->Object().GetComponent<rw::RectTransform>()->Place({0.5f, 0}, {0, 214}, {640, 36});
  panel->playerUsername.Reset(field);
  panel->ErrorMsg.Reset(msg);
}

// Builds one row with empty texts, for LeaderBoardData to fill through the references stored here.
// The name column ends at 84 + 340 = 424 and the score column starts at 600 - 16 - 150 = 434, so
// long values have ten units between them.
void BuildLeaderboardRow(SceneObject& root) {
  auto* rt = root.AddComponent<rw::RectTransform>();
  rt->SizeDelta = {600, 56};
  auto* row = root.AddComponent<LeaderBoardData>();
  ImageBox(&root, "Back", {0.5f, 0.5f}, {0, 0}, {600, 56}, UIStyle::CreamDark, "Pill");
  SceneObject* numberGroup = rw::UIFactory::Element(&root, "Place", {0, 0.5f}, {12, 0}, {56, 56});
  row->rank.Reset(Label(numberGroup, "Rank", "", UIStyle::BodySize));
  // Medal and number share one spot, both centred 40 units from the left edge (18 + 44 / 2 and 12
  // + 56 / 2). Gold is just the starting sprite.
  row->RnakImage.Reset(ImageBox(&root, "Medal", {0, 0.5f}, {18, 0}, {44, 44}, {1, 1, 1, 1}, MedalSprites[0]));
  rw::Text* name = Label(&root, "Name", "", UIStyle::BodySize);
  name->alignment = rw::TextAnchor::MiddleLeft;
  name->Object().GetComponent<rw::RectTransform>()->Place({0, 0.5f}, {84, 0}, {340, 48});
  row->userNameText.Reset(name);
  rw::Text* score = Label(&root, "Score", "", UIStyle::BodySize);
  score->alignment = rw::TextAnchor::MiddleRight;
  score->Object().GetComponent<rw::RectTransform>()->Place({1, 0.5f}, {-16, 0}, {150, 48});
  row->scoreText.Reset(score);
}

// The board itself: the own row on top, then the rows in a scroll view. As a panel it has
// a close button; the hub's board view builds it without one.
void BuildBoard(SceneObject& root, bool withClose) {
  auto* board = root.AddComponent<Leaderboard>();
  for (int m = 0; m < 3; ++m) board->RankImages[static_cast<size_t>(m)] = MedalSprites[m];
  SceneObject* box = Panel(&root, "Box", {0.5f, 0.5f}, {0, 0}, {680, 640});
  Label(box, "Title", "Leaderboard", UIStyle::TitleSize)
      ->Object()
      .GetComponent<rw::RectTransform>()
      ->Place({0.5f, 0}, {0, 20}, {600, 56});
  SceneObject* mine = Panel(box, "Mine", {0.5f, 0}, {0, 86}, {620, 60}, UIStyle::Teal);
  // Anchors, offsets and sizes passed here repeat the columns of BuildLeaderboardRow; change them
  // together to keep the player's own row in line with the list.
  auto label = [&](const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, rw::TextAnchor a) {
    rw::Text* t = Label(mine, name, "", UIStyle::BodySize, UIStyle::Cream);
    t->alignment = a;
    t->Object().GetComponent<rw::RectTransform>()->Place(anchor, pos, size);
    return t;
  };
  board->myRankText.Reset(label("MyRank", {0, 0.5f}, {12, 0}, {56, 48}, rw::TextAnchor::MiddleCenter));
  board->myUserNameText.Reset(label("MyName", {0, 0.5f}, {84, 0}, {340, 48}, rw::TextAnchor::MiddleLeft));
  board->myScoreText.Reset(label("MyScore", {1, 0.5f}, {-16, 0}, {150, 48}, rw::TextAnchor::MiddleRight));
  rw::ScrollRect* list = rw::UIFactory::MakeScrollView(box, "Rows", {0.5f, 0}, {0, 156}, {640, 390}, 6);
  // The board needs the object that holds the rows, not the ScrollRect; it gets null if the scroll
  // view has no content.
  board->content.Reset(list->content.Get() ? &list->content->Object() : nullptr);
  if (withClose) {
    Handle<Leaderboard> h(board);
    TextButton(box, "CloseButton", "Close", {0.5f, 1}, {0, -16}, {240, 72})->onClick.AddListener([h] {
      if (h) h->DestroyPanel();
    });
  }
}

void BuildProfilePanel(SceneObject& root) {
  look::MakeOverlayRoot(root);
  auto* panel = root.AddComponent<PlayerProfilePanel>();
  Handle<PlayerProfilePanel> h(panel);
  // Large enough to cover the overlay by its fixed size instead of stretching with it; it is
  // created before the box so that the box lies on top.
  ImageBox(&root, "Dim", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, {0, 0, 0, 0.45f});
  SceneObject* box = Panel(&root, "Box", {0.5f, 0.5f}, {0, 0}, {760, 560});
  Label(box, "Title", "Your profile", UIStyle::TitleSize)->Object().GetComponent<rw::RectTransform>()->Place(
      {0.5f, 0}, {0, 20}, {600, 56});
  // A caption on the left, its value on the right of the middle (an empty caption centres it).
  auto line = [&](const char* name, const char* caption, float y) {
    rw::Text* t = Label(box, name, "", UIStyle::BodySize);
    if (!*caption) {
      t->Object().GetComponent<rw::RectTransform>()->Place({0.5f, 0}, {0, y}, {600, 44});
      return t;
    }
    rw::Text* c = Label(box, std::string(name) + "Caption", caption, UIStyle::BodySize);
    c->alignment = rw::TextAnchor::MiddleRight;
    // Caption and value are centred 130 to either side of the middle and are 240 wide, so they
    // span -250 to -10 and 10 to 250, leaving a gap of 20 between them.
    c->Object().GetComponent<rw::RectTransform>()->Place({0.5f, 0}, {-130, y}, {240, 44});
    t->alignment = rw::TextAnchor::MiddleLeft;
    t->Object().GetComponent<rw::RectTransform>()->Place({0.5f, 0}, {130, y}, {240, 44});
    return t;
  };
  panel->PlayerCurrentLevel.Reset(line("Level", "Level", 80));
  panel->PlayerExpReqired.Reset(line("Experience", "", 126));
  panel->ExpBar.Reset(rw::UIFactory::MakeSlider(box, "ExpBar", {0.5f, 0}, {0, 176}, {520, 28}));
  // The slider serves as a progress bar here, so the player must not be able to drag it.
  panel->ExpBar->interactable = false;
  panel->CoinsShow.Reset(line("Coins", "Coins", 214));
  panel->NameEdit.Reset(rw::UIFactory::MakeInputField(box, "NameEdit", "DefaultName", {0.5f, 0}, {0, 266}, {520, 72}));
  panel->NameEdit->characterLimit = 32;
  SceneObject* confirm = rw::UIFactory::Element(box, "ConfirmName", {0.5f, 0}, {0, 348}, {520, 72});
  // The price is plain label text; whatever ChangeName does about coins has to be kept in step
  // with it by hand.
  rw::Button* change = TextButton(confirm, "ChangeNameButton", "Change name (1000 coins)", {0.5f, 0.5f}, {0, 0},
                                  {420, 72});
  change->onClick.AddListener([h] {
    if (h) h->ChangeName();
  });
  panel->ChangeNameButton.Reset(change);
  TextButton(box, "SettingsButton", "Settings", {0.5f, 1}, {-140, -20}, {240, 72}, UIStyle::CreamDark)
      ->onClick.AddListener([h] {
        if (h) h->SettingPanelButton();
      });
  TextButton(box, "CloseButton", "Close", {0.5f, 1}, {140, -20}, {240, 72})->onClick.AddListener([h] {
    if (h) h->Close();
  });
}
}  // namespace

void RegisterOnlineScreens(rw::World& world) {
  // The rows and the board refer to the medals by sprite name, so the sprites are added before a
  // template that uses them can be built.
  DrawMedals();
  world.RegisterTemplate(LoginPanel::TemplateName, BuildLoginPanel);
  world.RegisterTemplate("LeaderBoardRow", BuildLeaderboardRow);
  world.RegisterTemplate(Leaderboard::TemplateName, [](SceneObject& root) {
    // The overlay root is made here and not in BuildBoard, because the hub places the same board
    // inside an object of its own.
    look::MakeOverlayRoot(root);
    BuildBoard(root, true);
  });
  world.RegisterTemplate(PlayerProfilePanel::TemplateName, BuildProfilePanel);

  UiSeams::BuildHubLeaderboard = [](SceneObject& board) {
    SceneObject* child = rw::CreateObject("OnlineLeaderboard", &board, [](SceneObject& o) {
      // Without a root of its own the board stretches over the hub object that holds it.
      o.AddComponent<rw::RectTransform>()->Fill();
      BuildBoard(o, false);
    });
    (void)child;
  };
  // Five circles, centred as a group: x runs -280, -140, 0, 140, 280, and a width of 120 leaves
  // gaps of 20. The circles are built even without a client; then nobody receives their handles
  // and they stay plain.
  UiSeams::BuildTopFans = [](SceneObject& fans) {
    std::vector<Handle<rw::Image>> slots;
    for (int i = 0; i < 5; ++i)
      slots.emplace_back(ImageBox(&fans, "Fan" + std::to_string(i), {0.5f, 0.5f},
                                  {static_cast<float>(i - 2) * 140.0f, 0}, {120, 120}, {1, 1, 1, 1}, "Circle"));
    if (NetworkAPImanager* client = NetworkAPImanager::Instance.Get()) client->SetFanSlots(std::move(slots));
  };
  UiSeams::OpenProfilePanel = [] { PlayerProfilePanel::ShowUI(); };
}

void AddBackendClient() {
  rw::CreateObject("NetworkAPImanager", nullptr, [](SceneObject& o) { o.AddComponent<NetworkAPImanager>(); });
  // An object that already carries the tag is kept, so no second canvas is added beside it.
  if (!rw::FindWithTag("MainCanvas2")) rw::UIFactory::Canvas("MainCanvas2", 10)->SetName("MainCanvas2");
}

}  // namespace content
