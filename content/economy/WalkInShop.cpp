/*
 * Builds a shop the player can look around in: shelving units with a model and a camera view per
 * tool, and a screen panel with a filtered list, group buttons and the chosen tool's details.
 * Units() decides what stands where, and the group buttons and the manager's tool list both depend
 * on its order. The shelves pick their models from the player's tool records while they are being
 * built, so those records should be loaded by then. Templates are registered first;
 * EnsureWalkInShop then returns the standing shop or creates one.
 */
#include "content/economy/WalkInShop.h"

#include <algorithm>
#include <cmath>

#include "content/anim/UiAndRugClips.h"
#include "content/art/Palette.h"
#include "content/cleaning/ToolTemplates.h"
#include "content/economy/EconomyLook.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/PhyscialShopToolsPrefabs.h"
#include "game/economy/PhysicalShopManager.h"
#include "game/economy/PhysicalShopPanel.h"
#include "game/economy/PhysicalShopTools.h"
#include "game/player/GameHandler.h"

namespace content {
namespace {
using namespace rw;
using namespace palette;
using economy::Action;
using economy::Label;

// ---- the shelves ------------------------------------------------------------------

// The four shelving units and the tools on each, by ToolID: the list runs unit by unit,
// so the groups start at rows 0, 9, 14 and 21.
struct Unit {
  const char* Name;
  std::vector<int> Tools;
};
// Built once and returned by reference, so callers can hold on to a unit while looping. The shelf
// tools are appended to the manager in this order, so a tool's place in that list is not its ID:
// place 0 holds ID 2.
const std::vector<Unit>& Units() {
  static const std::vector<Unit> units = {
      {"BrushesAndSqueegees", {2, 10, 12, 17, 9, 3, 11, 13, 14}},
      {"Water", {0, 22, 6, 8, 21}},
      {"Machines", {5, 20, 35, 7, 15, 19, 18}},
      {"SoapsAndSprays", {1, 4, 16, 27, 30, 33, 23, 24, 26, 28, 29, 31, 32, 37, 25, 34, 36}},
  };
  return units;
}

constexpr float SlotWidth = 0.62f;
constexpr float SlotHeight = 0.52f;
constexpr float ShelfDepth = 0.5f;
// Height of the lowest shelf's upper face. Boards are 0.04 thick and centred 0.02 lower, so a tool
// placed at this height stands on the board.
constexpr float FirstShelf = 0.45f;
constexpr float UnitGap = 0.5f;
constexpr int ShelvesPerUnit = 3;
// How far a chosen tool comes forward. The back board sits at positive z, so forward is towards
// negative z.
constexpr float SlideOut = 0.35f;

// Makes one unit with its foot at y 0 and its middle at x 0. Three columns give a width of 3 *
// 0.62 + 0.16 = 2.02. The column count is part of the mesh name, and units with equal counts get
// equal meshes.
MeshPtr ShelfMesh(int columns) {
  const float w = static_cast<float>(columns) * SlotWidth + 0.16f;
  const float top = FirstShelf + ShelvesPerUnit * SlotHeight + 0.1f;
  MeshBuilder b;
  for (float x : {-w / 2, w / 2}) b.Cube({0.06f, top, ShelfDepth}, HoneyDark, MeshBuilder::At({x, top / 2, 0}));
  b.Cube({w, top, 0.03f}, glm::vec4(0.86f, 0.74f, 0.56f, 1), MeshBuilder::At({0, top / 2, ShelfDepth / 2}));
  // Runs one past the shelf count on purpose: three boards carry tools and the fourth closes the
  // unit above the top row.
  for (int s = 0; s <= ShelvesPerUnit; ++s)
    b.Cube({w, 0.04f, ShelfDepth}, Honey, MeshBuilder::At({0, FirstShelf - 0.02f + s * SlotHeight, 0}));
  return b.FlatShade().Build("WalkInShelf" + std::to_string(columns));
}

MeshPtr TankMesh() {
  // Made on first use and then shared by every tool that falls back to it.
  static MeshPtr mesh =
      MeshBuilder()
          .Cylinder(0.14f, 0.34f, 20, glm::vec4(0.35f, 0.62f, 0.92f, 1), MeshBuilder::At({0, 0.17f, 0}))
          .Cylinder(0.05f, 0.06f, 12, Steel, MeshBuilder::At({0, 0.37f, 0}))
          .FlatShade()
          .Build("WalkInTank");
  return mesh;
}

MeshPtr BoxMesh() {
  static MeshPtr mesh = MeshBuilder()
                            .Cube({0.3f, 0.3f, 0.2f}, UIStyle::CreamDark, MeshBuilder::At({0, 0.15f, 0}))
                            .FlatShade()
                            .Build("WalkInBox");
  return mesh;
}

// The model standing in its slot: scaled to fit, its foot on the shelf, its middle on the
// slot's centre line.
void PlaceModel(SceneObject& model, const Mesh& mesh) {
  const glm::vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
  // The lower bound keeps a flat model from causing a division by zero below.
  const glm::vec3 size = glm::max(hi - lo, glm::vec3(0.01f));
  // The tightest of the three slot limits wins, and 1.4 caps the growth of small models. The 0.3
  // by 0.3 by 0.2 box would allow about 1.73, 1.47 and 2.25, so the cap applies and it stands 0.42
  // high.
  const float scale =
      std::min({1.4f, (SlotWidth - 0.1f) / size.x, (SlotHeight - 0.08f) / size.y, (ShelfDepth - 0.05f) / size.z});
  Transform& t = model.GetTransform();
  t.LocalScale = glm::vec3(scale);
  const glm::vec3 centre = (lo + hi) * 0.5f;
  // The offsets are multiplied by the scale because the mesh is scaled before it is moved;
  // unscaled ones would leave the model floating or sunk.
  t.LocalPosition = {-centre.x * scale, -lo.y * scale, -centre.z * scale};
}

void BuildShelves(SceneObject& root) {
  auto* manager = root.AddComponent<PhysicalShopManager>();
  // May be null. No records are found then, and every slot gets the plain box.
  GameHandler* player = GameHandler::instance.Get();
  float x = 0;
  std::vector<float> widths;
  // All widths are needed before the first unit can be placed. With 3, 2, 3 and 6 columns they are
  // 2.02, 1.40, 2.02 and 3.88; three gaps of 0.5 bring the total to 10.82, so the row starts at x
  // -5.41 and is centred on the root.
  for (const Unit& u : Units()) widths.push_back(std::ceil(u.Tools.size() / 3.0f) * SlotWidth + 0.16f);
  float total = UnitGap * (static_cast<float>(widths.size()) - 1);
  for (float w : widths) total += w;
  x = -total / 2;
  for (size_t k = 0; k < Units().size(); ++k) {
    const Unit& unit = Units()[k];
    // Has to match the rounding used for the widths above. The 3 is the number of shelves in a
    // unit, so it changes together with ShelvesPerUnit.
    const int columns = static_cast<int>(std::ceil(unit.Tools.size() / 3.0f));
    SceneObject* shelf = CreateObject(unit.Name, &root);
    shelf->GetTransform().LocalPosition = {x + widths[k] / 2, 0, 0};
    shelf->AddComponent<MeshRenderer>(ShelfMesh(columns), Material::MakeLit(glm::vec4(1)));
    for (size_t i = 0; i < unit.Tools.size(); ++i) {
      const int id = unit.Tools[i];
      const ToolClen* record = player ? player->FindTool(id) : nullptr;
      // Slots fill from left to right, top shelf first. In the nine-tool unit, item 4 gives row 1
      // and column 1: the middle slot, at x 0 and y 0.97. Rounding the columns up keeps the row at
      // 2 or less.
      const int row = static_cast<int>(i) / columns, col = static_cast<int>(i) % columns;
      const glm::vec3 at{(static_cast<float>(col) - (columns - 1) * 0.5f) * SlotWidth,
                         FirstShelf + static_cast<float>(ShelvesPerUnit - 1 - row) * SlotHeight, 0.02f};
      SceneObject* spot = CreateObject("ShelfTool" + std::to_string(id), shelf);
      spot->GetTransform().LocalPosition = at;
      auto* tool = spot->AddComponent<PhysicalShopTools>();
      tool->ToolId = id;
      // Both the resting and the forward position are local to the shelf, like the spot's own
      // position.
      tool->CurrentPos = at;
      tool->ForwardPos = at + glm::vec3(0, 0.04f, -SlideOut);
      // The tool's own model comes first. Without a record, a prefab name or a mesh for it, a
      // water capacity tool gets the tank and anything else the box.
      MeshPtr mesh = record && !record->ToolPrefab.empty() ? ToolModelMesh(record->ToolPrefab) : nullptr;
      if (!mesh) mesh = record && record->ToolType == TType::WaterCapacity ? TankMesh() : BoxMesh();
      // The model hangs below the spot so that its fitting scale and offset stay apart from the
      // spot's position, which marks the slot.
      SceneObject* model = CreateObject("Model", spot);
      model->AddComponent<MeshRenderer>(mesh, Material::MakeLit(glm::vec4(1)));
      PlaceModel(*model, *mesh);
      // The view framing the chosen tool, where it stands once slid forward.
      SceneObject* cam = CreateObject("View" + std::to_string(id), shelf);
      const glm::vec3 seen = tool->ForwardPos + glm::vec3(0, 0.18f, 0);
      cam->GetTransform().LocalPosition = seen + glm::vec3(0.22f, 0.1f, -1.0f);
      // LookAt is given a world point, put together by adding positions. That holds while the root
      // is neither turned nor scaled; moving the root afterwards shifts view and target alike and
      // keeps the aim.
      cam->GetTransform().LookAt(shelf->GetTransform().LocalPosition + root.GetTransform().Position() + seen);
      auto* vc = cam->AddComponent<VirtualCamera>();
      // Higher than the overview's 25, so a tool's view ranks above it. Both kinds start inactive.
      vc->Priority = 30;
      vc->FieldOfView = 42;
      cam->SetActive(false);
      tool->ToolCamera.Reset(cam);
      manager->AllPhysicalTools.emplace_back(tool);
    }
    x += widths[k] + UnitGap;
  }
  SceneObject* over = CreateObject("OverLookCam", &root);
  // The distance grows with the row of units: 10.82 * 0.56 puts the camera about 6.06 in front.
  over->GetTransform().LocalPosition = {0, 1.4f, -total * 0.56f};
  over->GetTransform().LookAt(root.GetTransform().Position() + glm::vec3(0, 1.1f, 0));
  auto* vc = over->AddComponent<VirtualCamera>();
  vc->Priority = 25;
  vc->FieldOfView = 55;
  over->SetActive(false);
  manager->OverLookCam.Reset(over);
}

// ---- the panel --------------------------------------------------------------------

void BuildPanel(SceneObject& root) {
  root.SetLayer(5);
  // A root that already has a rect keeps its own layout; a new one fills its parent.
  if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>()->Fill();
  auto* panel = root.AddComponent<PhysicalShopPanel>();
  Handle<PhysicalShopPanel> h(panel);
  economy::DrawCatalogueIcons();
  economy::DrawCurrencyPictures();

  SceneObject* bar = UIFactory::Panel(&root, "Balance", {1, 0}, {-16, 16}, {220, 64});
  UIFactory::ImageBox(bar, "CoinIcon", {0, 0}, {16, 12}, {40, 40}, glm::vec4(1), "CoinIcon")->raycastTarget = false;
  panel->CoinsText.Reset(
      Label(bar, "Coins", "0", UIStyle::BodySize, {64, 10}, {140, 44}, true, glm::vec4(0.72f, 0.52f, 0.05f, 1)));
  panel->CoinsText->bold = true;

  // The list with its filter, on the left.
  SceneObject* list = UIFactory::Panel(&root, "ToolList", {0, 0}, {16, 16}, {300, 620});
  Button* filter = Action(
      list, "FilterButton", "Filter", {12, 12}, {276, 60},
      [h] {
        if (h) h->OpenFilter();
      },
      UIStyle::Gold);
  panel->FilterOptionsButton.Reset(&filter->Object());
  // Open and closed share one sprite, so the filter button looks the same in both states.
  panel->FilterOpen = panel->FilterClose = "Button";
  ScrollRect* scroll = UIFactory::MakeScrollView(list, "ToolScroll", {0, 0}, {12, 84}, {276, 524}, 8);
  panel->Content.Reset(&scroll->content->Object());
  panel->RowPrefab = "Shop/WalkInRow";
  // This parent carries the animator, and the clips find "FilterOptions" below it by name. The
  // object they switch off is therefore not the one running them, and renaming the child would
  // break all three states.
  SceneObject* filterRoot = UIFactory::Element(list, "Filter", {0, 0}, {12, 76}, {276, 272});
  SceneObject* options = UIFactory::Panel(filterRoot, "FilterOptions", {0, 0}, {0, 0}, {276, 272}, UIStyle::CreamDark);
  options->GetComponent<RectTransform>()->Pivot = {0, 0};
  auto* grid = options->AddComponent<GridLayoutGroup>();
  // Two columns fill the panel exactly: 2 * 124 + 12 + 16 = 276. Three rows need 252 of the 272
  // height.
  grid->cellSize = {124, 72};
  grid->spacing = {12, 10};
  grid->padding = {8, 8, 8, 8};
  grid->constraintCount = 2;
  // Numbers 0 to 4 follow the tool shop's section order, and 5 asks for everything.
  const std::pair<const char*, int> filters[] = {{"Scrub", 0}, {"Wipers", 1},  {"Soaps", 2},
                                                 {"Water", 3}, {"Brushes", 4}, {"All", 5}};
  for (auto [label, number] : filters) {
    Button* b = UIFactory::TextButton(options, std::string("Filter") + std::to_string(number), label);
    b->Object().GetComponentInChildren<Text>(true)->fontSize = UIStyle::SmallSize;
    // The number is copied into n because a structured binding cannot be captured directly before
    // C++20.
    b->onClick.AddListener([h, n = number] {
      if (h) h->SetAllAvailableToolScroll(n);
    });
  }
  // Agrees with the "Closed" state, which also holds the options inactive.
  options->SetActive(false);
  panel->FilterOptions.Reset(options);
  auto* anim = filterRoot->AddComponent<Animator>();
  // The first state is where it starts: closed.
  auto closed = std::make_shared<AnimationClip>("Closed", 0.01f);
  closed->Track("FilterOptions", AnimChannel::Active, {{0, 0}});
  anim->AddState("Closed", closed);
  anim->AddState("ToolsFilterAnim", clips::PanelOpen("FilterOptions"));
  anim->AddState("FilterOptionCloseAnim", clips::PanelClose("FilterOptions"));
  panel->ToolsFilterAnimator.Reset(anim);

  // The first page: the four groups of shelves.
  SceneObject* first = UIFactory::Panel(&root, "InitialPanel", {0.5f, 1}, {160, -24}, {780, 190});
  Label(first, "Title", "Walk in and look around", UIStyle::BodySize, {0, 10}, {780, 44}, false)->bold = true;
  // The index goes to GoToTools as the group number, so these captions must keep the order of
  // Units().
  const char* groups[] = {"Brushes and squeegees", "Water", "Machines", "Soaps and sprays"};
  for (int a = 0; a < 4; ++a) {
    Button* b = Action(first, "Group" + std::to_string(a), groups[a], {20 + static_cast<float>(a) * 188, 72}, {176, 96},
                       [h, a] {
                         if (h) h->GoToTools(a);
                       });
    b->Object().GetComponentInChildren<Text>()->fontSize = UIStyle::SmallSize;
  }
  panel->InitialPanel.Reset(first);

  // The chosen tool.
  SceneObject* info = UIFactory::Panel(&root, "InfoPanel", {1, 0}, {-16, 96}, {420, 540});
  panel->Toolname.Reset(Label(info, "Toolname", "", UIStyle::TitleSize - 6, {22, 14}, {380, 52}));
  panel->Toolname->bold = true;
  panel->Description.Reset(Label(info, "Description", "", UIStyle::SmallSize, {22, 70}, {380, 140}));
  panel->Description->alignment = TextAnchor::UpperLeft;
  // Multiplying by 0.8 darkens the teal but also lowers its alpha; for an opaque colour the added
  // 0.2 brings alpha back to 1.
  panel->Effectiveness.Reset(Label(info, "Effectiveness", "", UIStyle::SmallSize, {22, 214}, {380, 80}, true,
                                   UIStyle::Teal * 0.8f + glm::vec4(0, 0, 0, 0.2f)));
  panel->Effectiveness->alignment = TextAnchor::UpperLeft;
  panel->OwnedAmount.Reset(Label(info, "OwnedAmount", "", UIStyle::SmallSize + 2, {22, 300}, {380, 44}));
  panel->OwnedAmount->bold = true;
  SceneObject* cost = UIFactory::Panel(info, "CostBox", {0, 0}, {22, 352}, {376, 56}, UIStyle::CreamDark);
  panel->BuyingCost.Reset(Label(cost, "BuyingCost", "", UIStyle::SmallSize + 2, {0, 0}, {376, 56}, false,
                                glm::vec4(0.72f, 0.52f, 0.05f, 1)));
  Button* buy = Action(info, "BuyButton", "Buy", {70, 428}, {280, 88}, [h] {
    if (h) h->BuyToolButton();
  });
  panel->BuyButton.Reset(buy);
  panel->BuyOrOwnedButtonText.Reset(buy->Object().GetComponentInChildren<Text>());
  // Stays hidden along with the side buttons below, leaving the first page with its group buttons
  // as the opening view.
  info->SetActive(false);
  panel->InfoPanel.Reset(info);

  SceneObject* side = UIFactory::Element(&root, "SideButtons", {0.5f, 1}, {-60, -24}, {300, 88});
  // The argument gives the direction: 0 steps back, 1 steps forward.
  Action(
      side, "PrevButton", "<", {0, 0}, {130, 84},
      [h] {
        if (h) h->NextOrbackTool(0);
      },
      UIStyle::CreamDark);
  Action(
      side, "NextButton", ">", {170, 0}, {130, 84},
      [h] {
        if (h) h->NextOrbackTool(1);
      },
      UIStyle::CreamDark);
  side->SetActive(false);
  panel->SideButtons.Reset(side);
}

void BuildRow(SceneObject& root) {
  root.SetLayer(5);
  root.AddComponent<RectTransform>()->SizeDelta = {260, 76};
  Image* bg = root.AddComponent<Image>();
  bg->color = UIStyle::Cream;
  bg->SetSprite("Button");
  bg->type = ImageType::Sliced;
  auto* row = root.AddComponent<PhyscialShopToolsPrefabs>();
  Handle<PhyscialShopToolsPrefabs> h(row);
  // The whole row is the button, and its picture ignores raycasts so that a click on it still
  // reaches the row.
  root.AddComponent<Button>()->onClick.AddListener([h] {
    if (h) h->SteToolData();
  });
  row->ToolImage.Reset(UIFactory::ImageBox(&root, "ToolImage", {0, 0}, {8, 6}, {64, 64}, glm::vec4(1)));
  row->ToolImage->raycastTarget = false;
  row->ToolName.Reset(Label(&root, "ToolName", "", UIStyle::SmallSize, {80, 0}, {176, 76}));
}
}  // namespace

// Must run before EnsureWalkInShop, which creates the shelves by template name. "Shop/WalkInRow"
// is also the name the panel keeps for its rows.
void RegisterWalkInShopTemplates(World& world) {
  world.RegisterTemplate(WalkInShopTemplate, BuildShelves);
  world.RegisterTemplate(PhysicalShopPanel::TemplateName, BuildPanel);
  world.RegisterTemplate("Shop/WalkInRow", BuildRow);
}

// Can be called repeatedly: once a shop manager exists its object is returned and nothing is
// built.
SceneObject* EnsureWalkInShop() {
  if (PhysicalShopManager::instance) return &PhysicalShopManager::instance->Object();
  World& world = World::Current();
  SceneObject* area = world.Find("WalkInShopArea");
  // The area may be null here; the branch below deals with that case after the shelves exist.
  SceneObject* shelves = world.InstantiateTemplate(WalkInShopTemplate, area);
  if (!area) {
    // A scene without the hub's shop area: the shelves stand on their own, out of the way,
    // and the scene's camera learns to follow the shop's views.
    shelves->GetTransform().SetPosition({40, 0, 0});
    Log::Info("shop: no WalkInShopArea in this scene; the shelves stand at (40, 0, 0)");
    // A camera that already has a rig keeps its own blend time, and a scene without a main camera
    // is left as it is.
    if (SceneObject* cam = world.FindWithTag("MainCamera"))
      if (!cam->GetComponent<CameraRig>()) cam->AddComponent<CameraRig>()->DefaultBlendTime = 1.0f;
  }
  return shelves;
}

}  // namespace content
