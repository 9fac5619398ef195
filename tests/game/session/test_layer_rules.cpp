/*
 * Checks which decal layers a tool is given, and which rug zones its coverage is measured over,
 * for several rug profiles. Each test makes a rug, fills in the stain zones it needs and the tool
 * catalogue, then takes tools by id and compares the layer names and the session's zone list. Both
 * depend on what was recorded earlier on the same rug, so the order of Take and Record calls is
 * part of each case.
 */
#include "tests/game/session/SessionFixture.h"

#include "game/session/profiles/AbandonedWarehouse.h"
#include "game/session/profiles/AntiqueShopScript.h"
#include "game/session/profiles/DogKennelCarpetScript.h"
#include "game/session/profiles/ForestClearing.h"
#include "game/session/profiles/TutorialRugScript.h"
#include "game/session/profiles/WrestlingArenaLockerRoom.h"

using namespace sessiontest;
using Names = std::vector<std::string>;

struct LayerRules : SessionFixture {
  // Every tool of the tests, one per kind that matters.
  void Catalog() {
    // The tests refer to tools by these ids alone, so renumbering one changes the meaning of the
    // Take and Record calls below.
    AddTool(1, TType::Brush, BaseToolType::Brush);
    AddTool(2, TType::PetStainSpotter, BaseToolType::Soap);
    AddTool(3, TType::Deodorant, BaseToolType::Scrub);
    AddTool(4, TType::WaterPipe, BaseToolType::Water);
    AddTool(5, TType::MudStainRemoval, BaseToolType::Soap);
    AddTool(6, TType::Wiper, BaseToolType::Wiper);
    AddTool(7, TType::ScotchGuard, BaseToolType::Scrub);
    AddTool(8, TType::ProteinSpotter, BaseToolType::Soap);
    AddTool(9, TType::SolventSpotter, BaseToolType::Soap);
    AddTool(10, TType::Shampoo, BaseToolType::Soap);
  }
};

TEST_F(LayerRules, DogKennelWorkedExample) {
  auto* rug = MakeRug<DogKennelCarpetScript>(10);
  rug->DogStainsColliders = MakeStain("Dog", 3);
  rug->MudStainsColliders = MakeStain("Mud", 2);
  rug->Start();  // remembers the whole rug, as its first frame does
  Catalog();

  Take(rug, 1);
  EXPECT_EQ(Layers(), (Names{"DefaultLayer"}));
  EXPECT_EQ(Session->CarpetColliders.size(), 10u);

  Take(rug, 2);
  EXPECT_EQ(Layers(), (Names{"DefaultLayer"}));
  // The spotter is measured over the three dog zones only; the next tool goes back to all ten.
  EXPECT_EQ(Session->CarpetColliders, rug->DogStainsColliders);

  Take(rug, 3);
  EXPECT_EQ(Layers(), (Names{"DeodrentLayer"}));
  EXPECT_EQ(Session->CarpetColliders.size(), 10u);

  Record(rug, 2);  // the pet-stain spotter reaches its mark
  Take(rug, 4);
  // Names is a vector, so the order counts too: the layer earned by the spotter stands between the
  // default layer and the dust layer.
  EXPECT_EQ(Layers(), (Names{"DefaultLayer", "StainsTreatment", "DustRemoval"}));
  Record(rug, 5);
  Take(rug, 6);  // another rinsing tool, after both treatments
  EXPECT_EQ(Layers(), (Names{"DefaultLayer", "StainsTreatment", "StainsLayers", "DustRemoval"}));
}

TEST_F(LayerRules, ScotchGuardGetsOnlyTheOdourLayerExceptOnTheTutorialRug) {
  auto* rug = MakeRug<AbandonedWarehouse>(5);
  Catalog();
  Take(rug, 7);
  EXPECT_EQ(Layers(), (Names{"DeodrentLayer"}));

  auto* tutorial = MakeRug<TutorialRugScript>(5);
  Take(tutorial, 1);  // a brush first, so the scotch guard makes a new tool object
  Take(tutorial, 7);
  // The tutorial rug gives the scotch guard no layer at all, not even the default one.
  EXPECT_EQ(Layers(), Names{});
}

TEST_F(LayerRules, LayersAreAddedWhenATakeHappensNotLater) {
  auto* rug = MakeRug<DogKennelCarpetScript>(10);
  rug->DogStainsColliders = MakeStain("Dog", 2);
  rug->MudStainsColliders = MakeStain("Mud", 2);
  rug->Start();
  Catalog();
  Take(rug, 6);
  EXPECT_EQ(Layers(), (Names{"DefaultLayer", "DustRemoval"}));
  // Recording leaves the spotter as the tool in use, so the wiper has to be taken again before the
  // new layer can show.
  Record(rug, 2);
  EXPECT_EQ(Layers(), (Names{"DefaultLayer"})) << "the spotter is in use now";
  Take(rug, 6);
  EXPECT_EQ(Layers(), (Names{"DefaultLayer", "StainsTreatment", "DustRemoval"}));
}

TEST_F(LayerRules, BrushRinsesOnlyOnTheAntiqueShopAndTutorialRugs) {
  Catalog();
  auto* warehouse = MakeRug<AbandonedWarehouse>(5);
  Take(warehouse, 1);
  EXPECT_EQ(Layers(), (Names{"DefaultLayer"}));

  auto* antique = MakeRug<AntiqueShopScript>(5);
  Take(antique, 4);  // another kind first, so the brush gets a fresh object
  Take(antique, 1);
  EXPECT_EQ(Layers(), (Names{"DefaultLayer", "DustRemoval"}));
  Record(antique, 9);
  // The recorded solvent spotter is in use by now, so this take sets the brush up anew and it
  // picks up the treatment layer.
  Take(antique, 1);
  EXPECT_EQ(Layers(), (Names{"DefaultLayer", "StainsTreatment", "DustRemoval"}));
}

TEST_F(LayerRules, ForestClearingMeasuresBothMudToolsOverTheMud) {
  auto* rug = MakeRug<ForestClearing>(8);
  rug->MudStainsColliders = MakeStain("Mud", 2);
  rug->FishGutsStainsColliders = MakeStain("Fish", 2);
  rug->Start();
  Catalog();
  // The fish zones are filled in as well, to show that the protein spotter is measured over the
  // mud and not over them.
  Take(rug, 8);
  EXPECT_EQ(Session->CarpetColliders, rug->MudStainsColliders);
  Take(rug, 5);
  EXPECT_EQ(Session->CarpetColliders, rug->MudStainsColliders);
  Take(rug, 1);
  EXPECT_EQ(Session->CarpetColliders.size(), 8u) << "the whole rug again";
}

TEST_F(LayerRules, TutorialRugKeepsTheMudZonesAfterItsStainTool) {
  auto* rug = MakeRug<TutorialRugScript>(8);
  rug->MudStainsColliders = MakeStain("Mud", 3);
  Catalog();
  Take(rug, 1);
  EXPECT_EQ(Session->CarpetColliders.size(), 8u);
  Take(rug, 5);
  EXPECT_EQ(Session->CarpetColliders, rug->MudStainsColliders);
  // The same brush was measured over all 8 zones before tool 5 was taken; from then on these tools
  // keep the 3 mud zones.
  for (int id : {1, 4, 6}) {
    Take(rug, id);
    EXPECT_EQ(Session->CarpetColliders, rug->MudStainsColliders) << "tool " << id;
  }
}

TEST_F(LayerRules, WrestlingArenaRinsesTheSweatLayerAfterShampoo) {
  auto* rug = MakeRug<WrestlingArenaLockerRoom>(6);
  rug->sweatStainsColliders = MakeStain("Sweat", 2);
  rug->FootstepStainsColliders = MakeStain("Foot", 2);
  rug->Start();
  Catalog();
  Record(rug, 10);
  Take(rug, 4);
  // Shampoo alone earns the stains layer here; no spotter was recorded, so the treatment layer is
  // missing.
  EXPECT_EQ(Layers(), (Names{"DefaultLayer", "StainsLayers", "DustRemoval"}));
}

TEST_F(LayerRules, RepickingTheToolInUseKeepsItAndRebuildsTheZones) {
  auto* rug = MakeRug<DogKennelCarpetScript>(10);
  rug->DogStainsColliders = MakeStain("Dog", 2);
  rug->MudStainsColliders = MakeStain("Mud", 2);
  rug->Start();
  Catalog();
  ATool* brush = Take(rug, 1);
  Cover(3);
  // Kept from before the second take, to show that taking the tool already in use leaves its
  // layers alone.
  const rw::LayerMask mask = brush->DecalMask();
  EXPECT_EQ(Take(rug, 1), brush);
  EXPECT_EQ(brush->DecalMask(), mask);
  EXPECT_EQ(Session->CarpetColliders.size(), 10u);
  EXPECT_EQ(Surface->SurfaceAreaUsed, 3) << "the count goes on";
  int hidden = 0;
  // The rebuilt list holds all 10 zones, hidden ones included, so the 3 covered ones are counted
  // by their inactive state and 7 remain to be done.
  for (auto& z : Session->CarpetColliders) hidden += z->ActiveSelf() ? 0 : 1;
  EXPECT_EQ(hidden, 3) << "covered zones stay hidden";
}
