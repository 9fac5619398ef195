/*
 * Watches the current tool's bar and reacts when it crosses the mark in either direction. Update
 * compares the bar with Good_, the last painted state, so frames without a change do nothing more.
 * Celebrated_ then decides whether a crossing also earns the chime and the sparkle.
 */
#include "game/session/feedback/CompletionMoment.h"

#include <cmath>

#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/player/ToolClen.h"
#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"
#include "game/ui/MeaningColor.h"

void CompletionMoment::RemapReferences(const rw::CloneMap& map) { map.Remap(Sparkle); }

void CompletionMoment::PaintBar(bool good) {
  Good_ = good;
  GameManager* session = GameManager::instance.Get();
  if (!session || !session->fillImage2) return;
  rw::Image& bar = *session->fillImage2;
  const Meaning role = good ? Meaning::Good : Meaning::ToolProgress;
  // A bar with a MeaningColor is recoloured through its role; otherwise the colour is set directly
  // and the bar's own alpha kept.
  if (auto* m = bar.Object().GetComponent<MeaningColor>()) {
    m->Role = role;
    m->Paint();
  } else {
    bar.color = glm::vec4(glm::vec3(MeaningColors::Of(role)), bar.color.a);
  }
}

void CompletionMoment::Update() {
  GameManager* session = GameManager::instance.Get();
  if (!session || !session->fillImage2) return;
  // With Mark at 0.8, a fill of 0.796 rounds to 80 and counts as reached. Without a tool the bar
  // goes back to the progress colour.
  const ToolClen* tool = session->CurrentToolProperties;
  // As the bar's own figure says it: the percentage it shows, rounded.
  const bool reached =
      tool && std::lround(session->fillImage2->fillAmount * 100.0f) >= std::lround(Mark * 100.0f);
  if (reached == Good_) return;
  PaintBar(reached);
  // insert reports false for a ToolID already celebrated, so the bar is repainted but nothing
  // plays.
  if (!reached || !Celebrated_.insert(tool->ToolID).second) return;
  if (AudioManager::instance) AudioManager::instance->PlaySFXSound(Chime);
  if (Sparkle) {
    if (CarpetHandler::instance)
      Sparkle->GetTransform().SetPosition(CarpetHandler::instance->GetTransform().Position() + glm::vec3(0, 0.15f, 0));
    Sparkle->Object().SetActive(true);
    Sparkle->Play();
  }
}
