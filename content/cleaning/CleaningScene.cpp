#include "content/cleaning/CleaningScene.h"

#include "content/art/Palette.h"
#include "content/art/Workshop.h"
#include "content/cleaning/FloorWater.h"

#include <string>

#include "engine/app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/GameManager.h"

namespace content {
namespace {
using namespace rw;

using namespace palette;

// The developer tool bar: one button per available tool, shown and hidden with T.
class DevToolBar : public Component {
  RW_COMPONENT(DevToolBar)
  Handle<SceneObject> Bar;
  void Update() override {
    if (Input::GetKeyDown("T") && Bar) Bar->SetActive(!Bar->ActiveSelf());
  }
  void RemapReferences(const CloneMap& map) override { map.Remap(Bar); }
};

// Waits a moment on the doorway view, then turns to the rug.
class RugViewOpening : public Component {
  RW_COMPONENT(RugViewOpening)
  Handle<SceneObject> View;
  void Start() override {
    Invoke("Open", 0.6f, [this] {
      if (View) View->SetActive(true);
    });
  }
  void RemapReferences(const CloneMap& map) override { map.Remap(View); }
};

void BuildRoom() {
  WorkshopLight({58, 28, 0});
  SceneObject* cam = CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* c = cam->AddComponent<Camera>();
  c->FieldOfView = 50;
  c->BackgroundColor = {0.90f, 0.86f, 0.80f, 1};
  // The opening move: from the doorway down onto the rug while it lands.
  cam->AddComponent<CameraRig>()->DefaultBlendTime = 2.0f;
  SceneObject* entry = CreateObject("EntryView");
  entry->GetTransform().SetPosition({-1.6f, 2.4f, -4.6f});
  entry->GetTransform().LookAt({0, 0.6f, 0.6f});
  entry->AddComponent<VirtualCamera>()->FieldOfView = 55;
  SceneObject* rugView = CreateObject("RugView");
  rugView->GetTransform().SetPosition({0, 3.7f, -2.5f});
  rugView->GetTransform().LookAt({0, 0, 0.25f});
  rugView->AddComponent<VirtualCamera>()->FieldOfView = 50;
  rugView->SetActive(false);
  cam->GetTransform().SetPosition(entry->GetTransform().Position());
  cam->GetTransform().SetRotation(entry->GetTransform().Rotation());
  cam->AddComponent<RugViewOpening>()->View.Reset(rugView);

  // Honey floor boards: the "Floor" the tools recognise, solid for the pointer ray.
  SceneObject* floor = CreateObject("Floor");
  floor->SetTag("Floor");
  floor->SetLayer(Layers::FromName("Floor"));
  MeshBuilder boards;
  AddFloorBoards(boards, 12, 0);
  floor->AddComponent<MeshRenderer>(boards.FlatShade().Build("Floor"), Material::MakeLit(glm::vec4(1)))->CastShadows =
      false;
  auto* floorBox = floor->AddComponent<BoxCollider>();
  floorBox->Size = {13, 0.04f, 12};
  floorBox->Center = {0, -0.02f, 0};

  SceneObject* back = CreateObject("BackWall");
  back->GetTransform().SetPosition({0, 2.0f, 3.4f});
  back->AddComponent<MeshRenderer>(MeshBuilder()
                                       .Cube({9, 4, 0.1f}, CreamWall)
                                       .Cube({9, 0.6f, 0.12f}, Brick, MeshBuilder::At({0, -1.7f, -0.01f}))
                                       .FlatShade()
                                       .Build("BackWall"),
                                   Material::MakeLit(glm::vec4(1)));
  // A shelf with a few pots and a bucket, so the room is a workshop.
  SceneObject* shelf = CreateObject("Shelf");
  shelf->GetTransform().SetPosition({2.4f, 0, 2.6f});
  shelf->AddComponent<MeshRenderer>(MeshBuilder()
                                        .Cube({1.6f, 0.06f, 0.5f}, HoneyDark, MeshBuilder::At({0, 0.9f, 0}))
                                        .Cube({1.6f, 0.06f, 0.5f}, HoneyDark, MeshBuilder::At({0, 1.5f, 0}))
                                        .Cylinder(0.12f, 0.3f, 12, Terracotta, MeshBuilder::At({-0.5f, 1.08f, 0}))
                                        .Cylinder(0.1f, 0.25f, 12, glm::vec4(0.3f, 0.55f, 0.6f, 1),
                                                  MeshBuilder::At({0.1f, 1.05f, 0}))
                                        .Cylinder(0.2f, 0.4f, 16, glm::vec4(0.55f, 0.6f, 0.65f, 1),
                                                  MeshBuilder::At({0.6f, 0.2f, 0.1f}))
                                        .FlatShade()
                                        .Build("Shelf"),
                                    Material::MakeLit(glm::vec4(1)));
}

GameManager* BuildSession() {
  GameManager* session = nullptr;
  CreateObject("GameManager", nullptr, [&](SceneObject& o) {
    session = o.AddComponent<GameManager>();
    SceneObject* spawn = CreateObject("ToolSpawnPos", &o);
    spawn->GetTransform().SetPosition({0, 0, 0});
    session->ToolSpawnPos.Reset(spawn);
  });
  return session;
}

void BuildHud(GameManager& session) {
  SceneObject* canvas = UIFactory::Canvas("MainCanvas");
  canvas->SetName("MainCanvas");
  SceneObject* panel = UIFactory::Panel(canvas, "ProgressPanel", {0.5f, 0}, {0, 16}, {620, 118});
  Text* overallLabel = UIFactory::Label(panel, "OverallLabel", "Rug", UIStyle::SmallSize);
  overallLabel->alignment = TextAnchor::MiddleLeft;
  overallLabel->Object().GetComponent<RectTransform>()->Place({0, 0}, {24, 12}, {120, 40});
  session.fillImage.Reset(UIFactory::Bar(panel, "OverallBar", {0, 0}, {140, 16}, {360, 32}, 0, UIStyle::Teal));
  session.CarpetCleantext.Reset(UIFactory::Label(panel, "CarpetCleantext", "0 %", UIStyle::BodySize));
  session.CarpetCleantext->Object().GetComponent<RectTransform>()->Place({0, 0}, {510, 12}, {100, 40});

  Text* toolLabel = UIFactory::Label(panel, "ToolLabel", "Tool", UIStyle::SmallSize);
  toolLabel->alignment = TextAnchor::MiddleLeft;
  toolLabel->Object().GetComponent<RectTransform>()->Place({0, 0}, {24, 64}, {120, 40});
  session.fillImage2.Reset(UIFactory::Bar(panel, "ToolBar", {0, 0}, {140, 68}, {360, 32}, 0, UIStyle::Gold));
  session.ProgressText.Reset(UIFactory::Label(panel, "ProgressText", "0 %", UIStyle::BodySize));
  session.ProgressText->Object().GetComponent<RectTransform>()->Place({0, 0}, {510, 64}, {100, 40});
}

void BuildDevToolBar(GameManager& session) {
  SceneObject* canvas = UIFactory::Canvas("MainCanvas2", 1);
  canvas->SetName("DevCanvas");
  SceneObject* bar = UIFactory::Panel(canvas, "DevToolBar", {1, 0}, {-16, 16}, {300, 640});
  auto* layout = bar->AddComponent<VerticalLayoutGroup>();
  layout->padding = {12, 12, 12, 12};
  layout->spacing = 8;
  UIFactory::Label(bar, "Title", "Tools (T)", UIStyle::SmallSize)->Object().GetComponent<RectTransform>()->SizeDelta = {
      276, 32};
  session.SetAvailableTools();
  for (ToolClen* record : session.AvailableTools) {
    const int id = record->ToolID;
    Button* b = UIFactory::TextButton(bar, "Tool" + std::to_string(id), record->ToolName, {0.5f, 0}, {0, 0}, {276, 44});
    b->onClick.AddListener([id] { TakeToolIntoUse(id); });
  }
  bar->SetActive(false);
  canvas->AddComponent<DevToolBar>()->Bar.Reset(bar);
}

}  // namespace

bool TakeToolIntoUse(int toolId) {
  GameManager* session = GameManager::instance.Get();
  if (!session) return false;
  const ToolClen* wanted = nullptr;
  for (ToolClen* t : session->AvailableTools)
    if (t->ToolID == toolId) wanted = t;
  if (!wanted) return false;
  session->SpawnThisTool(toolId);
  // Another tool of the same kind keeps the tool object already in use.
  if (!session->CurrentTool || !session->CurrentToolProperties ||
      session->CurrentToolProperties->ToolType != wanted->ToolType)
    return false;
  if (GameHandler::instance && GameHandler::instance->CurrentRugs) GameHandler::instance->CurrentRugs->ToolSettings();
  return true;
}

void BuildCleaningScene() {
  BuildRoom();
  GameManager* session = BuildSession();
  BuildHud(*session);
  BuildDevToolBar(*session);
  AddFloorWater();
}

void RegisterSessionScriptCommands() {
  ScriptExtensions::AddCommand("tool", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "needs a ToolID";
    char* end = nullptr;
    const long id = std::strtol(args[0].c_str(), &end, 10);
    if (!end || *end != '\0') return "'" + args[0] + "' is not a ToolID";
    if (!GameManager::instance) return "no cleaning session is running";
    if (!TakeToolIntoUse(static_cast<int>(id))) return "tool " + args[0] + " is not available in this session";
    return "";
  });
  ScriptExtensions::AddTarget("rug", []() -> SceneObject* {
    if (!CarpetHandler::instance) return nullptr;
    // The rug itself, without the dirty floor around it.
    CarpetHandler& rug = *CarpetHandler::instance;
    return rug.Model ? rug.Model.Get() : &rug.Object();
  });
}

}  // namespace content
