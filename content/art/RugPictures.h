#pragma once
// The rug's pictures, made by code from its set-up look: the woven base pattern, one
// picture per dirt layer (alpha = how much dirt covers a texel), and the dirty floor
// patch around the rug. Deterministic for a seed, so a rug looks the same every session.
//
// Orientation matches the paintable textures: column x runs across the rug's width (its
// local +X), row y along its length (local +Z), row 0 at the end at local -Z. Stain
// patches (RugRect, 0..1 of width and length) land at x = X * width, y = Y * height.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/paint/PaintImage.h"
#include "game/session/RugLook.h"

namespace content::art {

// Opaque woven pattern of the look's family and palette, with fringes at both short ends
// (the fringe rows are transparent between the threads). Families: medallion, kilim,
// stripes, tribal, shag; any other name weaves a medallion and logs a warning.
std::shared_ptr<rw::PaintImage> RugPattern(const RugLook& look, int width, int height, uint32_t seed);

// One dirt layer: its kind's texture in its colour; alpha 0 where there is no dirt, and on
// the fringe rows. With Over set, only inside that stain list's patches. Kinds: dust, grime,
// odour, mildew, crumbs, needles, dullness, flour (films and scatters); coffee, mud, grease,
// makeup, footprints, fishguts, glue, pet, sweat, beer (one splash per patch). Any other
// kind draws plain blotches and logs a warning.
std::shared_ptr<rw::PaintImage> DirtPicture(const RugLook& look, const RugDirtLayer& layer, int width, int height,
                                            uint32_t seed);

// Whether DirtPicture knows how to draw this kind (the set-up data is checked against it).
bool IsDirtKind(const std::string& kind);

// Grime on the floor boards around the rug, fading out toward the picture's edges.
std::shared_ptr<rw::PaintImage> FloorDirt(int width, int height, uint32_t seed);

}  // namespace content::art
