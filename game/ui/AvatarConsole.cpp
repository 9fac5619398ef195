/*
 * A repeating timer asks for the hint message, ShowMsg raises it and schedules ClosePanel.
 * MsgShowing admits one message at a time; a request made meanwhile is dropped, not queued.
 */
#include "game/ui/AvatarConsole.h"

#include "engine/core/Log.h"
#include "game/ui/UiSeams.h"

void AvatarConsole::Awake() {
  Instance.Reset(this);
  for (auto& m : MsgPopups)
    if (m) m->SetActive(false);
  InvokeRepeating("RepeatHintSuggestion", FirstSuggestion, SuggestionEvery, [this] { RepeatHintSuggestion(); });
}

void AvatarConsole::RepeatHintSuggestion() {
  if (MsgShowing) return;
  ShowMsg(0);
  // Checked again after ShowMsg, so a missing popup doesn't use up the one sound.
  if (!audioplayed && MsgShowing) {
    UiSeams::PlayInterfaceSound(HintSound);
    audioplayed = true;
  }
}

void AvatarConsole::ShowMsg(int a) {
  if (MsgShowing) return;
  if (a < 0 || a >= static_cast<int>(MsgPopups.size()) || !MsgPopups[static_cast<size_t>(a)]) {
    rw::Log::Warning("ui: the assistant has no message {} ({} set up)", a, MsgPopups.size());
    return;
  }
  MsgShowing = true;
  j = a;
  MsgPopups[static_cast<size_t>(a)]->SetActive(true);
  Invoke("ClosePanel", MessageSeconds, [this] { ClosePanel(); });
}

void AvatarConsole::ClosePanel() {
  MsgShowing = false;
  if (j >= 0 && j < static_cast<int>(MsgPopups.size()))
    if (auto& m = MsgPopups[static_cast<size_t>(j)]) m->SetActive(false);
}

void AvatarConsole::StopSuggesting() {
  CancelInvoke("RepeatHintSuggestion");
  if (MsgShowing && j == 0) {
    // Left pending, this close would cut short the next message: a hint raised at 10 s would still
    // close whatever is up at 18 s.
    CancelInvoke("ClosePanel");
    ClosePanel();
  }
}
