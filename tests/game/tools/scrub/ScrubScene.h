#pragma once
// Brushes and squeegees as the game builds them (the real templates of
// content/cleaning/tools/), in a small physical scene: a camera looking straight down
// (1 pixel = 1 cm, screen up = +z, screen right = -x), the floor, a rug tagged "Dirt"
// over the left half of the view, and the pointer driven through the input feed frame by
// frame. A recording audio device shows which clips started, at which pitch.

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/cleaning/tools/ToolParts.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/ScreenRay.h"
#include "game/player/GameHandler.h"
#include "game/session/profiles/FamilyAtticCarpetScript.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/game/session/ToolRoom.h"

namespace scrubtest {

// The tool kinds this family brings, as the catalogue files them.
struct Kind {
  const char* Prefab;
  TType Type;
  BaseToolType Family;
};
inline const Kind BrushKind{"Tools/Brush", TType::Brush, BaseToolType::Brush};
inline const Kind BroomKind{"Tools/ModernBroom", TType::ModernBroom, BaseToolType::Brush};
inline const Kind StrawKind{"Tools/StrawBrushTool", TType::DustRemoval, BaseToolType::Scrub};
inline const Kind FoamKind{"Tools/FoamBrushTool", TType::Shampoo, BaseToolType::Soap};
inline const Kind WiperKind{"Tools/Wiper", TType::Wiper, BaseToolType::Wiper};
inline const Kind PlasticKind{"Tools/PlasticSqueegy", TType::PlasticSqueegy, BaseToolType::Wiper};
inline const Kind MetalKind{"Tools/MetalSqueegee", TType::MetalSqueegee, BaseToolType::Wiper};

struct ScrubScene : sessiontest::ToolRoom {
  FamilyAtticCarpetScript* Profile = nullptr;
  rwtest::RecordingBackend* Device = nullptr;

  void SetUp() override {
    auto device = std::make_unique<rwtest::RecordingBackend>();
    Device = device.get();
    rw::AudioServer::StartWith(std::move(device));
    ToolRoom::SetUp();
    content::tools::RegisterScrubbingTemplates(World);
    content::tools::RegisterSqueegeeTemplates(World);
    Profile = MakeRug<FamilyAtticCarpetScript>(4);
    SolidRug();
  }
  void TearDown() override {
    ToolRoom::TearDown();
    rw::AudioServer::Shutdown();
  }

  // Takes the real template of `kind` into use as the session screen does.
  template <typename T = ATool>
  T* TakeKind(const Kind& kind, int id = 1) {
    bool known = false;
    for (ToolClen& t : Catalogue) known = known || t.ToolID == id;
    if (!known) AddTool(id, kind.Type, kind.Family).ToolPrefab = kind.Prefab;
    Take(Profile, id);
    return dynamic_cast<T*>(Session->CurrentTool.Get());
  }

  // A point well inside the rug and one well out on the floor.
  static glm::vec2 OnRug(float z = 0) { return Pixel(-2, z); }
  static glm::vec2 OnFloor(float z = 0) { return Pixel(2, z); }

  void HoldAt(glm::vec2 p, int frames) {
    for (int i = 0; i < frames; ++i) MoveTo(p);
  }

  ATool& Tool() { return *Session->CurrentTool; }
  rw::Collider* ModelCollider() { return Tool().ModelCollider(); }
  bool MaskHas(const char* layer) { return rw::Layers::Contains(Tool().DecalMask(), rw::Layers::FromName(layer)); }

  // Names of the clips that started on the device since `from` (a voice count).
  std::vector<std::string> ClipsSince(size_t from) const {
    std::vector<std::string> out;
    size_t i = 0;
    for (auto& [id, v] : Device->Voices)
      if (i++ >= from) out.push_back(v.Clip ? v.Clip->Name() : std::string("?"));
    return out;
  }
  size_t VoiceCount() const { return Device->Voices.size(); }
  const rwtest::RecordingBackend::Voice& LastVoice() const { return Device->Voices.rbegin()->second; }

  // Foam the brushes left without colliders, as the session lists it.
  rw::SceneObject* ListedFoam(const std::string& name) {
    rw::SceneObject* foam = World.CreateObject(name);
    auto* c = foam->AddComponent<rw::BoxCollider>();
    c->SetEnabled(false);
    Session->FoamParticles.emplace_back(foam);
    return foam;
  }
};

}  // namespace scrubtest
