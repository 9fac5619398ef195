/*
 * Assembles the cleaning scene in code and gives scripts a way into it. The room comes first, then
 * the GameManager object, whose handles the HUD fills with its bars and percentage texts; the tool
 * wall and end panel are then built on that same session. Taking a tool goes through the session
 * screen when there is one and straight to the GameManager otherwise. The script commands find the
 * running session through the static instances each time they are used, so they hold no pointer to
 * a scene.
 */
#include "content/cleaning/CleaningScene.h"

#include "content/art/Palette.h"
#include "content/art/Workshop.h"
#include "content/ui/AssistantConsole.h"
#include "content/cleaning/EndPanel.h"
#include "content/cleaning/ToolWall.h"
#include "content/cleaning/FloorWater.h"
#include "content/cleaning/SessionFeedback.h"
#include "content/cleaning/WaterEffects.h"

#include <string>

#include "engine/app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/MeaningColor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/MouseRaycastMovement.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/GameManager.h"
#include "game/session/screen/GamePlayCanvas.h"

namespace content {
namespace {
using namespace rw;

using namespace palette;

void BuildRoom() {
  WorkshopLight({58, 28, 0});
  SceneObject* cam = CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* c = cam->AddComponent<Camera>();
  c->FieldOfView = 50;
  c->BackgroundColor = {0.90f, 0.86f, 0.80f, 1};
  // Views change with a short blend; the opening move is the rug view's own (ToolWall.cpp).
  cam->AddComponent<CameraRig>()->DefaultBlendTime = 0.8f;
  // The end panel falls back to finding this view by name among the root objects, so it must stay
  // a root called "RugView". It looks down steeply: 3.7 of height over 2.75 of distance is about
  // 53 degrees.
  SceneObject* rugView = CreateObject("RugView");
  rugView->GetTransform().SetPosition({0, 3.7f, -2.5f});
  rugView->GetTransform().LookAt({0, 0, 0.25f});
  rugView->AddComponent<VirtualCamera>()->FieldOfView = 50;
  // Copied after LookAt has set the view's rotation, so the real camera starts in the rug view's
  // pose.
  cam->GetTransform().SetPosition(rugView->GetTransform().Position());
  cam->GetTransform().SetRotation(rugView->GetTransform().Rotation());
  // Follows the finger over the rug; a rug surface with a displacement centre dents under it.
  CreateObject("PointerFollower")->AddComponent<MouseRaycastMovement>();

  // Honey floor boards: the "Floor" the tools recognise, solid for the pointer ray.
  SceneObject* floor = CreateObject("Floor");
  floor->SetTag("Floor");
  floor->SetLayer(Layers::FromName("Floor"));
  MeshBuilder boards;
  AddFloorBoards(boards, 12, 0);
  floor->AddComponent<MeshRenderer>(boards.FlatShade().Build("Floor"), Material::MakeLit(glm::vec4(1)))->CastShadows =
      false;
  auto* floorBox = floor->AddComponent<BoxCollider>();
  // Half the thickness equals the drop of the centre (-0.02 + 0.02 = 0), which puts the solid top
  // exactly at y = 0.
  floorBox->Size = {13, 0.04f, 12};
  floorBox->Center = {0, -0.02f, 0};

  SceneObject* back = CreateObject("BackWall");
  // At height 2 the 4 high wall stands on the floor. The brick strip is centred at 2 - 1.7 = 0.3
  // and so covers 0 to 0.6; its extra depth and shift bring it 0.02 in front of the wall, which
  // keeps the two front faces from coinciding.
  back->GetTransform().SetPosition({0, 2.0f, 3.4f});
  back->AddComponent<MeshRenderer>(MeshBuilder()
                                       .Cube({9, 4, 0.1f}, CreamWall)
                                       .Cube({9, 0.6f, 0.12f}, Brick, MeshBuilder::At({0, -1.7f, -0.01f}))
                                       .FlatShade()
                                       .Build("BackWall"),
                                   Material::MakeLit(glm::vec4(1)));
  // A shelf with a few pots and a bucket, so the room is a workshop.
  SceneObject* shelf = CreateObject("Shelf");
  // Heights are measured from the floor: the lower board's top is 0.9 + 0.03 = 0.93, where the
  // first pot begins (1.08 - 0.15), and the bucket stands on the ground (0.2 - 0.2 = 0).
  shelf->GetTransform().SetPosition({3.75f, 0, 2.6f});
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

// The pointer is set inside the creation callback, and the caller dereferences the result without
// a check, so the callback has to run before CreateObject returns.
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
  // Both rows share their columns: caption from 24, bar from 140 to 500, number from 510. The tool
  // row is the rug row moved down by 52.
  SceneObject* panel = UIFactory::Panel(canvas, "ProgressPanel", {0.5f, 0}, {0, 16}, {620, 118});
  Text* overallLabel = UIFactory::Label(panel, "OverallLabel", "Rug", UIStyle::SmallSize);
  overallLabel->alignment = TextAnchor::MiddleLeft;
  overallLabel->Object().GetComponent<RectTransform>()->Place({0, 0}, {24, 12}, {120, 40});
  session.fillImage.Reset(UIFactory::Bar(panel, "OverallBar", {0, 0}, {140, 16}, {360, 32}, 0, UIStyle::Teal));
  // Comes after the Reset, because the image is reached through the session's handle.
  MeaningColor::On(*session.fillImage, Meaning::Progress);
  session.CarpetCleantext.Reset(UIFactory::Label(panel, "CarpetCleantext", "0 %", UIStyle::BodySize));
  session.CarpetCleantext->Object().GetComponent<RectTransform>()->Place({0, 0}, {510, 12}, {100, 40});

  Text* toolLabel = UIFactory::Label(panel, "ToolLabel", "Tool", UIStyle::SmallSize);
  toolLabel->alignment = TextAnchor::MiddleLeft;
  toolLabel->Object().GetComponent<RectTransform>()->Place({0, 0}, {24, 64}, {120, 40});
  session.fillImage2.Reset(UIFactory::Bar(panel, "ToolBar", {0, 0}, {140, 68}, {360, 32}, 0, UIStyle::Gold));
  MeaningColor::On(*session.fillImage2, Meaning::ToolProgress);
  session.ProgressText.Reset(UIFactory::Label(panel, "ProgressText", "0 %", UIStyle::BodySize));
  session.ProgressText->Object().GetComponent<RectTransform>()->Place({0, 0}, {510, 64}, {100, 40});
}

}  // namespace

// Returns false without a session, for an ID not among the available tools, or when the spawn did
// not bring a tool of the wanted type into use.
bool TakeToolIntoUse(int toolId) {
  if (GamePlayCanvas::instance) return TakeToolFromWall(toolId);
  GameManager* session = GameManager::instance.Get();
  if (!session) return false;
  const ToolClen* wanted = nullptr;
  // There is no early exit, so with duplicate IDs the last entry wins.
  for (ToolClen* t : session->AvailableTools)
    if (t->ToolID == toolId) wanted = t;
  if (!wanted) return false;
  session->SpawnThisTool(toolId);
  // Another tool of the same kind keeps the tool object already in use.
  if (!session->CurrentTool || !session->CurrentToolProperties ||
      session->CurrentToolProperties->ToolType != wanted->ToolType)
    return false;
  // Applied only once the right type is in hand. Without a current rug this step is skipped and
  // the call still succeeds.
  if (GameHandler::instance && GameHandler::instance->CurrentRugs) GameHandler::instance->CurrentRugs->ToolSettings();
  return true;
}

// The session must exist before the HUD, tool wall and end panel, which all take it by reference,
// and the room before the end panel, which may look up its rug view.
void BuildCleaningScene() {
  BuildRoom();
  GameManager* session = BuildSession();
  BuildHud(*session);
  AddFloorWater();
  AddWaterCorner();
  BuildToolWall(*session);
  // Last: the end panel covers the whole screen, and it fills the screen's end members.
  BuildEndPanel(*session);
  AddSessionFeedback();
  // After the views it moves between (the tool wall's and the end panel's).
  BuildAssistantConsole();
}

void RegisterSessionScriptCommands() {
  ScriptExtensions::AddCommand("tool", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "needs a ToolID";
    char* end = nullptr;
    // The whole argument must be a number: "12" ends at the terminator and passes, while "12a"
    // stops at the "a" and is refused.
    const long id = std::strtol(args[0].c_str(), &end, 10);
    if (!end || *end != '\0') return "'" + args[0] + "' is not a ToolID";
    if (!GameManager::instance) return "no cleaning session is running";
    if (!TakeToolIntoUse(static_cast<int>(id))) return "tool " + args[0] + " is not available in this session";
    // A script acts at once: the camera is cut onto the rug instead of blending there, so
    // the next line can aim at it.
    if (auto* rig = World::Current().FindObjectOfType<CameraRig>()) rig->Snap();
    return "";
  }, "tool ID", "in a cleaning session: takes the catalogue tool with that ToolID from the wall, camera on the rug");
  // Looked up at each use; null while no rug exists.
  ScriptExtensions::AddTarget("rug", []() -> SceneObject* {
    if (!CarpetHandler::instance) return nullptr;
    // The rug itself, without the dirty floor around it.
    CarpetHandler& rug = *CarpetHandler::instance;
    return rug.Model ? rug.Model.Get() : &rug.Object();
  });
}

}  // namespace content
