/*
 * Builds the assistant shown while cleaning: one root that holds a hidden face-and-bubble element
 * for each message. AvatarConsole receives the messages by index, and AssistantPlacement receives
 * the two views it has to make way for. Those views are looked up once during the build, so they
 * must already exist under the canvas.
 */
#include "content/ui/AssistantConsole.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/AssistantPlacement.h"
#include "game/ui/AvatarConsole.h"

namespace content {
namespace {
using namespace rw;

constexpr glm::vec4 Skin{0.93f, 0.76f, 0.60f, 1};

// A round face in a teal cap: the workshop's assistant.
void Face(SceneObject* parent) {
  // The parts are stacked from back to front: the 92 wide head on the 100 wide ring leaves a rim
  // of 4.
  SceneObject* face = UIFactory::Element(parent, "Avatar", {0, 0.5f}, {0, 0}, {100, 100});
  UIFactory::ImageBox(face, "Ring", {0.5f, 0.5f}, {0, 0}, {100, 100}, UIStyle::Ink, "Circle");
  UIFactory::ImageBox(face, "Head", {0.5f, 0.5f}, {0, 0}, {92, 92}, Skin, "Circle");
  UIFactory::ImageBox(face, "Cap", {0.5f, 0}, {0, 6}, {76, 26}, UIStyle::Teal, "Pill");
  UIFactory::ImageBox(face, "EyeLeft", {0.5f, 0.5f}, {-16, 2}, {13, 13}, UIStyle::Ink, "Circle");
  UIFactory::ImageBox(face, "EyeRight", {0.5f, 0.5f}, {16, 2}, {13, 13}, UIStyle::Ink, "Circle");
  UIFactory::ImageBox(face, "Smile", {0.5f, 0.5f}, {0, 23}, {28, 8}, {0.72f, 0.32f, 0.26f, 1}, "Pill");
  // Runs after the last part is added, so that none of the face takes taps meant for what lies
  // behind it.
  for (Image* img : face->GetComponentsInChildren<Image>()) img->raycastTarget = false;
}

// The bubble starts at 112, which is the face's 100 plus a gap of 12, and its 348 fill the root's
// 460 exactly. Changing one of these widths means adjusting the others.
SceneObject* Message(SceneObject* parent, const std::string& name, const std::string& words) {
  SceneObject* m = UIFactory::Element(parent, name, {0, 0}, {0, 0}, {460, 100});
  m->GetComponent<RectTransform>()->Fill();
  Face(m);
  SceneObject* bubble = UIFactory::Panel(m, "Bubble", {0, 0.5f}, {112, 0}, {348, 100});
  Text* t = UIFactory::Label(bubble, "Text", words, UIStyle::SmallSize);
  // Negative values shrink the label against its bubble, leaving 348 - 32 = 316 by 100 - 12 = 88
  // for the words.
  t->Object().GetComponent<RectTransform>()->SizeDelta = {-32, -12};
  return m;
}
}  // namespace

void BuildAssistantConsole() {
  SceneObject* canvas = FindWithTag("MainCanvas");
  if (!canvas) {
    Log::Error("ui: the cleaning scene has no MainCanvas for the assistant");
    return;
  }
  SceneObject* root = UIFactory::Element(canvas, "AvatarConsole", {0, 0}, AssistantPlacement::RugSpot, {460, 100});
  auto* console = root->AddComponent<AvatarConsole>();
  // The position in this list is the message number, so new messages belong at the end.
  console->MsgPopups = {
      Handle<SceneObject>(
          Message(root, "HintSuggestion", "Stuck on a stain? Tap the hint button to see which tool this rug needs.")),
      Handle<SceneObject>(Message(root, "HighScore", "Wonderful work! This rug looks as good as new.")),
  };
  for (auto& m : console->MsgPopups) m->SetActive(false);
  root->AddComponent<CanvasGroup>();
  // A view that is not found leaves its handle unset, so a scene without a tool wall or end panel
  // still gets its assistant.
  auto* placement = root->AddComponent<AssistantPlacement>();
  // The session screen's tool wall and the end panel, when the scene has them.
  if (SceneObject* wall = canvas->FindChild("ToolSelectionUI")) placement->WallView.Reset(wall);
  if (SceneObject* end = canvas->FindChild("EndGamePlanel")) placement->EndView.Reset(end);
}

}  // namespace content
