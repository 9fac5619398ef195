#pragma once
// The hint panel of a cleaning session: one row per hint of the rug (its required tools in
// order), covered until the player has used that tool (n uses of a kind uncover up to n of
// its hints, earliest first) or reveals the next one, free or after a rewarded video.
// What is uncovered is kept in the session driver (HintsUsedNo) when the panel closes, so
// it stays uncovered for the rest of the session. While the panel is open the water
// tools ignore the pointer.
//
// The look is the template "HintPanel" (content/economy/) with rows "Hints/HintRow".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Button;
class Text;
}  // namespace rw
class CarpetHandler;
class HintPrefab;

class HintPanel : public rw::Component {
  RW_COMPONENT(HintPanel)

  inline static rw::Handle<HintPanel> instance;
  static constexpr const char* TemplateName = "HintPanel";

  rw::Handle<CarpetHandler> CurrentCarpet;
  // Template name of one row (a HintPrefab at its root).
  std::string _HintPrefab;
  rw::Handle<rw::SceneObject> Content;
  std::vector<rw::Handle<HintPrefab>> AllHints;
  // The reveal price; its parent is the reveal button.
  rw::Handle<rw::Text> CoinsText;
  bool adHint = false;
  rw::Handle<rw::Button> RewardHintButton;

  static HintPanel* ShowUI();

  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void RevealHint();
  void RewardHint();
  void RevealHintWork();
  void SpawnAllHints();
  void GetUsedHints();
  void CheckTools();
  void SetUsedHints();
  void GoBack();

  int UncoveredCount() const;

 private:
  rw::Button* RevealButton() const;
};
