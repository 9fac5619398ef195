#include "content/ui/AssistantConsole.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/AvatarConsole.h"

namespace content {
namespace {
using namespace rw;

constexpr glm::vec4 Skin{0.93f, 0.76f, 0.60f, 1};

// A round face in a teal cap: the workshop's assistant.
void Face(SceneObject* parent) {
  SceneObject* face = UIFactory::Element(parent, "Avatar", {0, 0.5f}, {0, 0}, {112, 112});
  UIFactory::ImageBox(face, "Ring", {0.5f, 0.5f}, {0, 0}, {112, 112}, UIStyle::Ink, "Circle");
  UIFactory::ImageBox(face, "Head", {0.5f, 0.5f}, {0, 0}, {104, 104}, Skin, "Circle");
  UIFactory::ImageBox(face, "Cap", {0.5f, 0}, {0, 6}, {84, 30}, UIStyle::Teal, "Pill");
  UIFactory::ImageBox(face, "EyeLeft", {0.5f, 0.5f}, {-18, 2}, {14, 14}, UIStyle::Ink, "Circle");
  UIFactory::ImageBox(face, "EyeRight", {0.5f, 0.5f}, {18, 2}, {14, 14}, UIStyle::Ink, "Circle");
  UIFactory::ImageBox(face, "Smile", {0.5f, 0.5f}, {0, 26}, {30, 8}, {0.72f, 0.32f, 0.26f, 1}, "Pill");
  for (Image* img : face->GetComponentsInChildren<Image>()) img->raycastTarget = false;
}

SceneObject* Message(SceneObject* parent, const std::string& name, const std::string& words) {
  SceneObject* m = UIFactory::Element(parent, name, {0, 0}, {0, 0}, {460, 124});
  m->GetComponent<RectTransform>()->Fill();
  Face(m);
  SceneObject* bubble = UIFactory::Panel(m, "Bubble", {0, 0.5f}, {124, 0}, {336, 124});
  Text* t = UIFactory::Label(bubble, "Text", words, UIStyle::SmallSize);
  t->Object().GetComponent<RectTransform>()->SizeDelta = {-36, -20};
  return m;
}
}  // namespace

void BuildAssistantConsole() {
  SceneObject* canvas = FindWithTag("MainCanvas");
  if (!canvas) {
    Log::Error("ui: the cleaning scene has no MainCanvas for the assistant");
    return;
  }
  // Left edge, below the middle: clear of the progress panel, the bottom notices and, at
  // 16:9, of the rug in the middle of the view.
  SceneObject* root = UIFactory::Element(canvas, "AvatarConsole", {0, 0.5f}, {20, 112}, {460, 124});
  auto* console = root->AddComponent<AvatarConsole>();
  console->MsgPopups = {
      Handle<SceneObject>(
          Message(root, "HintSuggestion", "Stuck on a stain? Tap the hint button to see which tool this rug needs.")),
      Handle<SceneObject>(Message(root, "HighScore", "Wonderful work! This rug looks as good as new.")),
  };
  for (auto& m : console->MsgPopups) m->SetActive(false);
}

}  // namespace content
