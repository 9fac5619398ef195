/*
 * Builds the session screen of the cleaning scene in code: a pegboard with tools on it, a camera
 * view for each hung tool, and the interface of the wall and rug views. BuildToolWall draws the
 * sprites first, since the widgets refer to them by name, then builds the wall and fills one
 * GamePlayCanvas with handles to what the three interface builders make. Button presses find the
 * live GamePlayCanvas or GameManager through its `instance` at the moment of the press and do
 * nothing without one. TakeToolFromWall drives that same screen from a script, so it needs
 * BuildToolWall to have run.
 */
#include "content/cleaning/ToolWall.h"

// Sections: the tools' looks on the wall · the pegboard and its views · the pictures of the
// screen's buttons · the interface (balances, wall view, rug view, hints) · BuildToolWall.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/anim/UiAndRugClips.h"
#include "content/art/Palette.h"
#include "content/cleaning/ToolTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/MeaningColor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/CameraMovement.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"
#include "game/session/SessionSeams.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "game/session/screen/RugFraming.h"
#include "game/session/screen/ToolButtonScript.h"
#include "game/session/screen/WallToolLook.h"
#include "game/session/screen/WallToolPicker.h"
#include "game/session/screen/WallTools.h"

namespace content {
namespace {
using namespace rw;
using namespace palette;

// ---- the tools' looks on the wall -------------------------------------------------

MeshPtr PlaceholderMesh() {
  // Built on the first call and shared afterwards, so every tool on the wall holds the same mesh;
  // a change made to it would show on all of them.
  static MeshPtr mesh = MeshBuilder()
                            .Cube({0.30f, 0.40f, 0.05f}, UIStyle::CreamDark, MeshBuilder::At({0, 0, 0}))
                            .Cylinder(0.03f, 0.10f, 10, HoneyDark, MeshBuilder::At({0, 0.25f, 0.02f}))
                            .FlatShade()
                            .Build("ToolPlaceholder");
  return mesh;
}

// ---- the pegboard and its views ---------------------------------------------------

struct Wall {
  SceneObject* Board = nullptr;
  SceneObject* Camera = nullptr;
  // In peg order: the index here is the slot number, not the position in the catalogue, because
  // water tanks and tools without a peg are left out.
  std::vector<WallTools*> Tools;
};

// World position of the board. The wall camera stands at a smaller z, so negative local z on the
// board points towards the player; that is why pegs, tools and presented tools all have negative
// z.
constexpr glm::vec3 BoardCentre{0, 2.45f, 3.3f};
// Distance between neighbouring columns and rows. With 10 columns and 4 rows the board comes out
// 6.1 wide and 2.97 high, margins included.
constexpr glm::vec2 Pitch{0.58f, 0.68f};
// Puts the wall camera at z = 3.3 - 4.0 = -0.7, looking along positive z.
constexpr float WallViewDistance = 4.0f;
// The wall view starts a little to the left, so the first tools are not under the list.
constexpr float WallViewStartX = -0.9f;
// How far a presented tool comes off the board, and where its own view stands.
constexpr float PresentOut = 0.55f;
// Measured from the tool's presented position: 1.25 in front of it and 0.18 to the right, so the
// tool appears left of the middle, away from the details panel on the right.
constexpr glm::vec3 PresentViewOffset{0.18f, 0.02f, -1.25f};

// Board-local place of a slot, filled row by row from the top left. Slot 0 gives x = -4.5 * 0.58 =
// -2.61 and y = 1.5 * 0.68 = 1.02; slot 13 is column 3, row 1, so x = -0.87 and y = 0.34. The slot
// must be below columns times rows: slot 40 would land at y = -1.7, under the board's lower edge
// at -1.485.
glm::vec3 SlotPosition(int slot) {
  const int col = slot % ToolWallColumns, row = slot / ToolWallColumns;
  return {(static_cast<float>(col) - (ToolWallColumns - 1) * 0.5f) * Pitch.x,
          (static_cast<float>(ToolWallRows - 1) * 0.5f - static_cast<float>(row)) * Pitch.y, -0.06f};
}

// The board is placed but neither turned nor scaled. HangTool relies on this when it adds
// BoardCentre to a local position to get a world position.
SceneObject* MakeBoard() {
  SceneObject* board = CreateObject("ToolWall");
  board->GetTransform().SetPosition(BoardCentre);
  // The size follows from the grid constants, so changing the number of columns or rows resizes
  // the board, its frame and its pegs together.
  const float w = ToolWallColumns * Pitch.x + 0.3f, h = ToolWallRows * Pitch.y + 0.25f;
  MeshBuilder b;
  b.Cube({w, h, 0.04f}, glm::vec4(0.86f, 0.74f, 0.56f, 1));
  b.Cube({w + 0.12f, 0.08f, 0.08f}, Honey, MeshBuilder::At({0, h / 2, -0.02f}));
  b.Cube({w + 0.12f, 0.08f, 0.08f}, Honey, MeshBuilder::At({0, -h / 2, -0.02f}));
  b.Cube({0.08f, h, 0.08f}, Honey, MeshBuilder::At({-w / 2, 0, -0.02f}));
  b.Cube({0.08f, h, 0.08f}, Honey, MeshBuilder::At({w / 2, 0, -0.02f}));
  // A peg above each slot.
  for (int s = 0; s < ToolWallColumns * ToolWallRows; ++s)
    b.Cylinder(
        0.018f, 0.08f, 8, Steel,
        MeshBuilder::At(SlotPosition(s) + glm::vec3(0, WallToolLook::PegSize.y * 0.5f + 0.04f, 0.02f), {90, 0, 0}));
  // Slab, frame and pegs go into one mesh with one white material; the colours come from the mesh
  // itself.
  board->AddComponent<MeshRenderer>(b.FlatShade().Build("ToolWall"), Material::MakeLit(glm::vec4(1)))->CastShadows =
      false;
  return board;
}

// Hangs one record on its slot: the tool object, its model, and a camera view of its own. The
// object is filled in inside the creation callback, so its fields are set before the tool is used,
// and `wall` is assigned by the time CreateObject returns.
WallTools* HangTool(SceneObject* board, const ToolClen& record, int slot) {
  const glm::vec3 at = SlotPosition(slot);
  WallTools* wall = nullptr;
  CreateObject("WallTool" + std::to_string(record.ToolID), board, [&](SceneObject& o) {
    o.GetTransform().LocalPosition = at;
    wall = o.AddComponent<WallTools>();
    wall->ToolNum = record.ToolID;
    wall->TOolName = record.ToolName;
    wall->ToolView = record.ToolPic;
    // Both positions are local to the board. The selected one is 0.55 nearer the player, and the
    // tool glides between the two.
    wall->DefaultPos = at;
    wall->SelectedPos = at + glm::vec3(0, 0, -PresentOut);

    SceneObject* model = CreateObject("Model", &o);
    model->SetLayer(Layers::FromName("Tools"));
    model->AddComponent<MeshRenderer>(PlaceholderMesh(), Material::MakeLit(glm::vec4(1)));
    model->AddComponent<BoxCollider>();
    auto* look = o.AddComponent<WallToolLook>();
    look->Prefab = record.ToolPrefab;
    // ToolModelMesh gives null for a prefab name that no template registered, so the look also
    // gets the placeholder. The model starts with the placeholder mesh in either case.
    look->FindModel = ToolModelMesh;
    look->PlaceholderMesh = PlaceholderMesh();
    look->Model.Reset(model);

    // The view framing the presented tool; a child of the board so it stays put while
    // the tool glides.
    SceneObject* cam = CreateObject("View" + std::to_string(record.ToolID), board);
    cam->GetTransform().LocalPosition = wall->SelectedPos + PresentViewOffset;
    // LookAt takes a world point, hence BoardCentre. The target gets the same x offset as the
    // camera, which keeps the view square to the board instead of turning it back to centre the
    // tool.
    cam->GetTransform().LookAt(BoardCentre + wall->SelectedPos + glm::vec3(PresentViewOffset.x, 0, 0));
    auto* vc = cam->AddComponent<VirtualCamera>();
    vc->Priority = 20;
    vc->FieldOfView = 38;
    // The views all share priority 20, so each starts switched off; left on, they would compete
    // with one another and with the wall camera.
    cam->SetActive(false);
    wall->VirtualCam.Reset(cam);
  });
  return wall;
}

// Without a player state the board and camera are still made, only with no tools, so callers need
// no special case.
Wall BuildWall(GameManager& session) {
  Wall wall;
  wall.Board = MakeBoard();
  GameHandler* player = GameHandler::instance.Get();
  if (player) {
    int slot = 0;
    for (const ToolClen& record : player->CleaningTool) {
      // The water tank is a shop item, never a tool in hand.
      if (record.ToolType == TType::WaterCapacity) continue;
      // Tested after the tank check, so a tank uses up no peg. With 40 pegs the 41st tool is
      // logged and left out; the loop goes on, so each further one is named in the log too.
      if (slot >= ToolWallColumns * ToolWallRows) {
        Log::Warning("tool wall: no peg left for tool {} ('{}')", record.ToolID, record.ToolName);
        continue;
      }
      WallTools* tool = HangTool(wall.Board, record, slot++);
      wall.Tools.push_back(tool);
      // The session keeps the same tools in the same order as `wall.Tools`, but as scene objects.
      session.AllWallTools.emplace_back(&tool->Object());
    }
  }
  wall.Camera = CreateObject("ToolSelectionCamera");
  // The camera is a separate object in world space, not a child of the board. Position and look-at
  // point share the same x, so it faces the board squarely.
  wall.Camera->GetTransform().SetPosition(BoardCentre + glm::vec3(WallViewStartX, 0, -WallViewDistance));
  wall.Camera->GetTransform().LookAt(BoardCentre + glm::vec3(WallViewStartX, 0, 0));
  wall.Camera->AddComponent<VirtualCamera>()->FieldOfView = 50;
  // A swipe over the wall looks a little along and up the pegboard.
  auto* look = wall.Camera->AddComponent<CameraMovement>();
  look->xLimit = 6;
  look->yLimitL = -10;
  look->yLimitR = 10;
  // The session opens on the rug view, so the wall camera waits switched off.
  wall.Camera->SetActive(false);
  return wall;
}

// The rug the player chose, as its template under the player state (the scene's copy is
// made at the session's first frame).
const CarpetHandler* SessionRugTemplate() {
  // Returns null when there is no player, no rug for the choice, or no CarpetHandler on the rug;
  // the rug view then keeps the place the room gave it.
  GameHandler* player = GameHandler::instance.Get();
  if (!player) return nullptr;
  CarpetToolLayerHandlers* source = nullptr;
  // The tutorial rug wins even when CarpetToinst is a valid index. The index is checked for being
  // negative before the cast, since -1 would turn into a huge unsigned number; with 5 rugs, -1 and
  // 5 both give null.
  if (player->Tutorial)
    source = player->TutorialRug.Get();
  else if (player->CarpetToinst >= 0 && static_cast<size_t>(player->CarpetToinst) < player->Rugs.size())
    source = player->Rugs[static_cast<size_t>(player->CarpetToinst)].Get();
  return source ? source->Object().GetComponent<CarpetHandler>() : nullptr;
}

// The opening move of the rug view: from the doorway down onto the rug while it lands.
void GiveRugViewItsOpening(SceneObject& rugView) {
  // Where the move starts. The view is given a target to look at, framed on the rug if there is
  // one, and then animated from here to wherever the framing left it.
  const glm::vec3 from{-1.6f, 2.4f, -4.6f};
  SceneObject* target = CreateObject("RugViewTarget");
  target->GetTransform().SetPosition({0, 0, 0.25f});
  if (auto* vc = rugView.GetComponent<VirtualCamera>()) vc->LookAt.Reset(target);
  // The view ends framed on the rug this session cleans (it lands where its template lies).
  if (const CarpetHandler* rug = SessionRugTemplate()) {
    // Framing works from the template's position, width and length, because the scene's own copy
    // of the rug does not exist yet.
    auto* framing = rugView.AddComponent<RugFraming>();
    framing->Centre = rug->Object().GetTransform().Position();
    framing->Size = {rug->Look.Width, rug->Look.Length};
    framing->Target.Reset(target);
    framing->Apply();
  }
  // Must be read after Apply: this is the end point of the clip, and an earlier reading would end
  // the move at the unframed position.
  const glm::vec3 to = rugView.GetTransform().Position();
  auto clip = std::make_shared<AnimationClip>("Opening", 4.5f);
  // The empty path means the view itself. The three axes share their key times: the view holds
  // still until 0.6 s, then eases for 3.9 s to the framed position.
  clip->Track("", AnimChannel::PositionX, {{0, from.x}, {0.6f, from.x, Ease::InOutSine}, {4.5f, to.x}});
  clip->Track("", AnimChannel::PositionY, {{0, from.y}, {0.6f, from.y, Ease::InOutSine}, {4.5f, to.y}});
  clip->Track("", AnimChannel::PositionZ, {{0, from.z}, {0.6f, from.z, Ease::InOutSine}, {4.5f, to.z}});
  rugView.AddComponent<Animator>()->AddState("Opening", clip);
  // Switched on last, when target, framing and clip are all in place.
  rugView.SetActive(true);
}

// ---- pictures of the screen's buttons -----------------------------------------------

// Small pictures drawn once into the interface atlas.
void DrawPicture(const std::string& name, const std::function<float(float x, float y)>& coverage, glm::vec4 colour) {
  // A name already in the atlas is left alone, so building the screen again costs nothing; a
  // second picture under the same name is ignored, even with another shape or colour.
  if (UIAtlas::Get().FindSprite(name)) return;
  constexpr int N = 64;
  std::vector<uint8_t> px(N * N * 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Pixel centres mapped to -1..1: column 0 gives -0.984 and column 63 gives 0.984. One pixel
      // is 1/32 wide in these units, which is the scale Edge relies on.
      const float u = (x + 0.5f) / N * 2 - 1, v = (y + 0.5f) / N * 2 - 1;
      const float a = std::clamp(coverage(u, v), 0.0f, 1.0f);
      uint8_t* p = &px[static_cast<size_t>((y * N + x) * 4)];
      // The colour is written at full strength even where the coverage is 0; only alpha carries
      // the shape, so softened edges do not darken. The channels of `colour` must lie in 0..1, as
      // they are not clamped here.
      p[0] = static_cast<uint8_t>(colour.r * 255);
      p[1] = static_cast<uint8_t>(colour.g * 255);
      p[2] = static_cast<uint8_t>(colour.b * 255);
      p[3] = static_cast<uint8_t>(a * colour.a * 255);
    }
  UIAtlas::Get().AddSprite(name, N, N, px.data());
}

// Soft edge: 1 inside (d < 0), 0 outside, over about a pixel.
float Edge(float d) { return std::clamp(0.5f - d * 32, 0.0f, 1.0f); }

// The shapes are written as distances, negative inside, and turned into coverage by Edge. Taking
// the maximum of two coverages joins shapes; multiplying them keeps just the overlap.
void DrawScreenPictures() {
  const glm::vec4 white{1, 1, 1, 1};
  auto almond = [](float u, float v) {
    // The eye's outline: two arcs meeting at the corners.
    const float h = 0.55f * (1 - u * u);
    return std::abs(v) - h;
  };
  DrawPicture(
      "EyeOpen",
      [&](float u, float v) {
        // The absolute value turns the filled almond into a line along its outline, reaching 0.06,
        // about two pixels, to either side.
        const float outline = Edge(std::abs(almond(u, v)) - 0.06f);
        const float pupil = Edge(std::sqrt(u * u + v * v) - 0.26f);
        return std::max(outline, pupil);
      },
      white);
  DrawPicture(
      "EyeClosed",
      [&](float u, float v) {
        // Keeps the arc on the positive half of v alone, as a lowered lid.
        const float lid = v > 0 ? Edge(std::abs(almond(u, v)) - 0.06f) : 0.0f;
        // |u + v| / 1.414 is the distance to the diagonal u = -v; the second factor cuts the
        // stroke off at |u| = 0.8.
        const float slash = Edge(std::abs(u + v) / 1.414f - 0.06f) * Edge(std::abs(u) - 0.8f);
        return std::max(lid, slash);
      },
      white);
  // Chevrons: pointing down while the filter is closed (it opens downwards), up when open.
  auto chevron = [](float u, float v, float dir) {
    // The centre line of the arms is v = 0.25 - 0.8|u|: the tip lies at 0.25 for u = 0 and the
    // ends at -0.23 for u = 0.6.
    const float d = std::abs(v * dir - (0.35f - std::abs(u) * 0.8f) * dir + 0.1f * dir);
    return Edge(d - 0.09f) * Edge(std::abs(u) - 0.6f);
  };
  DrawPicture(
      "FilterClosed", [&](float u, float v) { return chevron(u, v, -1); }, white);
  // The same chevron mirrored by handing it -v.
  DrawPicture(
      "FilterOpened", [&](float u, float v) { return chevron(u, -v, -1); }, white);
}

// ---- the interface ------------------------------------------------------------------

RectTransform* Rect(SceneObject* o) { return o->GetComponent<RectTransform>(); }
// Gives null for an object without a RectTransform, and callers use the result directly, so pass
// interface objects only.
RectTransform* Rect(Component* c) { return c->Object().GetComponent<RectTransform>(); }

// Anchored at the parent's top left corner; `pos` counts right and down from there.
Text* PlacedLabel(SceneObject* parent, const std::string& name, const std::string& text, float size, glm::vec2 pos,
                  glm::vec2 box, TextAnchor align = TextAnchor::MiddleLeft, glm::vec4 colour = UIStyle::Ink) {
  Text* t = UIFactory::Label(parent, name, text, size, colour);
  t->alignment = align;
  Rect(t)->Place({0, 0}, pos, box);
  return t;
}

Button* ActionButton(SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                     glm::vec2 pos, glm::vec2 size, std::function<void()> click, glm::vec4 colour = UIStyle::Teal) {
  Button* b = UIFactory::TextButton(parent, name, label, anchor, pos, size, colour);
  b->onClick.AddListener(std::move(click));
  return b;
}

// Calls `act` on the session screen, whichever is live when the button is pressed.
std::function<void()> OnScreen(void (GamePlayCanvas::*act)()) {
  // Captures just the member function, never a screen pointer, so a button that outlives its
  // screen does nothing instead of calling into a dead object.
  return [act] {
    if (GamePlayCanvas* s = GamePlayCanvas::instance.Get()) (s->*act)();
  };
}

// Balances and level, top right, in every view.
void BuildBalances(SceneObject* canvas, GamePlayCanvas& screen) {
  // The texts set here are starting values; the screen gets handles to the labels and the bar so
  // that it can update them.
  SceneObject* bar = UIFactory::Panel(canvas, "Balances", {1, 0}, {-16, 16}, {300, 112});
  screen.CoinsShow.Reset(PlacedLabel(bar, "CoinsShow", "0", UIStyle::BodySize, {20, 8}, {130, 44},
                                     TextAnchor::MiddleLeft, glm::vec4(0.72f, 0.52f, 0.05f, 1)));
  screen.CoinsShow->bold = true;
  PlacedLabel(bar, "CoinsCaption", "coins", UIStyle::SmallSize, {20, 44}, {130, 24});
  screen.GemsShow.Reset(PlacedLabel(bar, "GemsShow", "0", UIStyle::BodySize, {160, 8}, {120, 44},
                                    TextAnchor::MiddleLeft, UIStyle::Violet));
  screen.GemsShow->bold = true;
  PlacedLabel(bar, "GemsCaption", "gems", UIStyle::SmallSize, {160, 44}, {120, 24});
  PlacedLabel(bar, "LevelCaption", "Level", UIStyle::SmallSize, {20, 74}, {64, 28});
  screen.PlayerCurrentLevel.Reset(PlacedLabel(bar, "PlayerCurrentLevel", "1", UIStyle::SmallSize, {86, 74}, {44, 28}));
  screen.PlayerCurrentLevel->bold = true;
  Slider* exp = UIFactory::MakeSlider(bar, "ExpBar", {0, 0}, {134, 76}, {146, 24});
  // The bar is a display; the player must not be able to drag it.
  exp->interactable = false;
  screen.ExpBar.Reset(exp);
}

// The wall view: the tool list with its filter on the left, the details panel on the
// right, the wall's slider and the shop, hint, settings and menu buttons along the bottom.
void BuildWallUi(SceneObject* canvas, GamePlayCanvas& screen, float wallLeft, float wallRight) {
  SceneObject* ui = UIFactory::Element(canvas, "ToolSelectionUI", {0, 0}, {0, 0}, {0, 0});
  Rect(ui)->Fill();
  // Hidden before its children are added. That is why the label lookups below pass true: they have
  // to find texts under an inactive parent.
  ui->SetActive(false);
  screen.ToolSelectionUI.Reset(ui);

  ActionButton(ui, "ChooseButton", "Tool list", {0, 0}, {16, 16}, {300, 72}, OnScreen(&GamePlayCanvas::ChooseBTN));

  // The list.
  SceneObject* list = UIFactory::Panel(ui, "ButtonScroll", {0, 0}, {16, 100}, {300, 508});
  screen.ButtonScroll.Reset(list);
  Button* filter = ActionButton(list, "FilterButton", "Filter", {0, 0}, {12, 12}, {276, 64},
                                OnScreen(&GamePlayCanvas::OpenFilter), UIStyle::Gold);
  Image* arrow =
      UIFactory::ImageBox(&filter->Object(), "Arrow", {1, 0.5f}, {-14, 0}, {36, 36}, glm::vec4(1), "FilterClosed");
  // The arrow lies on top of the filter button and would otherwise catch the press meant for it.
  arrow->raycastTarget = false;
  // The handle is to the arrow picture, not the button. The two names that follow must match the
  // sprites drawn by DrawScreenPictures.
  screen.FilterOptionsButton.Reset(&arrow->Object());
  screen.FilterOpen = "FilterOpened";
  screen.FilterClose = "FilterClosed";
  ScrollRect* scroll = UIFactory::MakeScrollView(list, "ToolScroll", {0, 0}, {12, 88}, {276, 408}, 8);
  screen.ButtonScrollContent.Reset(&scroll->content->Object());

  // The filter's options drop over the list; its animator lives on their parent.
  SceneObject* filterRoot = UIFactory::Element(list, "Filter", {0, 0}, {12, 80}, {276, 272});
  SceneObject* options = UIFactory::Panel(filterRoot, "FilterOptions", {0, 0}, {0, 0}, {276, 272}, UIStyle::CreamDark);
  Rect(options)->Pivot = {0, 0};  // it grows down from the filter button
  auto* grid = options->AddComponent<GridLayoutGroup>();
  // Two columns fill the panel exactly: 2 * 124 + 12 + 2 * 8 = 276. Three rows need 3 * 72 + 2 *
  // 10 + 16 = 252 of the 272 height, so a fourth row would not fit.
  grid->cellSize = {124, 72};
  grid->spacing = {12, 10};
  grid->padding = {8, 8, 8, 8};
  grid->constraintCount = 2;
  const std::pair<const char*, int> filters[] = {{"Scrub", 0}, {"Wipers", 1},  {"Soaps", 2},
                                                 {"Water", 3}, {"Brushes", 4}, {"All", 5}};
  for (auto [label, number] : filters) {
    Button* b = UIFactory::TextButton(options, std::string("Filter") + std::to_string(number), label);
    b->Object().GetComponentInChildren<Text>(true)->fontSize = UIStyle::SmallSize;
    // The number is captured by value, as the loop variable is gone by the time of the press. It
    // is the argument the screen filters by, so the labels and numbers in the table belong
    // together.
    b->onClick.AddListener([number] {
      if (GamePlayCanvas* s = GamePlayCanvas::instance.Get()) s->SetAllAvailableToolScroll(number);
    });
  }
  options->SetActive(false);
  screen.FilterOptions.Reset(options);
  // On the parent because the clips switch FilterOptions on and off: an animator on that object
  // would go inactive with it and could not open it again. Clip paths are relative to this parent,
  // so the child's name has to stay the same.
  auto* anim = filterRoot->AddComponent<Animator>();
  auto closed = std::make_shared<AnimationClip>("Closed", 0.01f);
  closed->Track("FilterOptions", AnimChannel::Active, {{0, 0}});
  anim->AddState("Closed", closed);
  anim->AddState("ToolsFilterAnim", clips::PanelOpen("FilterOptions"));
  anim->AddState("FilterOptionCloseAnim", clips::PanelClose("FilterOptions"));
  screen.ToolsFilterAnimator.Reset(anim);

  // The details of the presented tool.
  SceneObject* details = UIFactory::Panel(ui, "ToolDetailsPanel", {1, 0}, {-176, 140}, {430, 464});
  details->SetActive(false);
  screen.ToolDetailsPanel.Reset(details);
  screen.ToolNameText.Reset(PlacedLabel(details, "ToolNameText", "", UIStyle::TitleSize, {24, 16}, {286, 52}));
  screen.ToolNameText->bold = true;
  // More of the presented tool (or a bigger tank) straight from its details: the shop on
  // the tool's family.
  ActionButton(details, "BuyMoreButton", "Shop", {0, 0}, {318, 18}, {92, 48}, OnScreen(&GamePlayCanvas::OpenShop),
               UIStyle::Gold)
      ->Object()
      .GetComponentInChildren<Text>(true)
      ->fontSize = UIStyle::SmallSize;
  // The lines of this panel are placed by hand: this one ends at 72 + 116 = 188 and the next
  // starts at 192, and so on down to the buttons at 324. A taller line means moving everything
  // below it.
  screen.ToolDiscriptionText.Reset(
      PlacedLabel(details, "ToolDiscriptionText", "", UIStyle::SmallSize, {24, 72}, {382, 116}, TextAnchor::UpperLeft));
  screen.ToolEffectivenessText.Reset(PlacedLabel(details, "ToolEffectivenessText", "", UIStyle::SmallSize, {24, 192},
                                                 {382, 56}, TextAnchor::UpperLeft,
                                                 UIStyle::Teal * 0.8f + glm::vec4(0, 0, 0, 0.2f)));
  screen.ToolAmountPtext.Reset(PlacedLabel(details, "ToolAmountPtext", "", UIStyle::BodySize, {24, 256}, {230, 56}));
  SceneObject* box = UIFactory::Panel(details, "StockBox", {0, 0}, {262, 256}, {144, 56}, UIStyle::CreamDark);
  screen.ToolAmounttext.Reset(
      PlacedLabel(box, "ToolAmounttext", "", UIStyle::BodySize, {0, 0}, {144, 56}, TextAnchor::MiddleCenter));
  screen.ToolAmounttext->bold = true;
  // One element around both buttons, so that the pair can be shown or hidden together.
  SceneObject* choose = UIFactory::Element(details, "SelectToolOpt", {0, 0}, {0, 324}, {430, 112});
  screen.SelectToolOpt.Reset(choose);
  ActionButton(choose, "SelectToolButton", "Take it", {0, 0}, {24, 12}, {220, 80},
               OnScreen(&GamePlayCanvas::SelectToolButton));
  ActionButton(choose, "SelectNoToolButton", "Put back", {0, 0}, {260, 12}, {146, 80},
               OnScreen(&GamePlayCanvas::SelectNoTool), HoneyDark);

  // Along the bottom: the wall's slider, then the other screens.
  SceneObject* bottom = UIFactory::Panel(ui, "WallBar", {0.5f, 1}, {-80, -16}, {880, 88});
  // The bar is laid out by hand as well: the last button ends at 758 + 110 = 868 of 880, so
  // another button needs a wider bar.
  PlacedLabel(bottom, "SlideCaption", "Look along", UIStyle::SmallSize, {16, 0}, {120, 88});
  Slider* slide = UIFactory::MakeSlider(bottom, "WallSlider", {0, 0}, {140, 24}, {230, 40});
  slide->minValue = wallLeft;
  slide->maxValue = wallRight;
  // Set after the range, and matching the x at which BuildWall put the camera, so handle and view
  // agree from the start. No listener is called for it.
  slide->SetValueWithoutNotify(WallViewStartX);
  slide->onValueChanged.AddListener([](float v) {
    if (GamePlayCanvas* s = GamePlayCanvas::instance.Get()) s->OnSliderValueChanged(v);
  });
  ActionButton(bottom, "HintButton", "Hints", {0, 0}, {386, 10}, {114, 68}, OnScreen(&GamePlayCanvas::HintPanelButton),
               UIStyle::Gold);
  ActionButton(bottom, "ShopButton", "Shop", {0, 0}, {508, 10}, {114, 68}, OnScreen(&GamePlayCanvas::OpenShop));
  ActionButton(bottom, "SettingsButton", "Settings", {0, 0}, {630, 10}, {120, 68},
               OnScreen(&GamePlayCanvas::SettingPanelButton))
      ->Object()
      .GetComponentInChildren<Text>(true)
      ->fontSize = UIStyle::SmallSize;
  Button* leave = ActionButton(bottom, "MenuButton", "Leave", {0, 0}, {758, 10}, {110, 68},
                               OnScreen(&GamePlayCanvas::ReturnToMenu), UIStyle::Warning);
  MeaningColor::On(*leave->Object().GetComponent<Image>(), Meaning::Warning);
}

// The rug view: back to the wall, end, the tool in hand with the water gauge, and the eye
// button that hides the rest; the tool-complete side bar on the left.
void BuildRugUi(SceneObject* canvas, GamePlayCanvas& screen, GameManager& session) {
  SceneObject* ui = UIFactory::Element(canvas, "GamePlayUI", {0, 0}, {0, 0}, {0, 0});
  Rect(ui)->Fill();
  ui->SetActive(false);
  screen.GamePlayUI.Reset(ui);

  // The group that the eye button hides. The eye button itself hangs on `ui`, outside this group,
  // so it remains there to bring the group back.
  SceneObject* things = UIFactory::Element(ui, "GamePlayUiThings", {1, 0}, {-16, 144}, {150, 560});
  screen.GamePlayUiThings.Reset(things);
  ActionButton(things, "ChooseToolsButton", "Tools", {0, 0}, {0, 0}, {150, 72},
               OnScreen(&GamePlayCanvas::ChooseToolsButton));
  ActionButton(
      things, "EndButton", "Finish", {0, 0}, {0, 84}, {150, 72},
      [] {
        // Ending belongs to the session driver, not the screen, so this button cannot go through
        // OnScreen.
        if (GameManager* gm = GameManager::instance.Get()) gm->EndButton();
      },
      UIStyle::Gold);
  SceneObject* hand = UIFactory::Panel(things, "InHand", {0, 0}, {0, 168}, {150, 150});
  screen.CurrentToolImage.Reset(
      UIFactory::ImageBox(hand, "CurrentToolImage", {0.5f, 0.5f}, {0, 0}, {112, 112}, glm::vec4(1)));
  SceneObject* gauge = UIFactory::Panel(things, "WaterGauge", {0, 0}, {45, 330}, {60, 220}, UIStyle::CreamDark);
  gauge->SetActive(false);
  Image* level =
      UIFactory::ImageBox(gauge, "WaterLevel", {0.5f, 0.5f}, {0, 0}, {36, 196}, glm::vec4(0.30f, 0.60f, 0.90f, 1));
  // fillAmount, from 0 for empty to 1 for full, has an effect just for the filled type, so the
  // type is part of making the gauge work.
  level->type = ImageType::Filled;
  level->fillMethod = FillMethod::Vertical;
  level->fillAmount = 0;
  screen.WaterLevel.Reset(level);

  Button* eye =
      ActionButton(ui, "ShowUnShowButton", "", {1, 1}, {-180, -16}, {88, 88},
                   OnScreen(&GamePlayCanvas::ShowUnShowButtonFunc), UIStyle::Ink * 0.6f + glm::vec4(0, 0, 0, 0.4f));
  // The handle is to the picture inside the button, whose sprite changes between the two names
  // below; the button stays the same.
  screen.ShowUnShowButton.Reset(
      UIFactory::ImageBox(&eye->Object(), "Eye", {0.5f, 0.5f}, {0, 0}, {60, 60}, glm::vec4(1), "EyeOpen"));
  screen.ShowUnShowButton->raycastTarget = false;
  screen.OpenEye = "EyeOpen";
  screen.CloseEye = "EyeClosed";

  // A child of the canvas rather than of GamePlayUI, so hiding the rug view's interface does not
  // hide this bar with it.
  SceneObject* done = UIFactory::Panel(canvas, "CompleteToolSideBar", {0, 0.5f}, {16, 0}, {300, 200});
  PlacedLabel(done, "Title", "Tool done!", UIStyle::BodySize, {20, 14}, {260, 44})->bold = true;
  PlacedLabel(done, "Text", "Pick the next one from the wall.", UIStyle::SmallSize, {20, 58}, {260, 56},
              TextAnchor::UpperLeft);
  ActionButton(done, "BackToWall", "Tool wall", {0, 0}, {20, 116}, {260, 70},
               OnScreen(&GamePlayCanvas::ChooseToolsButton));
  done->SetActive(false);
  screen.CompleteToolSideBar.Reset(done);

  // The two progress bars of the session driver show once a tool is in hand.
  // (the bar's fill image sits in the bar, the bar in the panel).
  SceneObject* bar = session.fillImage ? session.fillImage->Object().Parent() : nullptr;
  if (SceneObject* bars = bar ? bar->Parent() : nullptr) {
    bars->SetActive(false);
    screen.ProgressBar.Reset(bars);
  }
}

// One row of the tool list, copied per available tool.
void RegisterListButton(World& world) {
  // The world may already hold the template from an earlier build of the screen; registering
  // happens once per world.
  if (world.HasTemplate("ToolListButton")) return;
  world.RegisterTemplate("ToolListButton", [](SceneObject& o) {
    o.SetLayer(5);
    o.AddComponent<RectTransform>()->SizeDelta = {260, 76};
    auto* bg = o.AddComponent<Image>();
    bg->color = glm::vec4(1);
    bg->sprite = UIAtlas::Get().FindSprite("Button");
    bg->type = ImageType::Sliced;
    auto* button = o.AddComponent<Button>();
    auto* script = o.AddComponent<ToolButtonScript>();
    script->ToolImage.Reset(UIFactory::ImageBox(&o, "ToolImage", {0, 0.5f}, {10, 0}, {56, 56}, glm::vec4(1)));
    script->ToolImage->raycastTarget = false;
    Text* name = PlacedLabel(&o, "ToolName", "", UIStyle::SmallSize, {76, 0}, {176, 76});
    name->wrap = true;
    script->ToolName.Reset(name);
    button->onClick.AddListener([&o] {
      if (auto* s = o.GetComponent<ToolButtonScript>()) s->ShowToolDes();
    });
  });
}

}  // namespace

// Can be called in any order with BuildToolWall and more than once, since DrawToolIcon skips
// pictures that exist.
void DrawToolIcons(const std::vector<ToolClen>& catalogue) {
  for (const ToolClen& record : catalogue) DrawToolIcon(record);
}

bool TakeToolFromWall(int toolId) {
  GamePlayCanvas* screen = GamePlayCanvas::instance.Get();
  GameManager* session = GameManager::instance.Get();
  if (!screen || !session) return false;
  bool available = false;
  // Checked before the screen is touched, so asking for a tool that is not available leaves the
  // view as it was.
  for (const ToolClen* t : session->AvailableTools) available = available || t->ToolID == toolId;
  if (!available) return false;
  if (!screen->ToolSelectionAllowed) {
    // The opening starts the game through a delayed call. It is cancelled before StartGame is
    // called by hand, or it would run a second time later.
    screen->CancelInvoke("StartGame");
    screen->StartGame();
  }
  // From the rug view the way to another tool leads over the wall.
  if (!screen->ToolSelectionUI || !screen->ToolSelectionUI->ActiveSelf()) screen->ChooseToolsButton();
  screen->PresentWallTool(toolId);
  WallTools* wall = screen->CurrentWallTool.Get();
  // Confirms that the screen really presents the requested tool, so that a tool without a peg is
  // not answered by taking whichever one was presented before.
  if (!wall || wall->ToolNum != toolId) return false;
  if (!wall->ThisTool) wall->SetTool();
  if (!screen->TakePresentedTool()) return false;
  // A script acts on the rug at once: no waiting for the camera to blend down to it.
  if (Camera* camera = Camera::Main())
    if (auto* rig = camera->Object().GetComponent<CameraRig>()) rig->Snap();
  // The answer comes from the session, not the screen: it is true when the tool in hand exists and
  // has the requested id.
  return session->CurrentTool && session->CurrentToolProperties && session->CurrentToolProperties->ToolID == toolId;
}

// Order matters here: sprites and the row template come before the widgets that name them, and the
// wall before the screen that gets handles to its tools and camera.
void BuildToolWall(GameManager& session) {
  DrawScreenPictures();
  if (GameHandler* player = GameHandler::instance.Get())
    for (const ToolClen& record : player->CleaningTool) DrawToolIcon(record);
  RegisterListButton(World::Current());

  SceneObject* rugView = Find("RugView");
  // A room without a rug view still gets its wall and interface; the screen's rug camera handle is
  // then empty.
  if (rugView) GiveRugViewItsOpening(*rugView);
  Wall wall = BuildWall(session);
  // How far the slider may move the view to either side: 5.8 / 2 - 1.3 = 1.6. The maximum with 0
  // keeps a narrow wall from giving a negative reach, which would swap the slider's ends: 4
  // columns would give 1.16 - 1.3 = -0.14.
  const float reach = std::max(0.0f, (ToolWallColumns * Pitch.x) * 0.5f - 1.3f);

  SceneObject* canvas = Find("MainCanvas");
  if (!canvas) {
    canvas = UIFactory::Canvas("MainCanvas");
    canvas->SetName("MainCanvas");
  }
  GamePlayCanvas* screen = nullptr;
  CreateObject("GamePlayCanvas", nullptr, [&](SceneObject& o) {
    screen = o.AddComponent<GamePlayCanvas>();
    o.AddComponent<WallToolPicker>();
  });
  screen->ButtonPrefab = "ToolListButton";
  screen->CanvasMain.Reset(canvas);
  screen->MainCanvass.Reset(canvas);
  screen->ToolSelectionCamera.Reset(wall.Camera);
  screen->CarpetCleaningCamera.Reset(rugView);
  // `wall` is a local that ends with this function, so the screen takes its own handles to the
  // tools.
  for (WallTools* t : wall.Tools) screen->WallTools.emplace_back(t);
  BuildRugUi(canvas, *screen, session);
  BuildWallUi(canvas, *screen, -reach, reach);
  BuildBalances(canvas, *screen);
  // Last, when the three interface builders have set the screen's handles.
  screen->SetplayerStats();
}

// The icon of a tool in the list and in hand: the family's colour with a mark of its own.
void DrawToolIcon(const ToolClen& record) {
  using namespace rw;
  using namespace palette;
  // A record without a picture name gets no icon, and records sharing a name share the icon of the
  // first one drawn.
  if (record.ToolPic.empty() || UIAtlas::Get().FindSprite(record.ToolPic)) return;
  static const glm::vec4 family[] = {Terracotta, UIStyle::Teal, glm::vec4(0.30f, 0.55f, 0.85f, 1),
                                     glm::vec4(0.35f, 0.35f, 0.40f, 1), glm::vec4(0.55f, 0.36f, 0.85f, 1)};
  // The remainder keeps the index within the five colours: a family value of 5 takes the first
  // colour again.
  const glm::vec4 base = family[static_cast<int>(record._baseToolType) % 5];
  // Id and shape go together: the remainder gives 1 to 6 dots, the quotient turns the ring by 0.45
  // radians for each further six. Ids 2 and 8 both have 3 dots, but those of 8 are turned.
  const int marks = record.ToolID % 6 + 1;
  const float turn = static_cast<float>(record.ToolID / 6) * 0.45f;
  constexpr int N = 64;
  std::vector<uint8_t> px(N * N * 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const float u = (x + 0.5f) / N * 2 - 1, v = (y + 0.5f) / N * 2 - 1;
      const float r = std::sqrt(u * u + v * v);
      const float disc = Edge(r - 0.95f);
      float mark = 0;
      for (int m = 0; m < marks; ++m) {
        const float a = turn + 6.2832f * static_cast<float>(m) / static_cast<float>(marks);
        // Dot centres lie on a circle of radius 0.52. With a dot radius of 0.16 they span 0.36 to
        // 0.68, clear of the core at 0.24 and the rim at 0.95; six dots are 0.52 apart, so they do
        // not touch.
        const float du = u - 0.52f * std::cos(a), dv = v - 0.52f * std::sin(a);
        mark = std::max(mark, Edge(std::sqrt(du * du + dv * dv) - 0.16f));
      }
      const float core = Edge(r - 0.24f);
      // Taking the larger of dot and core, not their sum, caps the mix at 85 percent white, so a
      // tint of the family colour remains in the marks.
      const glm::vec4 c = glm::mix(base, glm::vec4(1), std::max(mark, core) * 0.85f);
      uint8_t* p = &px[static_cast<size_t>((y * N + x) * 4)];
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      // Alpha comes from the disc alone, so the dots and the core never cut holes into the icon.
      p[3] = static_cast<uint8_t>(disc * 255);
    }
  UIAtlas::Get().AddSprite(record.ToolPic, N, N, px.data());
}

}  // namespace content
