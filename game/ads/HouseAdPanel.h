#pragma once
// The full-screen card of a house advertisement: a short animated card about one of the
// game's tools or rugs, a countdown (5 s of real time by default) and a close button. The
// reward is earned when the countdown ends; closing before that earns nothing, as an
// unfinished video would. The card's look and its subject are scene set-up (the
// "HouseAdPanel" template); the provider that opened it hears of the reward and the close.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace rw {
class Text;
class RectTransform;
class SceneObject;
}  // namespace rw

class HouseAdPanel : public rw::Component {
  RW_COMPONENT(HouseAdPanel)

  inline static rw::Handle<HouseAdPanel> instance;
  static constexpr const char* TemplateName = "HouseAdPanel";

  rw::Handle<rw::RectTransform> Card;
  rw::Handle<rw::RectTransform> Shine;
  rw::Handle<rw::Text> CountdownText;
  rw::Handle<rw::Text> CloseLabel;
  float Seconds = 5;
  float Remaining = 5;
  bool Rewarded = false;
  std::function<void()> OnReward;
  std::function<void(bool rewarded)> OnClosed;

  // Opens the card over everything ("MainCanvas2" when the scene has one, else "MainCanvas").
  static HouseAdPanel* ShowUI(float seconds);

  void Awake() override { instance.Reset(this); }
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const rw::CloneMap& map) override;
  void Close();

 private:
  void Finish();
  float Age_ = 0;
  bool Closed_ = false;
};
