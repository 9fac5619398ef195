/*
 * Rasterises glyphs with FreeType and caches them by size, weight and codepoint, with their pixels
 * in the shared UIAtlas. GetGlyph, Kerning and Metrics each go through SizedFace, because a face
 * holds one current size at a time. When the atlas runs out of room, the cache is emptied at the
 * next BeginFrame, not at once, so atlas positions already handed out stay good for the frame.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UIAtlas.h"

namespace rw {
namespace {
std::unique_ptr<Font>& Instance() {
  static std::unique_ptr<Font> f;
  return f;
}
const char* const FontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}  // namespace

// Made on first use; Reset ends the references handed out before it.
Font& Font::Get() {
  if (!Instance()) Instance().reset(new Font());
  return *Instance();
}
void Font::Reset() { Instance().reset(); }

// Failures are logged, not fatal: without a face, glyphs come back blank and metrics and kerning
// are zero.
Font::Font() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) {
    Log::Error("ui: FreeType does not start; text is not drawn");
    return;
  }
  Library_ = lib;
  for (int i = 0; i < 2; ++i) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, FontFiles[i], 0, &face)) {
      Log::Error("ui: cannot open the font {} (package fonts-dejavu-core)", FontFiles[i]);
      face = nullptr;
    }
    Faces_[i] = face;
  }
  if (!Faces_[1]) Faces_[1] = Faces_[0];  // bold falls back to regular
}

// Bold may be the same face as regular, which must be released only once, and the faces go before
// the library that owns them.
Font::~Font() {
  for (int i = 0; i < 2; ++i)
    if (Faces_[i] && (i == 0 || Faces_[1] != Faces_[0])) FT_Done_Face(static_cast<FT_Face>(Faces_[i]));
  if (Library_) FT_Done_FreeType(static_cast<FT_Library>(Library_));
}

// Skips FreeType's resize when this weight already has the size. If both weights share one face,
// the remembered sizes can't be relied on, since the other weight may have changed it, so the size
// is set each time.
void* Font::SizedFace(int pixelSize, bool bold) {
  auto face = static_cast<FT_Face>(Faces_[bold ? 1 : 0]);
  if (!face) return nullptr;
  int size = std::clamp(pixelSize, 1, 512);
  int& last = SizeSet_[bold ? 1 : 0];
  if (last != size || Faces_[0] == Faces_[1]) FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
  last = size;
  return face;
}

// The reference is good only until BeginFrame empties the cache.
const Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize, bool bold) {
  auto key = std::make_tuple(pixelSize, bold ? 1 : 0, codepoint);
  auto it = Glyphs_.find(key);
  if (it != Glyphs_.end()) return it->second;
  // Stored before rasterising, so a codepoint that fails to load stays as a blank entry and is not
  // tried again on each call.
  Glyph& g = Glyphs_[key];
  auto face = static_cast<FT_Face>(SizedFace(pixelSize, bold));
  if (!face || FT_Load_Char(face, codepoint, FT_LOAD_RENDER)) return g;
  FT_GlyphSlot slot = face->glyph;
  g.W = static_cast<int>(slot->bitmap.width);
  g.H = static_cast<int>(slot->bitmap.rows);
  g.BearingX = slot->bitmap_left;
  g.BearingY = slot->bitmap_top;
  // FreeType gives 26.6 fixed point: 640 is 10 pixels.
  g.Advance = static_cast<float>(slot->advance.x) / 64.0f;
  if (g.W > 0 && g.H > 0) {
    std::vector<uint8_t> alpha(static_cast<size_t>(g.W) * g.H);
    // Bitmap rows lie `pitch` bytes apart, which can be more than the width, so they are packed
    // tightly for the atlas.
    for (int y = 0; y < g.H; ++y)
      std::copy_n(slot->bitmap.buffer + static_cast<ptrdiff_t>(y) * slot->bitmap.pitch, g.W,
                  &alpha[static_cast<size_t>(y) * g.W]);
    g.Drawable = UIAtlas::Get().AddAlpha(g.W, g.H, alpha.data(), g.Uv);
    if (!g.Drawable) OutOfRoom_ = true;
  }
  return g;
}

// Belongs before the frame's first glyph lookup, as it drops cache and atlas glyphs together.
void Font::BeginFrame() {
  if (!OutOfRoom_) return;
  OutOfRoom_ = false;
  Log::Info("ui: glyph space used up; glyphs are made again ({} dropped)", Glyphs_.size());
  Glyphs_.clear();
  UIAtlas::Get().ClearGlyphs();
}

// The result is in pixels at this size, negative when the pair moves closer together.
float Font::Kerning(uint32_t left, uint32_t right, int pixelSize, bool bold) {
  auto face = static_cast<FT_Face>(SizedFace(pixelSize, bold));
  if (!face || !FT_HAS_KERNING(face)) return 0;
  FT_Vector k{};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
  return static_cast<float>(k.x) / 64.0f;
}

// The descender is normally negative, as it lies below the baseline.
FontMetrics Font::Metrics(int pixelSize, bool bold) {
  auto face = static_cast<FT_Face>(SizedFace(pixelSize, bold));
  if (!face) return {};
  FT_Size_Metrics& m = face->size->metrics;
  return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
          static_cast<float>(m.height) / 64.0f};
}

}  // namespace rw
