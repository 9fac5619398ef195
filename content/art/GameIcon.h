#pragma once
// The game's icon for desktops and launchers: a woven medallion rug lying at a slant on a
// teal tile, its lower part still under a grey-brown dust film with a crisp edge where the
// tool has passed, and a sparkle on the clean side. Painted for the size asked (not
// scaled from one picture), supersampled so the small sizes keep clean edges.
// Deterministic: the same size gives the same pixels on every build.

#include <memory>

#include "engine/paint/PaintImage.h"

namespace content::art {

// An RGBA picture size x size (16 to 1024), transparent outside the tile.
std::shared_ptr<rw::PaintImage> GameIcon(int size);

}  // namespace content::art
