// Partial texture updates: the CPU copy changes inside the rectangle only, and only the
// rectangle's bytes go to the GPU.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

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

TEST_F(TextureUpload, ARectangleChangedAfterFirstDrawShowsInTheNextFrame) {
  // An unlit textured plane filling the view, green; then a red square painted into it.
  rw::SceneObject* cam = World.CreateObject("Cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<rw::Camera>();
  cam->GetTransform().SetPosition({0, 3, 0});
  cam->GetTransform().SetEulerAngles({90, 0, 0});
  std::vector<uint8_t> green(64 * 64 * 4);
  for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = 255, green[i + 3] = 255;
  auto tex = std::make_shared<Texture>(64, 64, Texture::Format::RGBA8, green.data());
  auto mat = rw::Material::MakeUnlit(glm::vec4(1));
  mat->MainTexture = tex;
  mat->ReceiveFog = false;
  rw::SceneObject* plane = World.CreateObject("Plane");
  plane->AddComponent<rw::MeshRenderer>(rw::MeshBuilder().Plane({8, 8}).Build(), mat);
  Frames();
  EXPECT_EQ(G(rw::Renderer::ReadFrame().At(W / 2, H / 2)), 255);
  std::vector<uint8_t> red(16 * 16 * 4);
  for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
  Texture::TakeUploadedBytes();
  tex->UpdateRect(24, 24, 16, 16, red.data(), 16 * 4);  // the middle of the picture
  EXPECT_EQ(Texture::TakeUploadedBytes(), 16 * 16 * 4);
  Frames();
  uint32_t c = rw::Renderer::ReadFrame().At(W / 2, H / 2);
  EXPECT_EQ(R(c), 255);
  EXPECT_EQ(G(c), 0);
  EXPECT_EQ(G(rw::Renderer::ReadFrame().At(5, 5)), 255);  // the rest kept its green
}
