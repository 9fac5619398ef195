// Foam: blobs rise and swell under a brush and sink back (staying swollen), slide with a
// wiper's stroke and go once pushed off the rug, dissolve under rinse water, and vanish,
// parent and all, under particles from a grill. Soap lather leaves one blob per
// `spawnRatefoam` hits, none on foam already there, and at `maxFoam` blobs the oldest makes
// room for the newest.
#include "content/cleaning/SceneLife.h"
#include "content/cleaning/tools/ToolParts.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "game/scenery/FoamParticles.h"
#include "game/scenery/SoapFoamCreation.h"
#include "game/session/CarpetHandler.h"
#include "game/session/profiles/MountainCabin.h"
#include "tests/game/scenery/SceneryFixture.h"

using namespace scenerytest;

// Runs foam through whole frames: a test places blobs, moves a tool model or emits particles,
// steps some frames and reads back transforms, logs and handles. The Foam fixture builds its blobs
// by hand, so brush, wiper, grill and water each act on one known object. Lather swaps the foam
// for a bare tagged object and counts how often the template is built, which leaves only the
// spawning rules under test. The last two tests register the content templates instead and check
// the foam against the session's list and the room's bound.
struct Foam : SceneryScene {
  // A blob as the foam template builds it: a parent holding the foam object with a solid
  // sphere and a trigger around it.
  FoamParticles* Blob(glm::vec3 at, rw::SceneObject** parentOut = nullptr) {
    // Parent and bubble both carry the tag, but the behaviour sits on the bubble. Tests that
    // expect a blob to vanish therefore watch the parent, which has to go along with its child.
    rw::SceneObject* parent = World.CreateObject("FoamBlob");
    parent->SetTag("FoamBubbles");
    rw::SceneObject* bubble = World.CreateObject("Bubble", parent);
    bubble->SetTag("FoamBubbles");
    bubble->SetLayer(rw::Layers::FromName("IgnoreRaycast"));
    bubble->GetTransform().SetPosition(at);
    bubble->AddComponent<rw::SphereCollider>()->Radius = 0.1f;
    // The trigger reaches 0.15 against 0.1 for the solid sphere, so a tool coming near meets the
    // trigger first.
    auto* touch = bubble->AddComponent<rw::SphereCollider>();
    touch->Radius = 0.15f;
    touch->IsTrigger = true;
    if (parentOut) *parentOut = parent;
    // The behaviour is added last, when position and both colliders are in place; originalPosition
    // is later compared with that position.
    return bubble->AddComponent<FoamParticles>();
  }
};

TEST_F(Foam, RisesAndSwellsUnderTheBrushAndSinksBackSwollen) {
  FoamParticles* foam = Blob({1, 0.05f, 1});
  // A scale other than 1 tells a factor of 1.2 (2 becomes 2.4) from a fixed size of 1.2. It is set
  // before the first frame so that it counts as the original scale.
  foam->GetTransform().LocalScale = glm::vec3(2);
  rw::SceneObject* brush = Mover("Brush", {3, 0.1f, 1});
  // The brush is still two units away here, so the blob settles on its rest position before
  // anything touches it.
  Frames(2);
  EXPECT_EQ(foam->originalPosition, glm::vec3(1, 0.05f, 1));
  brush->GetTransform().SetPosition({1.1f, 0.1f, 1});
  Frames(2);
  EXPECT_NEAR(foam->GetTransform().Position().y, 0.55f, 1e-5f) << "up by moveUpOffset 0.5";
  EXPECT_NEAR(foam->GetTransform().LocalScale.x, 2.4f, 1e-5f) << "original scale times 1.2";
  brush->GetTransform().SetPosition({3, 0.1f, 1});
  Frames(2);
  EXPECT_NEAR(glm::distance(foam->GetTransform().Position(), glm::vec3(1, 0.05f, 1)), 0, 1e-5f);
  EXPECT_NEAR(foam->GetTransform().LocalScale.x, 2.4f, 1e-5f) << "it stays enlarged";
  // A second touch grows it from the original scale again, not from the grown one.
  brush->GetTransform().SetPosition({1, 0.1f, 1});
  // Growing from the already swollen 2.4 would give 2.88 here; 2.4 shows that the factor is
  // applied to the original 2 each time.
  Frames(2);
  EXPECT_NEAR(foam->GetTransform().LocalScale.x, 2.4f, 1e-5f);
}

TEST_F(Foam, OtherToolsNeitherLiftNorMoveIt) {
  FoamParticles* foam = Blob({1, 0.05f, 1});
  // The mover starts right on the blob and then travels 0.5 along z, so both the brush's lift and
  // the wiper's drag would show up if the tag were ignored.
  rw::SceneObject* spray = Mover("Untagged", {1, 0.1f, 1});
  Frames(3);
  spray->GetTransform().SetPosition({1, 0.1f, 1.5f});
  Frames(3);
  EXPECT_EQ(foam->GetTransform().Position(), glm::vec3(1, 0.05f, 1));
}

TEST_F(Foam, SlidesAlongTheWipersStrokeWhileTouchedAndStopsWhenItLeaves) {
  FoamParticles* foam = Blob({1, 0.05f, 1});
  rw::SceneObject* wiper = Mover("Wiper", {1, 0.1f, 1.2f}, {0.6f, 0.2f, 0.1f});
  Frames(2);
  ASSERT_TRUE(foam->IsWiped());
  // Five steps take the wiper 0.2 towards -z and 0.1 sideways in x. The blob should copy the first
  // and ignore the second: z goes from 1.0 to 0.8 while x stays at 1.0.
  for (int i = 1; i <= 5; ++i) {
    wiper->GetTransform().SetPosition({1 + 0.02f * i, 0.1f, 1.2f - 0.04f * i});
    Frame();
  }
  EXPECT_NEAR(foam->GetTransform().Position().z, 0.8f, 1e-4f) << "pulled 0.2 along the stroke";
  EXPECT_NEAR(foam->GetTransform().Position().x, 1.0f, 1e-5f) << "only along the stroke";
  EXPECT_NEAR(foam->originalPosition.z, 0.8f, 1e-4f) << "where it was left is where it rests";
  wiper->GetTransform().SetPosition({3, 0.1f, 3});
  Frames(2);
  EXPECT_FALSE(foam->IsWiped());
  // This is a long stroke in the same direction but far from the blob. It would drag the foam on
  // if the wiped state outlived the contact.
  wiper->GetTransform().SetPosition({3, 0.1f, 2});
  Frames(2);
  EXPECT_NEAR(foam->GetTransform().Position().z, 0.8f, 1e-4f) << "stops once the wiper left";
}

TEST_F(Foam, ParticlesFromAGrillTakeTheWholeBlobOthersOnlyLog) {
  rw::SceneObject* parent = nullptr;
  FoamParticles* foam = Blob({1, 0.05f, 1}, &parent);
  // A handle tests false once its object is destroyed, whereas the raw parent and foam pointers
  // would dangle.
  rw::Handle<rw::SceneObject> blob(parent);
  rw::LogCapture log;
  rw::ParticleSystem* water = Emitter("Untagged", {1, 1, 1});
  water->Emit(2);
  // The emitter hangs at height 1, so the frames give the particles time to fall onto the blob.
  Frames(30);
  EXPECT_TRUE(log.Contains(rw::LogLevel::Debug, "Collision detected with: UntaggedEffect")) << "a developer line, not the player's";
  EXPECT_TRUE(blob);
  rw::ParticleSystem* grill = Emitter("Grill", {1, 1, 1});
  // One particle is enough to remove the blob, while the two untagged ones before it left it
  // alone.
  grill->Emit(1);
  Frames(30);
  EXPECT_TRUE(log.Contains("Collision detected with: GrillEffect"));
  EXPECT_FALSE(blob) << "the foam's parent goes";
  (void)foam;
}

TEST_F(Foam, RinseWaterDissolvesItDropByDrop) {
  rw::SceneObject* parent = nullptr;
  FoamParticles* foam = Blob({1, 0.05f, 1}, &parent);
  rw::Handle<rw::SceneObject> blob(parent);
  foam->GetTransform().LocalScale = glm::vec3(2);
  rw::ParticleSystem* water = Emitter("Water", {1, 1, 1});
  water->Emit(3);
  Frames(30);
  ASSERT_TRUE(blob) << "a few drops only shrink it";
  // The scale is copied while the blob is known to exist. After the loop below the foam pointer
  // may no longer be read.
  const float shrunk = foam->GetTransform().LocalScale.x;
  EXPECT_LT(shrunk, 2.0f);
  EXPECT_GT(shrunk, 1.5f);
  // At most 60 rounds of 5 drops are spent, and the handle ends the loop as soon as the blob has
  // gone, so the test can't run on for ever if it never dissolves.
  for (int i = 0; i < 60 && blob; ++i) {
    water->Emit(5);
    Frames(20);
  }
  EXPECT_FALSE(blob) << "the rinse dissolves the whole blob";
}

TEST_F(Foam, AWiperPushesItOffTheRugAndItGoes) {
  rw::SceneObject* rug = World.CreateObject("Rug");
  rug->AddComponent<CarpetHandler>()->Look.Length = 2.0f;  // z from -1 to 1
  rw::SceneObject* parent = nullptr;
  // The blob starts 0.3 inside the edge at z = -1, with the wiper behind it at -0.5.
  FoamParticles* foam = Blob({0, 0.05f, -0.7f}, &parent);
  rw::Handle<rw::SceneObject> blob(parent);
  rw::SceneObject* wiper = Mover("Wiper", {0, 0.1f, -0.5f}, {0.6f, 0.2f, 0.1f});
  Frames(2);
  ASSERT_TRUE(foam->IsWiped());
  // Four steps of 0.05 push the blob by about 0.2, from -0.7 to -0.9, which is still on the rug.
  for (int i = 1; i <= 4 && blob; ++i) {
    wiper->GetTransform().SetPosition({0, 0.1f, -0.5f - 0.05f * i});
    Frame();
  }
  EXPECT_TRUE(blob) << "still on the rug: it only slides";
  // The stroke goes on from -0.7, where the first loop left the wiper, without a jump. About 0.1
  // more brings the blob to the edge, and up to 0.5 is allowed.
  for (int i = 1; i <= 10 && blob; ++i) {
    wiper->GetTransform().SetPosition({0, 0.1f, -0.7f - 0.05f * i});
    Frame();
  }
  // One more frame lets a removal begun in the last step take effect before the handle is read.
  Frame();
  EXPECT_FALSE(blob) << "pushed over the rug's edge, it is off the rug";
}

struct Lather : SceneryScene {
  SoapFoamCreation* Creator = nullptr;
  rw::ParticleSystem* Ps = nullptr;
  int Made = 0;
  void SetUp() override {
    SceneryScene::SetUp();
    // Made counts every blob ever built, while FoamObjects counts those still in the world; the
    // recycling test needs both numbers to differ.
    World.RegisterTemplate("Test/Foam", [this](rw::SceneObject& o) {
      ++Made;
      o.SetTag("FoamBubbles");
    });
    Ps = Emitter("Soap", {0, 1, 0});
    Creator = Ps->Object().AddComponent<SoapFoamCreation>();
    Creator->prefabToInstantiate = "Test/Foam";
    // The fields are set before the first frame runs. A rate of 3 gives easy sums with a visible
    // remainder.
    Creator->spawnRatefoam = 3;
    Frame();  // its first frame takes the particle system
  }
  std::vector<rw::SceneObject*> FoamObjects() const {
    std::vector<rw::SceneObject*> out;
    for (rw::SceneObject* o : World.FindAllWithTag("FoamBubbles")) out.push_back(o);
    return out;
  }
};

TEST_F(Lather, SevenHitsAtRateThreeMakeTwoBlobsAndLeaveOneCounted) {
  // Seven hits are two full threes and one over: two blobs, and a count of 1 kept for later.
  Ps->Emit(7);
  Frames(30);
  EXPECT_EQ(Made, 2);
  EXPECT_EQ(Creator->count, 1);
  ASSERT_EQ(FoamObjects().size(), 2u);
  for (rw::SceneObject* o : FoamObjects()) {
    // The drops land on the floor at y 0, and 0 plus -3 gives -3.
    EXPECT_NEAR(o->GetTransform().Position().y, -3.0f, 1e-3f) << "the hit point moved by foamHeight -3";
    EXPECT_TRUE(o->ActiveSelf());
  }
}

TEST_F(Lather, CountsCarryOverBetweenHits) {
  // Two hits stay below the rate of 3, so nothing is made; the single hit in the next batch
  // completes the three and sets the count back to 0.
  Ps->Emit(2);
  Frames(30);
  EXPECT_EQ(Made, 0);
  EXPECT_EQ(Creator->count, 2);
  Ps->Emit(1);
  Frames(30);
  EXPECT_EQ(Made, 1);
  EXPECT_EQ(Creator->count, 0);
}

TEST_F(Lather, HitsOnFoamMakeNoFoam) {
  rw::SceneObject* lying = World.CreateObject("LyingFoam");
  lying->SetTag("FoamBubbles");
  lying->GetTransform().SetPosition({0, 0.2f, 0});
  // The box lies at height 0.2 below the emitter at height 1, so the drops strike tagged foam
  // before the floor.
  lying->AddComponent<rw::BoxCollider>()->Size = {0.5f, 0.1f, 0.5f};
  rw::LogCapture log;
  // On bare floor nine hits would make three blobs. Here the count must stay 0 too, so hits on
  // foam don't even add to the next blob.
  Ps->Emit(9);
  Frames(30);
  EXPECT_EQ(Made, 0);
  EXPECT_EQ(Creator->count, 0);
  EXPECT_TRUE(Lines(log, "5") > 0);
}

TEST_F(Lather, AtTheBoundTheOldestBlobMakesRoomForTheNewest) {
  Creator->maxFoam = 2;
  // With a rate of 1 each hit makes a blob, so two hits fill the bound of 2 exactly.
  Creator->spawnRatefoam = 1;
  Ps->Emit(2);
  Frames(30);
  ASSERT_EQ(Made, 2);
  std::vector<rw::Handle<rw::SceneObject>> first;
  for (rw::SceneObject* o : FoamObjects()) first.emplace_back(o);
  // Soap kept on the rug goes on making lather: each new blob replaces the oldest one.
  for (int round = 1; round <= 3; ++round) {
    Ps->Emit(1);
    Frames(30);
    EXPECT_EQ(Made, 2 + round);
    EXPECT_EQ(Creator->LiveFoam(), 2);
    EXPECT_EQ(FoamObjects().size(), 2u) << "the bound holds in the scene, not only in the list";
  }
  // Rounds one and two push out the two original blobs, and round three already recycles the blob
  // made in round one.
  for (auto& h : first) EXPECT_FALSE(h) << "the two first blobs were the ones recycled";
  EXPECT_EQ(Creator->count, 0);
}

TEST_F(Lather, WithoutAParticleSystemItSaysSoAndMakesNothing) {
  // Capturing starts before the component exists, so an error from its first frame can't be
  // missed.
  rw::LogCapture log;
  rw::SceneObject* o = World.CreateObject("Bare");
  o->AddComponent<SoapFoamCreation>()->prefabToInstantiate = "Test/Foam";
  Frame();
  EXPECT_TRUE(log.Contains(rw::LogLevel::Error, "has no particle system"));
}

// The real set-up: the soap's lather lands on a rug and leaves blobs of the foam template
// that the session knows about, so the tools that restore foam colliders find them.
TEST_F(Foam, TheSoapsLatherLeavesFoamTheSessionLists) {
  content::RegisterSceneLifeTemplates(World);
  MakeRug<MountainCabin>(0);
  rw::SceneObject* rug = &Surface->Object();
  rug->SetTag("Dirt");
  // The collider is 0.02 thick and centred on the rug, so its top lies 0.01 above it, the height
  // expected of the blobs below.
  rug->AddComponent<rw::BoxCollider>()->Size = {2, 0.02f, 2};
  rw::SceneObject* holder = World.CreateObject("Soap");
  holder->GetTransform().SetPosition({0, 0.06f, 0});
  rw::SceneObject* lather = content::MakeSoapLather(*holder, glm::vec4(1));
  lather->SetActive(true);
  Frames(90);
  auto foam = World.FindObjectsOfType<FoamParticles>();
  ASSERT_GE(foam.size(), 2u) << "a second and a half of lather";
  EXPECT_EQ(Session->FoamParticles.size(), foam.size());
  for (FoamParticles* f : foam) {
    EXPECT_NEAR(f->GetTransform().Position().y, 0.01f, 0.02f) << "on the rug's surface";
    EXPECT_EQ(f->Object().Layer(), rw::Layers::FromName("IgnoreRaycast")) << "the pointer ray passes through foam";
  }
  auto* collider = foam.front()->Object().GetComponent<rw::Collider>();
  // Switching the collider off by hand stands in for a tool that did so. TurnOnCollider must bring
  // it back and also empty the session's list.
  collider->SetEnabled(false);
  Session->TurnOnCollider();
  EXPECT_TRUE(collider->Enabled());
  EXPECT_TRUE(Session->FoamParticles.empty());
}

TEST_F(Foam, TheRoomKeepsAtMostItsFoamBoundTheOldestPops) {
  content::RegisterSceneLifeTemplates(World);
  std::vector<rw::Handle<rw::SceneObject>> blobs;
  // Blobs are made straight from the template, without soap, so the limit at work is the room's
  // own and not a creator's maxFoam.
  for (int i = 0; i < content::MaxRoomFoam + 5; ++i) blobs.emplace_back(rw::Instantiate(content::FoamBlobTemplate));
  Frame();
  EXPECT_EQ(static_cast<int>(World.FindObjectsOfType<FoamParticles>().size()), content::MaxRoomFoam);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(blobs[static_cast<size_t>(i)]) << "blob " << i << " was among the oldest";
  EXPECT_TRUE(blobs.back());
  // Blob 5 is the oldest one allowed to stay, so this catches a bound that pops one too many.
  EXPECT_TRUE(blobs[5]);
}
