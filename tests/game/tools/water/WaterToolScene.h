#pragma once
// The water and suction tools in a small physical scene: a camera looking straight down
// (1 pixel = 1 cm at the centre of an 800 x 600 window), the floor, a solid rug on the left
// half, the player state with its tank, and the pointer driven through the input feed one
// 1/60 s frame at a time. Tool templates are made from the real behaviours with clips of
// known lengths (start 0.5 s, loop 1 s, stop 0.4 s) and every effect object the behaviour
// names, so tests can watch sounds, effects and the collider.

#include <glm/gtc/matrix_transform.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintFade.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScreenRay.h"
#include "game/session/profiles/FamilyAtticCarpetScript.h"
#include "tests/game/session/ToolRoom.h"

namespace watertest {

inline rw::AudioClipPtr ClipOf(const std::string& name, float seconds) {
  return rw::MakeClip(name, 8000, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f));
}

struct WaterToolScene : sessiontest::ToolRoom {
  FamilyAtticCarpetScript* Rug = nullptr;

  void SetUp() override {
    ToolRoom::SetUp();
    Player->AvailableWaterCapacity = 100;
    Rug = MakeRug<FamilyAtticCarpetScript>(4);
    SolidRug();
  }

  static glm::vec2 OverRug() { return Pixel(-2, 0); }
  static glm::vec2 OverFloor() { return Pixel(2, 0); }

  // A press held for `frames` frames in all (the press frame included), then released.
  void Tap(glm::vec2 p, int frames) {
    Press(p);
    for (int i = 1; i < frames; ++i) MoveTo(p);
    Release();
  }

  // Registers a template of behaviour T under `prefab` and points the catalogue at it.
  template <typename T>
  void MakeTool(const std::string& prefab) {
    World.RegisterTemplate(prefab, [](rw::SceneObject& o) {
      T* tool = AddTestTool<T>(o, {0.3f, 2.2f, 0.3f});
      rw::AudioSource* source = tool->SoundSource.Get();
      tool->Clip = {ClipOf("start", 0.5f), ClipOf("loop", 1.0f), ClipOf("stop", 0.4f)};
      auto effect = [&o](const char* name) {
        rw::SceneObject* e = rw::CreateObject(name, &o);
        e->SetActive(false);
        return e;
      };
      if constexpr (requires { tool->WaterParticle; }) tool->WaterParticle.Reset(effect("WaterParticle"));
      if constexpr (requires { tool->WaterGrow; }) tool->WaterGrow.Reset(rw::CreateObject("WaterGrow", &o));
      if constexpr (requires { tool->Particle1; }) tool->Particle1.Reset(effect("Particle1"));
      if constexpr (requires { tool->Particles; }) tool->Particles.Reset(effect("Particles"));
      tool->Splash.Reset(effect("Splash"));
      // Sources the behaviour plays as they stand (the single-sound tools) loop the loop.
      source->Clip = tool->Clip[1];
      source->Loop = true;
    });
    for (ToolClen& t : Catalogue) t.ToolPrefab = prefab;
  }

  // Adds catalogue tool `id` of `kind` with behaviour T, takes it into use and runs its
  // first frame; returns the behaviour.
  template <typename T>
  T* TakeNew(int id, TType kind, BaseToolType family) {
    AddTool(id, kind, family);
    MakeTool<T>("Tools/Test" + std::to_string(id));
    Take(Rug, id);
    Frame();
    // The session's first frame asked the player state for a rug it does not have here.
    Player->CurrentRugs.Reset(Rug);
    return dynamic_cast<T*>(Session->CurrentTool.Get());
  }

  rw::Collider* ModelCollider() { return Session->CurrentTool->ModelCollider(); }
  rw::AudioSource* Source() { return Session->CurrentTool->SoundSource.Get(); }
  // Which of the three test clips the source holds: 0, 1, 2, or -1.
  int ClipIndex() {
    rw::AudioSource* s = Source();
    const auto& clips = Session->CurrentTool->Clip;
    for (size_t i = 0; i < clips.size(); ++i)
      if (s && s->Clip == clips[i]) return static_cast<int>(i);
    return -1;
  }
  bool MaskHas(const char* layer) const {
    const int l = rw::Layers::FromName(layer);
    return Session->CurrentTool && l >= 0 && rw::Layers::Contains(Session->CurrentTool->DecalMask(), l);
  }
};

}  // namespace watertest
