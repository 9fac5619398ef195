/*
 * Lays pulsing marks over the rug zones that are still active, for a limited time. Update polls
 * the key, runs the countdown in Left_, and calls Refresh to match the marks to the session's
 * CarpetColliders. The marks are children of one root, so hiding them is a single switch, and they
 * share two materials, so the pulse only has to change two colours.
 */
#include "game/session/feedback/DirtVision.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/KeyBindings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/session/GameManager.h"
#include "game/ui/MeaningColors.h"

namespace {
constexpr const char* Action = "DirtVision";
constexpr float OutlineWidth = 0.025f;

rw::MaterialPtr Glow(const char* name, float alpha) {
  auto m = rw::Material::MakeUnlit(glm::vec4(glm::vec3(MeaningColors::Of(Meaning::DirtHighlight)), alpha), name);
  m->Transparent = true;
  m->ReceiveFog = false;
  return m;
}
}  // namespace

// Copies the settings alone. A clone that shared Root_ would destroy the original's marks in its
// own OnDestroy, so it starts hidden and builds its own.
DirtVision::DirtVision(const DirtVision& o)
    : rw::Component(o), Duration(o.Duration), PulsesPerSecond(o.PulsesPerSecond), Lift(o.Lift) {}

void DirtVision::DefineKey() { rw::KeyBindings::Define(Action, "V", "Dirt vision: show what the tool still has to cover"); }

// Again here for scenes made without the shell's start-up (tests); a second Define keeps the key.
void DirtVision::Awake() { DefineKey(); }

void DirtVision::OnDestroy() {
  if (Root_) rw::Destroy(Root_.Get());
}

void DirtVision::Toggle() {
  if (Showing())
    Hide();
  else
    Show();
}

// Calling this while marks are showing restarts the full duration and the pulse. The materials and
// the root must exist before Refresh, because MakeMark uses both.
void DirtVision::Show() {
  Left_ = Duration;
  Time_ = 0;
  if (!Tint_) {
    Tint_ = Glow("DirtVisionTint", 0.35f);
    Outline_ = Glow("DirtVisionOutline", 0.95f);
  }
  if (!Root_) {
    Root_.Reset(rw::CreateObject("DirtVision"));
    Root_->SetLayer(rw::Layers::FromName("IgnoreRaycast"));
  }
  Root_->SetActive(true);
  Refresh();
}

void DirtVision::Hide() {
  Left_ = 0;
  if (Root_) Root_->SetActive(false);
}

std::vector<rw::SceneObject*> DirtVision::MarkedZones() const {
  std::vector<rw::SceneObject*> out;
  // Hide leaves the marks' own active flags set under the inactive root, so the timer has to be
  // asked first.
  if (!Showing()) return out;
  for (const Mark& m : Marks_)
    if (m.Zone && m.Look && m.Look->ActiveSelf()) out.push_back(m.Zone.Get());
  return out;
}

rw::SceneObject* DirtVision::MakeMark(const rw::SceneObject& zone) {
  // Without a box collider a zone is taken as 0.5 by 0.5; with one, its size is scaled to world
  // units, since the mark is not parented to the zone.
  glm::vec3 size(0.5f, 0, 0.5f);
  if (const auto* box = zone.GetComponent<rw::BoxCollider>()) size = box->Size * zone.GetTransform().LossyScale();
  const float w = size.x, d = size.z, e = OutlineWidth;
  // The rug's zones are one grid: they share the meshes of one size (and so one draw).
  if (!TintMesh_ || MeshSize_ != glm::vec2(w, d)) {
    MeshSize_ = {w, d};
    // The tint stops where the frame begins, so the two transparent surfaces do not overlap: a 1.0
    // by 0.6 zone gets a 0.95 by 0.55 tint.
    TintMesh_ = rw::MeshBuilder().Plane({w - 2 * e, d - 2 * e}).Build("DirtVisionTint");
    // The bars lie inside the zone's edge: at depth 0.6 the centre is (0.6 - 0.025) / 2 = 0.2875,
    // so the outer side is at 0.3. The side bars are shortened by two widths to keep the corners
    // from being drawn twice.
    FrameMesh_ = rw::MeshBuilder()
                     .Cube({w, 0.004f, e}, glm::vec4(1), rw::MeshBuilder::At({0, 0, (d - e) / 2}))
                     .Cube({w, 0.004f, e}, glm::vec4(1), rw::MeshBuilder::At({0, 0, -(d - e) / 2}))
                     .Cube({e, 0.004f, d - 2 * e}, glm::vec4(1), rw::MeshBuilder::At({(w - e) / 2, 0, 0}))
                     .Cube({e, 0.004f, d - 2 * e}, glm::vec4(1), rw::MeshBuilder::At({-(w - e) / 2, 0, 0}))
                     .Build("DirtVisionOutline");
  }
  rw::SceneObject* look = rw::CreateObject("Mark", Root_.Get());
  look->SetLayer(Root_->Layer());
  look->AddComponent<rw::MeshRenderer>(TintMesh_, Tint_)->CastShadows = false;
  rw::SceneObject* outline = rw::CreateObject("Outline", look);
  outline->SetLayer(Root_->Layer());
  outline->AddComponent<rw::MeshRenderer>(FrameMesh_, Outline_)->CastShadows = false;
  return look;
}

void DirtVision::Refresh() {
  GameManager* session = GameManager::instance.Get();
  if (!session) return;
  // One mark per zone, made the first time the zone is marked and kept for the session.
  for (const auto& zone : session->CarpetColliders) {
    if (!zone) continue;
    auto it = std::find_if(Marks_.begin(), Marks_.end(), [&](const Mark& m) { return m.Zone.Get() == zone.Get(); });
    if (it == Marks_.end()) {
      if (!zone->ActiveSelf()) continue;
      Marks_.push_back({zone, rw::Handle<rw::SceneObject>(MakeMark(*zone))});
      // push_back may reallocate and invalidate the iterator, so it is taken again.
      it = Marks_.end() - 1;
    }
    if (!it->Look) continue;
    const bool due = zone->ActiveSelf();
    if (due) {
      it->Look->GetTransform().SetPosition(zone->GetTransform().Position() + glm::vec3(0, Lift, 0));
      it->Look->GetTransform().SetRotation(zone->GetTransform().Rotation());
    }
    // A covered zone's mark is switched off, not destroyed, so it can return if the zone becomes
    // active again, for example for another tool.
    if (it->Look->ActiveSelf() != due) it->Look->SetActive(due);
  }
  // Zones the session no longer lists (a new rug) lose their marks.
  std::erase_if(Marks_, [&](const Mark& m) {
    const bool listed = std::any_of(session->CarpetColliders.begin(), session->CarpetColliders.end(),
                                    [&](const auto& z) { return z.Get() == m.Zone.Get(); });
    // The mark's object is destroyed here, because erasing the entry drops only the handles.
    if (!listed && m.Look) rw::Destroy(m.Look.Get());
    return !listed;
  });
}

void DirtVision::Update() {
  if (rw::KeyBindings::Down(Action)) Toggle();
  if (!Showing()) return;
  const float dt = rw::Time::DeltaTime();
  Left_ -= dt;
  Time_ += dt;
  if (Left_ <= 0) {
    Hide();
    return;
  }
  Refresh();
  // A soft pulse, and a fade over the last half second.
  const float pulse = 0.5f + 0.5f * std::sin(Time_ * PulsesPerSecond * 2 * glm::pi<float>());
  // With 0.25 seconds left the fade is 0.5, which halves both alphas.
  const float fade = std::min(1.0f, Left_ / 0.5f);
  const glm::vec3 colour(MeaningColors::Of(Meaning::DirtHighlight));
  // Before the fade, the tint's alpha swings between 0.15 and 0.45 while the outline stays steady.
  Tint_->Color = glm::vec4(colour, (0.15f + 0.3f * pulse) * fade);
  Outline_->Color = glm::vec4(colour, 0.95f * fade);
}
