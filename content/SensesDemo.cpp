/*
 * Builds a small showcase scene that exercises rendering and interface features together.
 * BuildWorkshop makes the lighting, cameras and props, and returns the second camera view;
 * BuildPanel makes the interface and wires a button that switches that view on and off. The rug's
 * picture is computed pixel by pixel, and its sparkles are submitted again on every LateUpdate.
 * Button callbacks reach scene objects through handles, which they test before use.
 */
#include "content/SensesDemo.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Billboards.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace content {
namespace {
using namespace rw;

constexpr glm::vec4 Honey{0.80f, 0.58f, 0.33f, 1};
constexpr glm::vec4 Terracotta{0.78f, 0.40f, 0.28f, 1};
constexpr glm::vec4 CreamWall{0.95f, 0.90f, 0.80f, 1};

// A sparkle above the rug: a handful of billboards that twinkle.
class DemoSparkles : public Component {
  RW_COMPONENT(DemoSparkles)
  void LateUpdate() override {
    auto t = static_cast<float>(Time::Now());
    glm::vec3 c = GetTransform().Position();
    for (int i = 0; i < 14; ++i) {
      // Steps of 2.4 radians, about 137.5 degrees, put successive sparkles far apart, so 14 of
      // them spread around the ring without visible order. The time term turns the whole ring once
      // per 9 or so units of Time::Now().
      float a = static_cast<float>(i) * 2.4f + t * 0.7f;
      // Runs between 0 and 1, with each sparkle one radian out of step with the one before, so
      // they don't flash together. It drives height (0.15 to 0.40 above the rug) and size (0.06 to
      // 0.14) alike.
      float pulse = 0.5f + 0.5f * std::sin(t * 3 + static_cast<float>(i));
      Billboard b;
      b.Position = c + glm::vec3(std::cos(a) * 0.9f, 0.15f + 0.25f * pulse, std::sin(a) * 0.6f);
      b.Size = 0.06f + 0.08f * pulse;
      b.Color = {1, 0.95f, 0.7f, 0.85f};
      Billboards::Submit(b);
    }
  }
};

// A medallion-and-border rug with woven-thread noise, as a texture.
TexturePtr RugTexture() {
  const int w = 256, h = 160;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  auto put = [&](int x, int y, glm::vec3 c) {
    // Threads: a cheap hash gives each pixel a slightly different shade.
    unsigned n = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
    // Uses bits 8 to 15 of the hash, giving a factor from 0.92 to 1.0. The unsigned arithmetic
    // above wraps on overflow, which is well defined, and the same pixel gets the same shade on
    // every run.
    float noise = 0.92f + 0.08f * static_cast<float>((n >> 8) & 255) / 255.0f;
    // Darkens every other pixel in a checkerboard, which reads as over-and-under weaving.
    float weave = (x + y) % 2 ? 1.0f : 0.96f;
    uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    // The clamp matters only for a colour channel above 1; converting a value over 255 to a byte
    // would otherwise be undefined.
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255.0f, c[k] * noise * weave * 255));
    p[3] = 255;
  };
  glm::vec3 field{0.62f, 0.16f, 0.14f}, border{0.12f, 0.20f, 0.38f}, ivory{0.93f, 0.86f, 0.70f},
      gold{0.85f, 0.62f, 0.22f};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance in pixels to the nearest side, 0 on the outermost row or column, so equal values
      // form rectangular frames.
      int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      glm::vec3 c = field;
      // Later tests overwrite earlier ones: the blue frame covers distances 0 to 13, then the
      // ivory stripe replaces 5 to 7 inside it. Swapping the two lines would hide the stripe.
      if (edge < 14) c = border;
      if (edge >= 5 && edge < 8) c = ivory;
      // Each offset from the centre is divided by the medallion's half-size, 71.68 pixels across
      // and 51.2 down. Adding the two gives a diamond whose outline is d = 1. For example, x =
      // 164, y = 80 gives 36 / 71.68, about 0.50, which falls in the ivory ring.
      float dx = std::abs(static_cast<float>(x) - w / 2.0f) / (w * 0.28f);
      float dy = std::abs(static_cast<float>(y) - h / 2.0f) / (h * 0.32f);
      float d = dx + dy;
      // From the centre outwards the rings are gold below 0.3, ivory below 0.55 and blue below 1;
      // the next line adds a thin gold outline up to 1.08. The edge test keeps the medallion off
      // the frame.
      if (edge >= 14 && d < 1) c = d < 0.55f ? (d < 0.3f ? gold : ivory) : border;
      if (edge >= 14 && d >= 1 && d < 1.08f) c = gold;
      put(x, y, c);
    }
  auto t = std::make_shared<Texture>(w, h, Texture::Format::RGBA8, px.data());
  return t;
}

SceneObject* BuildWorkshop() {
  RenderSettings& rs = RenderSettings::Current();
  rs.AmbientSky = {0.70f, 0.76f, 0.86f};
  rs.AmbientGround = {0.55f, 0.42f, 0.30f};
  rs.FogColor = {0.88f, 0.86f, 0.82f};
  rs.FogStart = 12;
  rs.FogEnd = 45;

  SceneObject* cam = CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* c = cam->AddComponent<Camera>();
  // Same colour as the fog, so distant surfaces fade into the background without a visible edge.
  c->BackgroundColor = {0.88f, 0.86f, 0.82f, 1};
  cam->AddComponent<CameraRig>()->DefaultBlendTime = 2.0f;

  SceneObject* shopView = CreateObject("ShopView");
  shopView->GetTransform().SetPosition({0, 4.2f, -6.5f});
  shopView->GetTransform().LookAt({1.4f, 0.3f, 0});  // the panel covers the right of the screen
  shopView->AddComponent<VirtualCamera>();
  SceneObject* wallView = CreateObject("ToolWallView");
  wallView->GetTransform().SetPosition({-1.0f, 2.6f, -4.0f});
  wallView->GetTransform().LookAt({-1.2f, 1.0f, 2.5f});
  wallView->AddComponent<VirtualCamera>()->FieldOfView = 50;
  // Starts switched off, leaving ShopView as the only active view. ShopView stays active
  // throughout; only this one is toggled.
  wallView->SetActive(false);

  SceneObject* sun = CreateObject("Sun");
  sun->GetTransform().SetEulerAngles({52, 35, 0});
  sun->AddComponent<Light>();

  auto lit = [](glm::vec4 color) { return Material::MakeLit(color); };
  SceneObject* floor = CreateObject("Floor");
  floor->SetTag("Floor");
  floor->AddComponent<MeshRenderer>(MeshBuilder().Plane({14, 10}).Build("Floor"), lit(Honey))->CastShadows = false;
  SceneObject* wall = CreateObject("BackWall");
  wall->GetTransform().SetPosition({0, 2.5f, 3});
  // A plane is built lying flat, as the floor uses it, so it is tipped up to make a wall. Its
  // centre at 2.5 is half its height of 5, which puts the lower edge on the floor.
  wall->GetTransform().SetEulerAngles({-90, 0, 0});
  wall->AddComponent<MeshRenderer>(MeshBuilder().Plane({14, 5}).Build("Wall"), lit(CreamWall))->CastShadows = false;

  SceneObject* rug = CreateObject("Rug");
  rug->SetTag("Dirt");
  // Lifted slightly above the floor: two surfaces at the same height would flicker through each
  // other.
  rug->GetTransform().SetPosition({0.3f, 0.02f, 0});
  auto rugMat = Material::MakeLit(glm::vec4(1), "Rug");
  rugMat->MainTexture = RugTexture();
  rug->AddComponent<MeshRenderer>(MeshBuilder().Plane({3.2f, 2.0f}).Build("Rug"), rugMat)->CastShadows = false;
  rug->AddComponent<DemoSparkles>();

  // A stool composed from primitives, flat shaded.
  auto stool = MeshBuilder()
                   .Cylinder(0.45f, 0.08f, 16, Honey, MeshBuilder::At({0, 0.62f, 0}))
                   .Cylinder(0.05f, 0.6f, 8, Honey * 0.8f, MeshBuilder::At({0.28f, 0.3f, 0.0f}))
                   .Cylinder(0.05f, 0.6f, 8, Honey * 0.8f, MeshBuilder::At({-0.14f, 0.3f, 0.24f}))
                   .Cylinder(0.05f, 0.6f, 8, Honey * 0.8f, MeshBuilder::At({-0.14f, 0.3f, -0.24f}))
                   .FlatShade()
                   .Build("Stool");
  // The stool's seat is 0.08 thick around 0.62, so its underside is at 0.58, while the legs reach
  // 0.6 and sink into it without a gap. The legs stand about 0.28 from the middle, a third of a
  // turn apart.
  SceneObject* s = CreateObject("Stool");
  s->GetTransform().SetPosition({2.6f, 0, 0.6f});
  // The parts carry their own colours in the mesh, so the material is white to leave them
  // unchanged.
  s->AddComponent<MeshRenderer>(stool, lit(glm::vec4(1)));

  SceneObject* bucket = CreateObject("Bucket");
  // Props are raised by half their height to rest on the floor: 0.35 for the 0.7 bucket and crate,
  // and 0.3 for the ball of radius 0.3.
  bucket->GetTransform().SetPosition({-2.3f, 0.35f, 0.3f});
  bucket->AddComponent<MeshRenderer>(MeshBuilder().Cylinder(0.35f, 0.7f, 20, glm::vec4(1)).FlatShade().Build(),
                                     lit({0.2f, 0.55f, 0.62f, 1}));
  SceneObject* cube = CreateObject("RedCrate");
  cube->GetTransform().SetPosition({-2.2f, 0.35f, 1.6f});
  cube->GetTransform().SetEulerAngles({0, 20, 0});
  cube->AddComponent<MeshRenderer>(MeshBuilder().Cube({0.7f, 0.7f, 0.7f}).Build(), lit({0.85f, 0.15f, 0.12f, 1}));
  SceneObject* ball = CreateObject("Ball");
  ball->GetTransform().SetPosition({1.8f, 0.3f, -1.4f});
  ball->AddComponent<MeshRenderer>(MeshBuilder().Sphere(0.3f).Build(), lit(Terracotta));
  SceneObject* bottle = CreateObject("SprayBottle");
  bottle->GetTransform().SetPosition({-1.4f, 0.4f, -1.2f});
  bottle->AddComponent<MeshRenderer>(MeshBuilder().Capsule(0.18f, 0.8f).Build(), lit({0.55f, 0.36f, 0.85f, 1}));
  SceneObject* glass = CreateObject("GlassPane");
  glass->GetTransform().SetPosition({3.6f, 1.0f, 1.2f});
  glass->GetTransform().SetEulerAngles({-90, -30, 0});
  auto glassMat = Material::MakeLit({0.6f, 0.85f, 0.95f, 0.35f});
  // Set in addition to the colour's alpha of 0.35, so the material is marked for see-through
  // drawing.
  glassMat->Transparent = true;
  glass->AddComponent<MeshRenderer>(MeshBuilder().Plane({1.2f, 1.6f}).Build(), glassMat)->CastShadows = false;
  // A row of pegs on the wall, one mesh and material: drawn instanced.
  auto peg = MeshBuilder().Sphere(0.08f, 10, 8).Build("Peg");
  auto pegMat = lit(Terracotta);
  for (int i = 0; i < 12; ++i) {
    SceneObject* p = CreateObject("Peg" + std::to_string(i));
    // Twelve pegs 0.6 apart run from -3.3 to 3.3, centred on the wall. With a radius of 0.08, a
    // depth of 2.92 makes them just touch the wall at 3.
    p->GetTransform().SetPosition({-3.3f + 0.6f * static_cast<float>(i), 1.9f, 2.92f});
    p->AddComponent<MeshRenderer>(peg, pegMat);
  }
  return wallView;
}

// Builds the control panel as a vertical stack of rows, then a second canvas with the balances.
// wallView is the camera object the "Tool wall" button toggles; it is held by handle, so the panel
// does not keep it alive.
void BuildPanel(SceneObject* wallView) {
  SceneObject* canvas = UIFactory::Canvas("MainCanvas");
  SceneObject* panel = UIFactory::Panel(canvas, "DemoPanel", {1, 0.5f}, {-16, 0}, {520, 700});
  auto* v = panel->AddComponent<VerticalLayoutGroup>();
  v->padding = {24, 20, 24, 20};
  v->spacing = 6;
  // Rows stack in the order they are created, and only their height is given. The ten heights add
  // up to 602 and nine gaps of 6 make 656, leaving 44 of the panel's 700 for padding; a taller or
  // extra row needs a taller panel.
  auto row = [&](const std::string& name, float h) { return UIFactory::Element(panel, name, {0, 0}, {0, 0}, {0, h}); };

  Text* title = UIFactory::Label(row("Title", 44), "Text", "Workshop", UIStyle::TitleSize);
  title->bold = true;
  Text* rich = UIFactory::Label(row("Rich", 40), "Text",
                                "Rugs <color=#179A94>cleaned</color>: <color=#D98A10><b>12</b></color> of 15",
                                UIStyle::BodySize);
  rich->alignment = TextAnchor::MiddleLeft;

  SceneObject* buttons = row("Buttons", 64);
  auto* h = buttons->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 12;
  Button* move = UIFactory::TextButton(buttons, "MoveButton", "Tool wall", {0, 0}, {0, 0}, {230, 64});
  Button* locked =
      UIFactory::TextButton(buttons, "LockedButton", "Locked", {0, 0}, {0, 0}, {230, 64}, UIStyle::Warning);
  locked->interactable = false;

  SceneObject* gauges = row("Gauges", 56);
  UIFactory::Bar(gauges, "WaterBar", {0, 0.5f}, {0, 0}, {300, 34}, 0.65f);
  Image* radial = UIFactory::ImageBox(gauges, "Timer", {1, 0.5f}, {-80, 0}, {60, 60}, UIStyle::Gold, "Circle");
  radial->type = ImageType::Filled;
  radial->fillMethod = FillMethod::Radial360;
  radial->fillOrigin = 2;
  radial->fillAmount = 0.7f;
  Image* tank = UIFactory::ImageBox(gauges, "Tank", {1, 0.5f}, {0, 0}, {44, 60}, UIStyle::Violet);
  tank->type = ImageType::Filled;
  tank->fillMethod = FillMethod::Vertical;
  tank->fillAmount = 0.4f;

  Slider* volume = UIFactory::MakeSlider(row("Volume", 44), "Slider", {0.5f, 0.5f}, {0, 0}, {460, 44});
  volume->value = 0.8f;
  Toggle* music = UIFactory::MakeToggle(row("Music", 56), "Toggle", "Music on", {0, 0.5f}, {0, 0}, true);
  // The pivot matches the left-middle anchor, so the toggle starts at the row's left edge instead
  // of being centred on it.
  music->Object().GetComponent<RectTransform>()->Pivot = {0, 0.5f};
  InputField* name = UIFactory::MakeInputField(row("Name", 64), "Input", "Shop name", {0.5f, 0.5f}, {0, 0}, {460, 60});
  name->characterLimit = 20;

  // Must be registered before the loop below asks for it by name. The loop also relies on the
  // child being called "Label".
  World::Current().RegisterTemplate("DemoRow", [](SceneObject& o) {
    o.AddComponent<RectTransform>()->SizeDelta = {0, 48};
    o.AddComponent<Image>()->color = UIStyle::Cream;
    o.GetComponent<Image>()->sprite = nullptr;
    Text* t = UIFactory::Label(&o, "Label", "row", UIStyle::SmallSize);
    t->alignment = TextAnchor::MiddleLeft;
    t->Object().GetComponent<RectTransform>()->SizeDelta = {-24, 0};
  });
  ScrollRect* list = UIFactory::MakeScrollView(row("List", 110), "Scroll", {0.5f, 0.5f}, {0, 0}, {460, 110}, 6);
  list->Object().GetComponent<RectTransform>()->Fill();
  const char* rugs[] = {"Kilim, dusty", "Medallion, coffee ring", "Shag, pet stain",
                        "Stripes, mud", "Tribal, mildew",         "Persian, grease"};
  for (const char* r : rugs) {
    SceneObject* item = World::Current().InstantiateTemplate("DemoRow", &list->content->Object());
    item->SetName(r);
    item->FindChild("Label")->GetComponent<Text>()->text = r;
  }

  // A picture of the frame itself, as the end of a session shows the cleaned rug.
  SceneObject* snapRow = row("Snapshot", 90);
  Button* snap = UIFactory::TextButton(snapRow, "SnapButton", "Snap", {0, 0.5f}, {0, 0}, {180, 64});
  snap->Object().GetComponent<RectTransform>()->Pivot = {0, 0.5f};
  Image* picture = UIFactory::ImageBox(snapRow, "Picture", {1, 0.5f}, {0, 0}, {160, 90}, UIStyle::CreamDark);
  picture->Object().GetComponent<RectTransform>()->Pivot = {1, 0.5f};
  // The callback runs long after this function has returned, so it keeps a handle instead of a raw
  // pointer and skips the picture if that has gone.
  Handle<Image> pictureH(picture);
  snap->onClick.AddListener([pictureH] {
    TexturePtr shot = Renderer::CaptureFrameToTexture();
    if (!shot) {
      Log::Warning("demo: no picture without a renderer");
      return;
    }
    if (Image* p = pictureH.Get()) {
      p->texture = shot;
      // The box starts with a cream tint; white shows the captured frame in its own colours.
      p->color = glm::vec4(1);
    }
    Log::Info("demo: snapshot {}x{}", shot->Width(), shot->Height());
  });

  Text* status = UIFactory::Label(row("Status", 34), "Text", "Camera: shop", UIStyle::SmallSize);
  Handle<Text> statusH(status);
  Handle<Text> moveLabel(move->Object().FindChild("Text")->GetComponent<Text>());
  Handle<SceneObject> viewH(wallView);
  move->onClick.AddListener([statusH, moveLabel, viewH] {
    SceneObject* view = viewH.Get();
    if (!view) return;
    // The next state is read from the view itself, so no separate flag can drift from it. The
    // first press finds it inactive, switches it on and renames the button "Back"; the second
    // undoes both.
    bool toWall = !view->ActiveSelf();
    view->SetActive(toWall);
    if (Text* t = statusH.Get()) t->text = toWall ? "Camera: <color=#179A94>tool wall</color>" : "Camera: shop";
    if (Text* t = moveLabel.Get()) t->text = toWall ? "Back" : "Tool wall";
    Log::Info("demo: camera to the {}", toWall ? "tool wall" : "shop");
  });

  // Balances on the upper canvas.
  SceneObject* hud = UIFactory::Canvas("MainCanvas2");
  // Spans 24 to 244 across, so the gems panel at 260 leaves a gap of 16.
  SceneObject* coins = UIFactory::Panel(hud, "Coins", {0, 0}, {24, 24}, {220, 64});
  Image* coin = UIFactory::ImageBox(coins, "Icon", {0, 0.5f}, {12, 0}, {40, 40}, UIStyle::Gold, "Circle");
  (void)coin;
  // A fixed sample text, like the gems below; neither is tied to the player's real balance.
  Text* amount = UIFactory::Label(coins, "Amount", "<b>1,250</b>", UIStyle::BodySize);
  // Narrowing the label and shifting it right makes room for the coin icon.
  amount->Object().GetComponent<RectTransform>()->SizeDelta = {-40, 0};
  amount->Object().GetComponent<RectTransform>()->AnchoredPosition = {24, 0};
  SceneObject* gems = UIFactory::Panel(hud, "Gems", {0, 0}, {260, 24}, {160, 64});
  UIFactory::ImageBox(gems, "Icon", {0, 0.5f}, {12, 0}, {36, 36}, UIStyle::Violet, "Circle");
  Text* g = UIFactory::Label(gems, "Amount", "<b>38</b>", UIStyle::BodySize);
  g->Object().GetComponent<RectTransform>()->AnchoredPosition = {20, 0};
}
}  // namespace

// The workshop is built first, because its result is the argument the panel needs.
void BuildSensesDemo() { BuildPanel(BuildWorkshop()); }

}  // namespace content
