/*
 * Runs the life of one advertisement card: ShowUI opens it and sets the countdown, Update counts
 * down and animates, Finish pays the reward, and Close or OnDestroy reports the end. The flags
 * Rewarded and Closed_ keep the reward and the close report to one call each.
 */
#include "game/ads/HouseAdPanel.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelPattern.h"

HouseAdPanel* HouseAdPanel::ShowUI(float seconds) {
  const char* root = rw::FindWithTag("MainCanvas2") ? "MainCanvas2" : "MainCanvas";
  HouseAdPanel* p = PanelPattern::ShowUI(instance, TemplateName, root);
  // Age_ is zero until Update has counted some time, so asking again for a card that is already
  // running does not restart its countdown.
  if (p && p->Age_ == 0) {
    p->Seconds = seconds;
    p->Remaining = seconds;
  }
  return p;
}

void HouseAdPanel::Update() {
  // Real time: a paused game (time scale 0) does not stop an advertisement's clock.
  const float dt = rw::Time::UnscaledDeltaTime();
  Age_ += dt;
  if (!Rewarded) {
    Remaining = std::max(0.0f, Remaining - dt);
    // Rounding up shows 4.2 s left as 5, so zero never appears while time remains.
    if (CountdownText) CountdownText->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(Remaining)));
    if (Remaining <= 0) Finish();
  }
  if (Card) Card->AnchoredPosition.y = std::sin(Age_ * 2.4f) * 8;
  if (Shine) Shine->AnchoredPosition.x = std::fmod(Age_ * 420.0f, 1100.0f) - 550;
}

void HouseAdPanel::Finish() {
  Rewarded = true;
  if (CountdownText) CountdownText->text = "Reward earned!";
  if (CloseLabel) CloseLabel->text = "Close";
  // The callback is copied and cleared before it runs, so the member is already empty if the
  // reward action reaches this panel again.
  if (auto reward = OnReward) {
    OnReward = {};
    reward();
  }
}

void HouseAdPanel::RemapReferences(const rw::CloneMap& map) {
  map.Remap(Card);
  map.Remap(Shine);
  map.Remap(CountdownText);
  map.Remap(CloseLabel);
}

void HouseAdPanel::Close() {
  if (Closed_) return;
  // Set before the callback and the panel's removal, so a nested Close or the later OnDestroy does
  // not report a second time.
  Closed_ = true;
  if (auto closed = OnClosed) {
    OnClosed = {};
    closed(Rewarded);
  }
  PanelPattern::Close(*this);
}

// Taken away by a scene change: the provider still hears that the ad closed.
void HouseAdPanel::OnDestroy() {
  if (Closed_) return;
  Closed_ = true;
  if (auto closed = OnClosed) {
    OnClosed = {};
    closed(Rewarded);
  }
}
