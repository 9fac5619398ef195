#pragma once
// The interface atlas: one 2048x2048 RGBA texture holding the built-in sprites (white,
// rounded panels and buttons with their outline, circle, check mark, soft shadow) and
// the glyphs of every font size in use, so a panel of widgets is a handful of draws.
// Content can add sprites of its own (icons drawn at start-up) with AddSprite.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace rw {

class UIAtlas {
 public:
  static UIAtlas& Get();
  static void Reset();  // drops every sprite and glyph (tests)

  Texture& GetTexture() { return *Tex_; }
  // Copies `rgba` (w x h, tightly packed) into the atlas. Null when the atlas is full
  // (one warning line). Adding a name again changes that sprite in place, so images
  // showing it show the new picture.
  const Sprite* AddSprite(const std::string& name, int w, int h, const uint8_t* rgba, glm::vec4 border = glm::vec4(0));
  // The same from an RGBA texture (a tool's icon rendered offscreen).
  const Sprite* AddSprite(const std::string& name, const Texture& picture);
  const Sprite* FindSprite(const std::string& name) const;
  // Built-ins: "White", "Panel", "PanelFlat", "Button", "Pill", "Circle", "Ring", "Check", "Shadow".
  const Sprite* White() const { return White_; }
  // Space for a glyph of coverage values; returns the uv rectangle, or false when the
  // glyph area is full. Glyphs fill the atlas from the bottom, sprites from the top.
  bool AddAlpha(int w, int h, const uint8_t* alpha, glm::vec4& uv);
  // Forgets every glyph (the font cache was dropped); sprites stay.
  void ClearGlyphs();
  int Size() const { return Size_; }
  bool IsFull() const { return Full_; }

 private:
  UIAtlas();
  bool Allocate(int w, int h, int& x, int& y);
  bool AllocateGlyph(int w, int h, int& x, int& y);
  void MakeBuiltIns();
  int Size_ = 2048;
  std::unique_ptr<Texture> Tex_;
  std::map<std::string, std::unique_ptr<Sprite>> Sprites_;
  const Sprite* White_ = nullptr;
  int ShelfX_ = 0, ShelfY_ = 0, ShelfH_ = 0;
  bool Full_ = false;
  // Glyph shelves grow upwards from the bottom edge.
  int GlyphX_ = 0, GlyphY_ = 0, GlyphH_ = 0;  // GlyphY_: bottom of the current shelf
};

}  // namespace rw
