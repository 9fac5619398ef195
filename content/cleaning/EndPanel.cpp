#include "content/cleaning/EndPanel.h"
#include "content/cleaning/SessionFeedback.h"

#include <string>

#include "content/audio/ClipBanks.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/MeaningColor.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/session/GameManager.h"
#include "game/session/SessionSeams.h"
#include "game/session/end/EndGamePanel.h"
#include "game/session/end/EndPicture.h"
#include "game/session/end/SessionEnd.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "game/ui/AssistantPlacement.h"

namespace content {
namespace {
using namespace rw;

constexpr const char* CoinTemplate = "Coin";
// The end view looks straight down on the rug with its length across the picture, so
// the before and after pictures show the whole rug large and the wipe runs along it;
// the before camera takes the same pose.
constexpr glm::vec3 EndViewPosition{0, 2.7f, 0.12f};
constexpr glm::vec3 EndViewTarget{0, 0, 0.12f};
constexpr glm::vec3 EndViewUp{-1, 0, 0};
constexpr float EndViewFov = 40;
// Above every view of the session screen, so the end view wins whatever else is active.
constexpr int EndViewPriority = 50;

constexpr glm::vec4 Dim{0.10f, 0.08f, 0.06f, 0.72f};
constexpr glm::vec4 Frame{0.36f, 0.27f, 0.19f, 1};
constexpr glm::vec4 CoinGold = UIStyle::Gold;
// Coin text on cream: the coin's gold, darkened to read.
constexpr glm::vec4 CoinInk{0.62f, 0.47f, 0.05f, 1};
// The results column's rows: score, experience, the job's coins, the balance.
constexpr float RowHeight = 70;
constexpr float RowStep = 82;
constexpr glm::vec4 CoinLight{1.0f, 0.86f, 0.42f, 1};

Text* Placed(Text* t, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, TextAnchor align) {
  t->Object().GetComponent<RectTransform>()->Place(anchor, position, size);
  t->alignment = align;
  return t;
}

// A small coin picture (the same look as the flying coin).
SceneObject* CoinIcon(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, float size) {
  Image* coin = UIFactory::ImageBox(parent, name, anchor, position, {size, size}, CoinGold, "Circle");
  coin->raycastTarget = false;
  Image* face = UIFactory::ImageBox(&coin->Object(), "Face", {0.5f, 0.5f}, {0, 0}, {size * 0.62f, size * 0.62f},
                                    CoinLight, "Circle");
  face->raycastTarget = false;
  return &coin->Object();
}

// One row of the results column: caption on the left, value on the right.
Text* ResultRow(SceneObject* column, const std::string& name, const std::string& caption, float y,
                glm::vec4 valueColor) {
  SceneObject* row = UIFactory::Element(column, name + "Row", {0, 0}, {0, y}, {404, RowHeight});
  UIFactory::ImageBox(row, "Back", {0, 0}, {0, 0}, {404, RowHeight}, UIStyle::CreamDark, "Pill")->raycastTarget = false;
  Placed(UIFactory::Label(row, "Caption", caption, UIStyle::BodySize), {0, 0.5f}, {24, 0}, {200, 56},
         TextAnchor::MiddleLeft);
  Text* value = UIFactory::Label(row, name, "0", 40, valueColor);
  value->bold = true;
  return Placed(value, {1, 0.5f}, {-24, 0}, {170, 60}, TextAnchor::MiddleRight);
}

SceneObject* MainCanvasOf() {
  if (GamePlayCanvas::instance && GamePlayCanvas::instance->CanvasMain)
    return GamePlayCanvas::instance->CanvasMain.Get();
  if (SceneObject* c = FindWithTag("MainCanvas")) return c;
  SceneObject* c = UIFactory::Canvas("MainCanvas");
  c->SetName("MainCanvas");
  return c;
}

void BuildCameras(SessionEnd& end, EndPicture& picture) {
  SceneObject* view = CreateObject("GameEndCamera");
  view->GetTransform().SetPosition(EndViewPosition);
  view->GetTransform().LookAt(EndViewTarget, EndViewUp);
  auto* v = view->AddComponent<VirtualCamera>();
  v->FieldOfView = EndViewFov;
  v->Priority = EndViewPriority;
  view->SetActive(false);
  end.GameEndCamera.Reset(view);
  // The session screen's rug view, or the room's own (inactive until the opening move).
  if (GamePlayCanvas::instance && GamePlayCanvas::instance->CarpetCleaningCamera)
    end.CarpetCleaningCamera = GamePlayCanvas::instance->CarpetCleaningCamera;
  else
    for (SceneObject* root : World::Current().Roots())
      if (root->Name() == "RugView") end.CarpetCleaningCamera.Reset(root);

  SceneObject* before = CreateObject("BeforePictureCamera");
  before->GetTransform().SetPosition(EndViewPosition);
  before->GetTransform().LookAt(EndViewTarget, EndViewUp);
  auto* cam = before->AddComponent<Camera>();
  cam->FieldOfView = EndViewFov;
  cam->BackgroundColor = {0.90f, 0.86f, 0.80f, 1};
  before->SetActive(false);
  picture.BeforeCamera.Reset(cam);
}

// The end panel's template: a dimmed backdrop over the whole screen that takes every tap,
// with the card on it.
void BuildPanel(SceneObject& root) {
  root.SetName("EndGamePlanel");  // the session screen's name for it
  root.SetLayer(5);               // "UI"
  root.AddComponent<RectTransform>()->Fill();
  Image* backdrop = root.AddComponent<Image>();
  backdrop->color = Dim;
  auto* panel = root.AddComponent<EndGamePanel>();

  SceneObject* card = UIFactory::Panel(&root, "EndCard", {0.5f, 0.5f}, {0, 0}, {1180, 680});
  Text* title = Placed(UIFactory::Label(card, "Title", "Rug cleaned!", UIStyle::TitleSize), {0.5f, 0}, {0, 18},
                       {1100, 56}, TextAnchor::MiddleCenter);
  title->bold = true;
  panel->Title.Reset(title);

  // The before/after picture: a dark frame, the after picture, the before picture over it.
  SceneObject* frame = UIFactory::Panel(card, "PictureFrame", {0, 0}, {24, 88}, {720, 414}, Frame);
  Image* after = UIFactory::ImageBox(frame, "displayImage", {0.5f, 0.5f}, {0, 0}, {704, 396}, glm::vec4(1));
  after->raycastTarget = false;
  Image* dirty = UIFactory::ImageBox(frame, "DirtydisplayImage", {0.5f, 0.5f}, {0, 0}, {704, 396}, UIStyle::CreamDark);
  dirty->raycastTarget = false;
  dirty->color = glm::vec4(1);
  dirty->type = ImageType::Filled;
  dirty->fillMethod = FillMethod::Horizontal;
  dirty->fillOrigin = 1;  // the dirt goes from left to right, like a wiper stroke
  panel->displayImage.Reset(after);
  panel->DirtydisplayImage.Reset(dirty);
  Placed(UIFactory::Label(card, "PictureCaption", "Before and after", UIStyle::SmallSize), {0, 0}, {24, 510}, {720, 36},
         TextAnchor::MiddleCenter);
  AddTimeLapseToEndCard(*card);

  // The results column.
  SceneObject* column = UIFactory::Element(card, "Results", {0, 0}, {752, 88}, {404, 330});
  Text* marks = ResultRow(column, "marksObtained", "Score", 0, UIStyle::Teal);
  Placed(UIFactory::Label(marks->Object().Parent(), "OutOf", "/ 10", UIStyle::SmallSize), {1, 0.5f}, {-24, 2}, {60, 40},
         TextAnchor::MiddleRight);
  marks->Object().GetComponent<RectTransform>()->AnchoredPosition = {-88, 0};
  panel->marksObtained.Reset(marks);
  // The level's bar fills with experience: the name the level screens use for it.
  panel->ExpGained.Reset(ResultRow(column, "ExpGained", "Experience", RowStep, UIStyle::Violet));
  // The job's own gain, from which the coins fly to the balance under it.
  Text* gained = ResultRow(column, "CoinsGained", "Earned", 2 * RowStep, CoinInk);
  gained->Object().GetComponent<RectTransform>()->AnchoredPosition = {-76, 0};
  panel->CoinsGained.Reset(gained);
  panel->CoinsPos1.Reset(CoinIcon(gained->Object().Parent(), "CoinsPos1", {1, 0.5f}, {-24, 0}, 44));
  Text* total = ResultRow(column, "TotalCoins", "Your coins", 3 * RowStep, UIStyle::Ink);
  total->Object().GetComponent<RectTransform>()->AnchoredPosition = {-76, 0};
  panel->TotalCoins.Reset(total);
  panel->CoinsPos2.Reset(CoinIcon(total->Object().Parent(), "CoinsPos2", {1, 0.5f}, {-24, 0}, 44));

  // The two buttons, large enough for a thumb: the video doubles, collect takes the coins.
  Button* video = UIFactory::TextButton(card, "RewardVideoButton", "", {0, 0}, {752, 428}, {404, 100}, UIStyle::Teal);
  Text* videoLabel = video->Object().GetComponentInChildren<Text>();
  Placed(videoLabel, {0, 0.5f}, {22, 0}, {220, 84}, TextAnchor::MiddleLeft)->text = "Watch a video\nfor x2";
  videoLabel->fontSize = UIStyle::SmallSize;
  Text* extra = UIFactory::Label(&video->Object(), "VideoReward", "+0", 40, glm::vec4(1));
  extra->bold = true;
  Placed(extra, {1, 0.5f}, {-80, 0}, {140, 64}, TextAnchor::MiddleRight);
  panel->VideoReward.Reset(extra);
  panel->VideoButton.Reset(video);
  CoinIcon(&video->Object(), "VideoCoin", {1, 0.5f}, {-22, 0}, 48);
  video->onClick.AddListener([] {
    if (SessionEnd::instance) SessionEnd::instance->RewardVideo();
  });

  Button* collect =
      UIFactory::TextButton(card, "CollectButton", "Collect", {0, 0}, {752, 540}, {404, 88}, UIStyle::Green);
  collect->onClick.AddListener([] {
    if (SessionEnd::instance) SessionEnd::instance->EndGame();
  });
  MeaningColor::On(*collect->Object().GetComponent<rw::Image>(), Meaning::Good);
  panel->CollectButton.Reset(collect);
}

void BuildSounds(SessionEnd& end) {
  SceneObject* sounds = CreateObject("EndSounds");
  auto* coins = sounds->AddComponent<AudioSource>();
  coins->Clip = GameClips().Find("CoinJingle");
  end.CoinSound.Reset(coins);
}
}  // namespace

void RegisterEndPanelTemplate(World& world) {
  if (!world.HasTemplate(EndGamePanel::TemplateName)) world.RegisterTemplate(EndGamePanel::TemplateName, BuildPanel);
}

void RegisterCoinTemplate(World& world) {
  if (world.HasTemplate(CoinTemplate)) return;
  world.RegisterTemplate(CoinTemplate, [](SceneObject& o) {
    o.SetLayer(5);  // "UI"
    o.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {46, 46});
    Image* coin = o.AddComponent<Image>();
    coin->color = CoinGold;
    coin->SetSprite("Circle");
    coin->raycastTarget = false;
    Image* face = UIFactory::ImageBox(&o, "Face", {0.5f, 0.5f}, {0, 0}, {28, 28}, CoinLight, "Circle");
    face->raycastTarget = false;
  });
}

void InstallSessionEnd(World& world) {
  RegisterCoinTemplate(world);
  RegisterEndPanelTemplate(world);
  // While the panel is up the assistant stands on it, in the free corner under the picture
  // (its placement's end spot, in the panel's full-screen frame), so a high score's praise
  // is seen and the panel stays the topmost part of the screen.
  SessionSeams::EndPanelShown = [](SceneObject& panel) {
    auto* placement = World::Current().FindObjectOfType<AssistantPlacement>(true);
    if (!placement) return;
    placement->EndView.Reset(&panel);
    placement->Object().SetParent(&panel, false);
  };
  SessionSeams::EndGameSequence = [] {
    if (SessionEnd::instance)
      SessionEnd::instance->BeginEnd();
    else
      rw::Log::Error("session: the end was asked for, but this scene has no session end");
  };
}

void BuildEndPanel(GameManager& session) {
  if (!World::Current().HasTemplate(EndGamePanel::TemplateName) || !SessionSeams::EndGameSequence ||
      !SessionSeams::EndPanelShown)
    InstallSessionEnd(World::Current());
  session.CoinsSprite = CoinTemplate;
  SceneObject& host = session.Object();
  auto* picture = host.AddComponent<EndPicture>();
  auto* end = host.AddComponent<SessionEnd>();
  end->Picture.Reset(picture);
  BuildCameras(*end, *picture);
  // Hidden while the screen is captured; the panel opens under it.
  picture->CanvasMain.Reset(MainCanvasOf());
  BuildSounds(*end);
}

}  // namespace content
