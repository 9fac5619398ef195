#pragma once
// The spray bottles in a small physical session: a camera looking straight down (1 pixel
// = 1 cm at the centre), the floor, a rug on the left half of the view, the game's own
// bottle templates, a recording sound device, and the pointer driven through the input
// feed frame by frame. Each bottle is described by one row of the table below: what the
// game promises about its variant, its press sound, its release and its start-up.

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "content/cleaning/tools/ToolParts.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintFade.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/ScreenRay.h"
#include "engine/prefs/PrefStore.h"
#include "game/session/profiles/FamilyAtticCarpetScript.h"
#include "game/tools/sprays/BurstSpray.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/game/session/ToolRoom.h"

namespace spraytest {

enum class Rule { Full, NoFade, None };

struct Bottle {
  const char* Prefab;
  const char* Behaviour;
  TType Kind;
  BaseToolType Family;
  bool Burst;
  const char* PressClip;  // the clip the first press plays
  bool PressLoops;
  bool ReleaseStopsSound;
  bool ReleaseStopsCollider;
  bool SoundEveryPress;   // not once per hold: a press plays even if the last release was missed
  bool VolumeAtCreation;  // the tools volume is read when created, not in the first frame
  Rule Surface;
};

inline std::ostream& operator<<(std::ostream& os, const Bottle& b) { return os << b.Prefab; }

inline const std::vector<Bottle>& AllBottles() {
  using T = TType;
  using F = BaseToolType;
  // clang-format off
  static const std::vector<Bottle> bottles{
      // prefab                     behaviour                  kind                   family     burst  press clip       loops  rel.snd rel.col every  create surface
      {"Tools/PetStainSpotter",     "PetStainSpotter",         T::PetStainSpotter,    F::Soap,   true , "SprayBurst",    false, false,  true ,  false, false, Rule::Full},
      {"Tools/SweatFighting",       "SweatFighting",           T::SweatFighting,      F::Soap,   true , "SprayBurst",    false, true ,  false,  false, true , Rule::Full},
      {"Tools/MildewSpotter",       "MildewSpotterScript",     T::MildewSpotter,      F::Soap,   true , "SpotterSquirt", false, true ,  false,  false, false, Rule::Full},
      {"Tools/SolventSpotter",      "SolventSpotterScript",    T::SolventSpotter,     F::Soap,   true , "SolventHiss",   false, false,  false,  false, true , Rule::Full},
      {"Tools/CoffeeStainSpotter",  "CoffeStainsSpotter",      T::CoffeeStainSpotter, F::Soap,   true , "PumpSpritz",    false, true ,  false,  true , false, Rule::Full},
      {"Tools/ScotchGuard",         "ScotchGuardScript",       T::ScotchGuard,        F::Scrub,  false, "SprayLoop",     true , true ,  true ,  true , false, Rule::Full},
      {"Tools/ProteinSpotter",      "ProtienSpotterScript",    T::ProteinSpotter,     F::Soap,   false, "SprayLoop",     true , true ,  true ,  true , false, Rule::Full},
      {"Tools/DelicateSoap",        "DelicateteSoapScript",    T::DelicateSoap,       F::Soap,   false, "SprayLoop",     true , true ,  true ,  true , false, Rule::Full},
      {"Tools/FabricSafeSolvent",   "FabricSafeSovlentScript", T::FabricSafeSolvent,  F::Soap,   false, "SprayLoop",     true , true ,  true ,  true , false, Rule::Full},
      {"Tools/MudStainRemoval",     "MudStainRemoval",         T::MudStainRemoval,    F::Soap,   false, "SprayLoop",     true , true ,  true ,  true , true , Rule::Full},
      {"Tools/VictoryMusk",         "VictoryMusk",             T::VictoryMusk,        F::Scrub,  false, "AtomizerLoop",  true , true ,  true ,  true , false, Rule::Full},
      {"Tools/BugSpreyScript",      "BugSpreyScript",          T::MothCleaner,        F::Soap,   false, "AerosolLoop",   true , true ,  true ,  true , false, Rule::NoFade},
      {"Tools/Deodorant",           "DeodrizerBottle",         T::Deodorant,          F::Scrub,  false, "AerosolLoop",   true , true ,  true ,  true , false, Rule::None},
  };
  // clang-format on
  return bottles;
}

inline std::vector<Bottle> BottlesWhere(const std::function<bool(const Bottle&)>& keep) {
  std::vector<Bottle> out;
  for (const Bottle& b : AllBottles())
    if (keep(b)) out.push_back(b);
  return out;
}

// gtest names: "Tools/PetStainSpotter" -> "PetStainSpotter".
inline std::string BottleName(const ::testing::TestParamInfo<Bottle>& info) { return info.param.Prefab + 6; }

struct SprayScene : sessiontest::ToolRoom, ::testing::WithParamInterface<Bottle> {
  rw::PrefStore Store;
  rwtest::RecordingBackend* Device = nullptr;
  FamilyAtticCarpetScript* Profile = nullptr;
  rw::PaintFade* Fade = nullptr;

  void SetUp() override {
    // The player state reads the store when it wakes.
    rw::Prefs::SetStore(&Store);
    auto device = std::make_unique<rwtest::RecordingBackend>();
    Device = device.get();
    rw::AudioServer::StartWith(std::move(device));
    ToolRoom::SetUp();
    content::tools::RegisterSprayTemplates(World);
    Profile = MakeRug<FamilyAtticCarpetScript>(4);
    SolidRug();
    // The rug's dirt fade of the current stage, running, so a bottle that stops it shows.
    Fade = World.CreateObject("Fade")->AddComponent<rw::PaintFade>();
    Surface->DirtFade.emplace_back(Fade);
  }
  void TearDown() override {
    ToolRoom::TearDown();
    rw::AudioServer::Shutdown();
    rw::Prefs::SetStore(nullptr);
  }

  // Takes the bottle (catalogue id 1) into use as the session screen does.
  HoverTool* TakeBottle(const Bottle& b) {
    ToolClen& record = AddTool(1, b.Kind, b.Family);
    record.ToolPrefab = b.Prefab;
    auto* tool = dynamic_cast<HoverTool*>(Take(Profile, 1));
    EXPECT_NE(tool, nullptr) << b.Prefab << " has no bottle behaviour";
    return tool;
  }
  BurstSpray* Burst() const { return dynamic_cast<BurstSpray*>(Session->CurrentTool.Get()); }

  static glm::vec2 OnRug() { return Pixel(-2, 0); }
  static glm::vec2 OnFloor() { return Pixel(2, 0); }

  // Frames of `seconds` at 60 per second, rounded.
  static int FramesOf(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

  bool ColliderOn() const { return Session->CurrentTool->ModelCollider()->Enabled(); }
  bool MistOn() const {
    auto* tool = dynamic_cast<HoverTool*>(Session->CurrentTool.Get());
    return tool && tool->Particles && tool->Particles->ActiveSelf();
  }
  rw::ParticleSystem* Mist() const {
    auto* tool = dynamic_cast<HoverTool*>(Session->CurrentTool.Get());
    return tool && tool->Particles ? tool->Particles->GetComponent<rw::ParticleSystem>() : nullptr;
  }
  bool Sounding() const { return Session->CurrentTool->SoundSource->IsPlaying(); }
  int VoicesStarted() const { return static_cast<int>(Device->Voices.size()); }
  const rwtest::RecordingBackend::Voice& LastVoice() const { return Device->Voices.rbegin()->second; }
};

}  // namespace spraytest
