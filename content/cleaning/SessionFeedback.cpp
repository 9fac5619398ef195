/*
 * Sets up the feedback shown while a rug is cleaned, on two root objects: one carries the
 * completion moment with its sparkle, dirt vision and a debug dump component, the other the
 * time-lapse recorder. It also hangs a button on the rug view and, through a separate call, fills
 * the end card with the replay and its save button. Existing objects are found by name, so the
 * camera and canvas must be built first; when one is absent, its link or button is left out.
 * Button clicks look up their targets by type when pressed.
 */
#include "content/cleaning/SessionFeedback.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "content/fx/EffectPresets.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/debug/DebugDump.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/session/GameManager.h"
#include "game/session/feedback/CompletionMoment.h"
#include "game/session/feedback/DirtVision.h"
#include "game/session/feedback/TimeLapse.h"
#include "game/session/feedback/TimeLapsePlayer.h"

namespace content {
namespace {
using namespace rw;

// The dump's "feedback" member while the cleaning room is up (docs/headless.md).
class SessionFeedbackDump : public Component {
  RW_COMPONENT(SessionFeedbackDump)
  Handle<CompletionMoment> Moment;
  Handle<DirtVision> Vision;

  void Awake() override {
    Handle<SessionFeedbackDump> self(this);
    // The callback outlives this call, so it captures a handle instead of `this`. Once the
    // component is gone the handle yields null and the section reports nothing.
    DebugDump::AddSection("feedback", [self]() -> std::optional<nlohmann::json> {
      const SessionFeedbackDump* d = self.Get();
      if (!d) return std::nullopt;
      nlohmann::json out;
      if (d->Moment) out["completions"] = d->Moment->Celebrations(), out["barGood"] = d->Moment->BarIsGood();
      if (d->Vision) {
        out["dirtVision"] = d->Vision->Showing();
        out["dirtVisionZones"] = d->Vision->MarkedZones().size();
        int due = 0;
        // Each zone adds 0 or 1: it counts when its handle is still live and the zone itself is
        // active. With three zones, one destroyed and one switched off, the result is 1. Without a
        // game manager it stays 0.
        if (GameManager::instance)
          for (const auto& z : GameManager::instance->CarpetColliders) due += z && z->ActiveSelf();
        out["zonesDue"] = due;
      }
      if (const TimeLapse* lapse = TimeLapse::instance.Get())
        out["timelapse"] = {{"frames", lapse->Shots().size()},
                            {"bytes", lapse->Bytes()},
                            {"interval", lapse->Interval()},
                            {"recording", lapse->Recording()}};
      // Each player found writes the same key, so the last one visited decides the value; with no
      // player the key is absent.
      for (const TimeLapsePlayer* p : World::Current().FindObjectsOfType<TimeLapsePlayer>(true))
        out["replaySaved"] = p->Saved;
      return out;
    });
  }
  void OnDestroy() override { DebugDump::RemoveSection("feedback"); }
  void RemapReferences(const CloneMap& map) override {
    map.Remap(Moment);
    map.Remap(Vision);
  }
};

// Gold sparks rising over the whole rug for a moment.
void RugSparkle(ParticleSystem& ps) {
  // The shared preset goes first because the lines below override parts of it.
  effects::Sparkle(ps);
  ps.PlayOnAwake = false;
  ps.Shape = EmitShape::Box;
  ps.BoxSize = {1.8f, 0.05f, 2.6f};
  ps.Bursts = {{0, 40, 3, 0.15f}};
  ps.Duration = 0.8f;
  ps.StartSpeed = {0.4f, 1.2f};
  // Negative gravity, so the sparks drift upwards.
  ps.GravityModifier = -0.05f;
  ps.MaxParticles = 160;
}

}  // namespace

void AddSessionFeedback() {
  CreateObject("SessionFeedback", nullptr, [](SceneObject& o) {
    auto* moment = o.AddComponent<CompletionMoment>();
    SceneObject* sparkle = CreateObject("CompletionSparkle", &o);
    auto* ps = sparkle->AddComponent<ParticleSystem>();
    RugSparkle(*ps);
    moment->Sparkle.Reset(ps);
    auto* vision = o.AddComponent<DirtVision>();
    auto* dump = o.AddComponent<SessionFeedbackDump>();
    // Awake has only registered the dump callback, which reads these handles when a dump is taken,
    // so filling them after AddComponent is in time.
    dump->Moment.Reset(moment);
    dump->Vision.Reset(vision);
  });

  // The lapse looks through the end view's before-picture camera.
  CreateObject("TimeLapse", nullptr, [](SceneObject& o) {
    auto* lapse = o.AddComponent<TimeLapse>();
    // Only root objects are checked, so the camera has to sit at the top level under exactly this
    // name; otherwise Eye stays unset.
    for (SceneObject* root : World::Current().Roots())
      if (root->Name() == "BeforePictureCamera") lapse->Eye.Reset(root->GetComponent<Camera>());
  });

  // The rug view's button, beside the eye that hides the interface.
  // The rug view's interface is hidden until a tool is out, so Find would not see it.
  SceneObject* ui = nullptr;
  // Looks at direct children only. If the canvas or the child is missing, ui stays null and no
  // button is made.
  if (SceneObject* canvas = World::Current().Find("MainCanvas"))
    for (Transform* child : canvas->GetTransform().Children())
      if (child->Object().Name() == "GamePlayUI") ui = &child->Object();
  if (ui) {
    Button* find = UIFactory::TextButton(ui, "DirtVisionButton", "Find dirt", {1, 1}, {-284, -16}, {150, 88},
                                         UIStyle::Ink * 0.6f + glm::vec4(0, 0, 0, 0.4f));
    find->onClick.AddListener([] {
      if (DirtVision* v = World::Current().FindObjectOfType<DirtVision>()) v->Toggle();
    });
  }
}

void AddTimeLapseToEndCard(SceneObject& card) {
  // Under the before/after caption: the loop, its label, and the save button.
  SceneObject* frame = UIFactory::Panel(&card, "TimeLapseFrame", {0, 0}, {24, 552}, {200, 116},
                                        glm::vec4(0.36f, 0.27f, 0.19f, 1));
  // Centred in the frame: 192 by 108 inside 200 by 116 leaves a border of 4 on every side.
  Image* loop = UIFactory::ImageBox(frame, "TimeLapse", {0.5f, 0.5f}, {0, 0}, {192, 108}, glm::vec4(1));
  loop->raycastTarget = false;
  auto* player = loop->Object().AddComponent<TimeLapsePlayer>();
  Text* caption = UIFactory::Label(&card, "TimeLapseCaption", "The whole job in five seconds", UIStyle::SmallSize);
  caption->Object().GetComponent<RectTransform>()->Place({0, 0}, {240, 556}, {500, 40});
  caption->alignment = TextAnchor::MiddleLeft;
  Button* save = UIFactory::TextButton(&card, "SaveReplayButton", "Save replay", {0, 0}, {240, 600}, {230, 64});
  Text* status = UIFactory::Label(&card, "ReplayStatus", "", UIStyle::SmallSize);
  // The save button starts at 240 and is 230 wide, ending at 470, so the status text at 484 leaves
  // a gap of 14.
  status->Object().GetComponent<RectTransform>()->Place({0, 0}, {484, 600}, {264, 64});
  status->alignment = TextAnchor::MiddleLeft;
  player->Status.Reset(status);
  // Captures nothing: the players are looked up at the click, so the button holds no pointer that
  // could go stale.
  save->onClick.AddListener([] {
    for (TimeLapsePlayer* p : World::Current().FindObjectsOfType<TimeLapsePlayer>()) p->SaveReplay();
  });
}

}  // namespace content
