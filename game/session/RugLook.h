#pragma once
// What a rug looks like, as set-up data: its pattern family and palette, the dirt layers
// painted over it (each on one of the rug's named scene layers), where its stains sit,
// and its size. The rug surface paints itself from this; the set-up files fill it.

#include <map>
#include <string>
#include <vector>

struct RugColor {
  float R = 0, G = 0, B = 0;  // 0..1
};

// A patch of the rug in its own coordinates: 0..1 across the width and along the length.
struct RugRect {
  float X = 0, Y = 0, W = 0, H = 0;
};

struct RugDirtLayer {
  std::string Layer;  // "DefaultLayer", "DeodrentLayer", "StainsTreatment", "StainsLayers", "DustRemoval"
  std::string Kind;   // how it is drawn: dust, grime, coffee, mud, grease, pet, mildew, odour, ...
  RugColor Color;
  float Amount = 1.0f;  // 0..1 coverage of the rug, or of the stain patches below
  std::string Over;     // when set: drawn only over the patches of this stain list
};

// Loose bits lying on the rug (bottle caps, leaves, hair): `Count` pieces of `Kind`,
// taken away by the tool whose model carries `Tag` ("Grill" the vacuums, "Brush" the
// brushes, "Wiper" the squeegees).
struct RugDebris {
  std::string Kind;  // caps, shells, leaves, hair, chips
  int Count = 0;
  std::string Tag;
};

struct RugLook {
  std::string Pattern;  // medallion, kilim, stripes, tribal, shag
  std::vector<RugColor> Palette;
  std::vector<RugDirtLayer> Dirt;
  // Stain patches by the profile's stain list name ("MudStainsColliders" -> patches).
  std::map<std::string, std::vector<RugRect>> Stains;
  float Width = 2.0f, Length = 3.0f;  // metres
  // Optional in the set-up files: a rug without the field has no debris.
  std::vector<RugDebris> Debris;
};
