#pragma once
// The assistant of the cleaning scene: a small figure at the screen's edge with a speech
// bubble. Message 0 suggests the hints; it comes up 10 s into the session and every 80 s
// after, unless a message is already up (the first one also plays interface sound 9).
// Message 1 praises a high score; the session end raises it. A message stays 8 s.
// The suggestion is for a player who is cleaning: the session's end stops it (and takes
// down one that is up), so it never sits over the end panel or keeps the praise away.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class AvatarConsole : public rw::Component {
  RW_COMPONENT(AvatarConsole)

  inline static rw::Handle<AvatarConsole> Instance;
  std::vector<rw::Handle<rw::SceneObject>> MsgPopups;
  int32_t j = 0;
  bool MsgShowing = false;
  bool audioplayed = false;

  static constexpr float FirstSuggestion = 10;
  static constexpr float SuggestionEvery = 80;
  static constexpr float MessageSeconds = 8;
  static constexpr int HintSound = 9;

  void Awake() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(MsgPopups); }

  void ShowMsg(int a);
  void ClosePanel();
  void RepeatHintSuggestion();
  void StopSuggesting();
};
