#pragma once
// The end panel's parts: the before/after picture, the score, experience and coin labels,
// the coins' start and landing places, and the video and collect buttons. It opens through
// the panel pattern from the "EndGamePanel" template (content/cleaning/EndPanel.cpp) under
// "MainCanvas" at the session's first frame, hidden until the end's picture is ready. The end sequence (SessionEnd)
// takes its parts from here. It lives until the scene is left.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/ui/PanelPattern.h"

namespace rw {
class Button;
class Image;
class Text;
}  // namespace rw

class EndGamePanel : public rw::Component {
  RW_COMPONENT(EndGamePanel)

  inline static rw::Handle<EndGamePanel> instance;
  static constexpr const char* TemplateName = "EndGamePanel";

  rw::Handle<rw::Image> displayImage;
  rw::Handle<rw::Image> DirtydisplayImage;
  rw::Handle<rw::Text> marksObtained;
  rw::Handle<rw::Text> CoinsGained;  // the job's own gain
  rw::Handle<rw::Text> ExpGained;
  rw::Handle<rw::Text> TotalCoins;   // the balance
  rw::Handle<rw::Text> Title;        // says how clean the rug came out
  rw::Handle<rw::Text> VideoReward;  // what the video adds, on its button
  rw::Handle<rw::Button> VideoButton;
  rw::Handle<rw::Button> CollectButton;
  rw::Handle<rw::SceneObject> CoinsPos1, CoinsPos2;

  static EndGamePanel* ShowUI() { return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas"); }
  void RemapReferences(const rw::CloneMap& map) override;
};
