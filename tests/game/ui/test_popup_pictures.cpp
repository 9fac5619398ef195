// Every message popup kind drawn at 1280x720 and 1920x1080: the box lies on screen, the
// text fits its label without spilling over the buttons, buttons are thumb-sized, notices
// leave the assistant's bubble free, and the drawn frame shows the cream box. RW_TEST_PICTURES=DIR keeps the pictures.
#include <gtest/gtest.h>

#include "content/ui/AssistantConsole.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AvatarConsole.h"
#include "game/ui/ErrorMessagePOP.h"
#include "tests/game/ui/UiGameFixture.h"

namespace {
struct Size {
  int W, H;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.W << "x" << s.H; }
struct PopupPictures : uitest::UiGameFixture, ::testing::WithParamInterface<Size> {
  void SetUp() override {
    Draws = true;
    W = GetParam().W;
    H = GetParam().H;
    UiGameFixture::SetUp();
    // A plain scene colour behind, so the box stands out from it.
    rw::UIFactory::ImageBox(Canvas, "Backdrop", {0, 0}, {0, 0}, {0, 0}, {0.35f, 0.45f, 0.40f, 1})
        ->Object()
        .GetComponent<rw::RectTransform>()
        ->Fill();
  }
  static bool Inside(const rw::UIRect& inner, const rw::UIRect& outer) {
    return inner.X >= outer.X - 0.5f && inner.Y >= outer.Y - 0.5f && inner.X + inner.W <= outer.X + outer.W + 0.5f &&
           inner.Y + inner.H <= outer.Y + outer.H + 0.5f;
  }
  static bool Overlap(const rw::UIRect& a, const rw::UIRect& b) {
    return a.X < b.X + b.W && b.X < a.X + a.W && a.Y < b.Y + b.H && b.Y < a.Y + a.H;
  }
};
}  // namespace

TEST_P(PopupPictures, EveryKindIsReadableAndInsideTheScreen) {
  const float scale = static_cast<float>(H) / 720.0f;
  const rw::UIRect screen{0, 0, static_cast<float>(W), static_cast<float>(H)};
  // The assistant speaks at the same time as notices come and go: they must not cover it.
  content::BuildAssistantConsole();
  AvatarConsole::Instance->ShowMsg(0);
  for (int kind = 0; kind < ErrorMessagePOP::KindCount; ++kind) {
    SCOPED_TRACE(kind);
    ErrorMessagePOP* p = ErrorMessagePOP::ShowUI(kind);
    p->lvlRequired = 12;
    Seconds(0.3f);  // past the fade-in
    Keep("popup_" + std::to_string(kind) + "_" + std::to_string(H));
    rw::SceneObject* message = p->Message(kind);
    // The box: the toast itself, or a dialog's "Box".
    rw::SceneObject* boxObject = message->FindChild("Box") ? message->FindChild("Box") : message;
    const rw::UIRect box = boxObject->GetComponent<rw::RectTransform>()->ScreenRect();
    EXPECT_TRUE(Inside(box, screen));
    if (ErrorMessagePOP::CloseDelay(kind) > 0) {
      for (auto& m : AvatarConsole::Instance->MsgPopups) {
        const rw::UIRect bubble = m->FindChild("Bubble")->GetComponent<rw::RectTransform>()->ScreenRect();
        EXPECT_FALSE(Overlap(box, bubble)) << m->Name();
      }
    }
    // Its middle row of pixels near the left edge is the panel's cream.
    rw::FrameImage img = rw::Renderer::ReadFrame();
    const uint32_t c = img.At(static_cast<int>(box.X + 12 * scale), static_cast<int>(box.Y + box.H / 2));
    EXPECT_GT((c >> 16) & 255, 200u);
    EXPECT_GT((c >> 8) & 255, 190u);
    std::vector<rw::UIRect> buttons;
    for (rw::Button* b : message->GetComponentsInChildren<rw::Button>()) {
      const rw::UIRect r = b->Object().GetComponent<rw::RectTransform>()->ScreenRect();
      EXPECT_GE(r.H, 80 * scale) << b->Object().Name();
      EXPECT_TRUE(Inside(r, box)) << b->Object().Name();
      for (const rw::UIRect& o : buttons) EXPECT_FALSE(Overlap(r, o)) << b->Object().Name();
      buttons.push_back(r);
    }
    for (rw::Text* t : message->GetComponentsInChildren<rw::Text>()) {
      const rw::UIRect r = t->Object().GetComponent<rw::RectTransform>()->ScreenRect();
      const glm::vec2 need = t->Measure(r.W, t->Object().GetComponent<rw::RectTransform>()->CanvasScale());
      EXPECT_LE(need.y, r.H + 1) << "'" << t->text << "' spills out of its label";
      EXPECT_TRUE(Inside(r, box)) << t->text;
      if (!t->Object().Parent()->GetComponent<rw::Button>()) {
        for (const rw::UIRect& b : buttons) EXPECT_FALSE(Overlap(r, b)) << t->text;
      }
    }
    p->Goback();
    Frame();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PopupPictures, ::testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const auto& param) { return std::to_string(param.param.H) + "p"; });
