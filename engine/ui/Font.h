#pragma once
// Glyphs from the Debian DejaVu fonts through FreeType, rasterized at the exact pixel
// size they are drawn at and kept in the interface atlas. When the font file is missing
// text draws nothing and one error line says which file was looked for.

#include <cstdint>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace rw {

struct Glyph {
  glm::vec4 Uv{0};
  int W = 0, H = 0;
  int BearingX = 0, BearingY = 0;  // from the pen position to the bitmap's top left (y up)
  float Advance = 0;
  bool Drawable = false;
};

struct FontMetrics {
  float Ascender = 0, Descender = 0, LineHeight = 0;
};

class Font {
 public:
  static Font& Get();
  static void Reset();
  ~Font();
  bool IsValid() const { return Faces_[0] != nullptr; }
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, bool bold);
  float Kerning(uint32_t left, uint32_t right, int pixelSize, bool bold);
  FontMetrics Metrics(int pixelSize, bool bold);
  // Called before each layout: when the atlas ran out of glyph space last frame, every
  // glyph is dropped and made again as it is drawn (window sizes come and go).
  void BeginFrame();
  int GlyphCount() const { return static_cast<int>(Glyphs_.size()); }

 private:
  Font();
  void* SizedFace(int pixelSize, bool bold);
  void* Library_ = nullptr;
  void* Faces_[2] = {nullptr, nullptr};
  int SizeSet_[2] = {0, 0};  // pixel size each face is set to
  std::map<std::tuple<int, int, uint32_t>, Glyph> Glyphs_;
  bool OutOfRoom_ = false;
};

}  // namespace rw
