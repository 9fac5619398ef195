// The pointer picture: set when the cursor setter is created, changed, and reset to the
// system pointer; the game's own arrow is a real picture with its tip as the hotspot.
#include <gtest/gtest.h>

#include "content/ui/CursorArt.h"
#include "game/ui/CursorManager.h"
#include "tests/game/ui/UiGameFixture.h"

namespace {
struct Pointer : uitest::UiGameFixture {
  void TearDown() override {
    rw::Cursor::Reset();
    UiGameFixture::TearDown();
  }
};
}  // namespace

TEST_F(Pointer, CreatedChangedAndReset) {
  rw::Cursor::Reset();
  auto arrow = content::PointerCursorImage();
  CursorManager* c = nullptr;
  World.CreateObject("CursorManager", nullptr, [&](rw::SceneObject& o) {
    c = o.AddComponent<CursorManager>();
    c->cursorTexture = arrow;
    c->hotspot = {3, 4};
    c->cursorMode = rw::CursorMode::ForceSoftware;
  });
  EXPECT_EQ(rw::Cursor::Image(), arrow);
  EXPECT_EQ(rw::Cursor::Hotspot(), glm::vec2(3, 4));
  EXPECT_EQ(rw::Cursor::Mode(), rw::CursorMode::ForceSoftware);
  auto other = std::make_shared<rw::CursorImage>();
  other->Width = other->Height = 8;
  other->Rgba.assign(8 * 8 * 4, 255);
  const uint64_t before = rw::Cursor::Version();
  c->ChangeCursor(other);
  EXPECT_EQ(rw::Cursor::Image(), other);
  EXPECT_EQ(rw::Cursor::Hotspot(), glm::vec2(3, 4));
  EXPECT_GT(rw::Cursor::Version(), before) << "the window must see the change";
  c->ResetCursor();
  EXPECT_FALSE(rw::Cursor::IsCustom());
  EXPECT_EQ(rw::Cursor::Hotspot(), glm::vec2(0, 0));
  EXPECT_EQ(rw::Cursor::Mode(), rw::CursorMode::Auto);
}

TEST_F(Pointer, ABrokenPictureFallsBackToTheSystemPointer) {
  auto broken = std::make_shared<rw::CursorImage>();
  broken->Width = 16;
  broken->Height = 16;
  broken->Rgba.assign(10, 0);  // too few bytes
  rw::Cursor::Set(broken, {2, 2}, rw::CursorMode::Auto);
  EXPECT_FALSE(rw::Cursor::IsCustom());
  // A hotspot outside the picture is held inside it.
  rw::Cursor::Set(content::PointerCursorImage(), {100, -5}, rw::CursorMode::Auto);
  EXPECT_EQ(rw::Cursor::Hotspot(), glm::vec2(31, 0));
}

TEST_F(Pointer, TheGamesArrowHasItsTipAtTheHotspotAndAClearCorner) {
  auto img = content::PointerCursorImage();
  ASSERT_TRUE(img && img->IsValid());
  auto alpha = [&](int x, int y) { return img->Rgba[static_cast<size_t>((y * img->Width + x) * 4 + 3)]; };
  const glm::vec2 hot = content::PointerCursorHotspot;
  EXPECT_GT(alpha(static_cast<int>(hot.x), static_cast<int>(hot.y)), 128);
  EXPECT_EQ(alpha(30, 2), 0);
  EXPECT_EQ(alpha(2, 30), 0);
  // Inside the arrow the body is cream, not outline.
  const size_t mid = static_cast<size_t>((8 * img->Width + 4) * 4);
  EXPECT_GT(img->Rgba[mid], 200);
}
