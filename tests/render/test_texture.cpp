// Partial texture updates: the CPU copy changes inside the rectangle only, and only the
// rectangle's bytes go to the GPU.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture.h"
#include "tests/render/RenderFixture.h"

using namespace rw;

TEST(Texture, UpdateRectChangesOnlyTheRectangleAndClipsAtEdges) {
  Texture t(8, 8);
  std::vector<uint8_t> red(4 * 4 * 4, 0);
  for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
  t.UpdateRect(6, 6, 4, 4, red.data(), 16);  // half of it hangs outside
  EXPECT_EQ(t.PixelAt(6, 6), 0xFF0000FFu);
  EXPECT_EQ(t.PixelAt(7, 7), 0xFF0000FFu);
  EXPECT_EQ(t.PixelAt(5, 6), 0u);
  EXPECT_EQ(t.PixelAt(6, 5), 0u);
  t.UpdateRect(-2, 0, 4, 4, red.data(), 16);
  EXPECT_EQ(t.PixelAt(0, 0), 0xFF0000FFu);
  EXPECT_EQ(t.PixelAt(2, 0), 0u);
}

using TextureUpload = rwtest::RenderFixture;

TEST_F(TextureUpload, PartialUpdateSendsOnlyTheRectangle) {
  Texture t(256, 256);
  t.Bind();
  EXPECT_EQ(Texture::TakeUploadedBytes(), 256 * 256 * 4);
  std::vector<uint8_t> px(32 * 16 * 4, 200);
  t.UpdateRect(10, 20, 32, 16, px.data(), 32 * 4);
  EXPECT_EQ(Texture::TakeUploadedBytes(), 32 * 16 * 4);
  t.Bind();
  EXPECT_EQ(Texture::TakeUploadedBytes(), 0);
}
