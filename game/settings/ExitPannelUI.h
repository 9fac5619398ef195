#pragma once
// "Leave the workshop?": asks before the game quits. Opening plays interface sound 3.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ExitPannelUI : public rw::Component {
  RW_COMPONENT(ExitPannelUI)

  inline static rw::Handle<ExitPannelUI> instance;
  static constexpr const char* TemplateName = "ExitPannelUI";

  static ExitPannelUI* ShowUI();
  void Awake() override { instance.Reset(this); }
  void Start() override;
  void GoBack();
  void ExitGame();
};
