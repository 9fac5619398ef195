#pragma once
// The rug pattern families. Each family answers "which colour slot is at this point of
// the rug body" (in metres, so motifs keep their size whatever the picture's resolution);
// the weaver in RugPictures.cpp samples that at pixel corners, anti-aliases the edges and
// lays the family's thread texture, bindings and fringes over it.

#include <memory>
#include <string>
#include <vector>

#include "content/art/ArtCanvas.h"
#include "game/session/RugLook.h"

namespace content::art {

enum class WeaveKind {
  Pile,   // hand-knotted: a grid of knots, each with its own tone
  Flat,   // flat-woven: weft ribs across the rug
  Twill,  // plain cloth: diagonal twill lines
  Shag,   // long pile: tufts, drawn by the family itself
};

// The palette by role. Looks may bring 2 to 6 colours; missing roles are derived.
struct PaletteRoles {
  Rgb Field, Motif, Accent, Light, Dark;
};
PaletteRoles RolesOf(const RugLook& look);

class PatternFamily {
 public:
  virtual ~PatternFamily() = default;
  // Colour slot at (x across, y along) in metres on the body (fringes excluded).
  virtual int Slot(float x, float y) const = 0;

  std::vector<Rgb> Colors;  // by slot
  WeaveKind Weave = WeaveKind::Pile;
  bool Bound = true;      // overcast binding along the long sides
  float Abrash = 0.035f;  // tone drift between dye lots, along the length
  Rgb Binding;            // colour of the side binding and end band
};

// The family named by the look; an unknown name falls back to medallion with a warning.
// bodyWidth/bodyLength in metres, without the fringes.
std::unique_ptr<PatternFamily> MakeFamily(const RugLook& look, float bodyWidth, float bodyLength, uint32_t seed);

}  // namespace content::art
