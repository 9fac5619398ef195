/*
 * Fills the profile panel from the live player and level state and sells a change of name. Start
 * fills the widgets and hides the parent of the rename button; NameChange shows it again once a
 * usable name was typed, and ChangeName takes the coins, stores the name and hides it. GameHandler
 * and LevelControll are looked up on each use and may be absent. The hub is kept in step through
 * UiSeams hooks, which may be unset.
 */
#include "game/online/PlayerProfilePanel.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/online/LoginPanel.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/player/SaveKeys.h"
#include "game/ui/PanelPattern.h"
#include "game/ui/UiSeams.h"

namespace {
void RefreshHub() {
  if (UiSeams::UpdateMainCanvasStats) UiSeams::UpdateMainCanvasStats();
}
// Without a precision, to_chars writes the shortest digits that read back as the same float: 250
// gives "250" and 12.5 gives "12.5", where std::to_string would give "12.500000".
std::string FloatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}
}  // namespace

PlayerProfilePanel* PlayerProfilePanel::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas"); }

// All the panel's handle fields pass through the map, so a new field that refers into the template
// needs its own line here.
void PlayerProfilePanel::RemapReferences(const rw::CloneMap& map) {
  map.Remap(ExpBar);
  map.Remap(PlayerCurrentLevel);
  map.Remap(PlayerExpReqired);
  map.Remap(CoinsShow);
  map.Remap(ChangeNameButton);
  map.Remap(NameEdit);
  map.Remap(prefabContent);
  map.Remap(Canvas);
}

void PlayerProfilePanel::Start() {
  SetPlayerLevelInfo(PlayerCurrentLevel.Get(), PlayerExpReqired.Get(), ExpBar.Get());
  if (NameEdit) {
    if (auto* placeholder = dynamic_cast<rw::Text*>(NameEdit->placeholder.Get()))
      placeholder->text = SaveKeys::PlayerName.Read("DefaultName");
    // The listener holds a handle instead of this, so an edit event that arrives after the panel
    // is gone does nothing.
    NameEdit->onEndEdit.AddListener([h = rw::Handle<PlayerProfilePanel>(this)](const std::string& text) {
      if (h) h->NameChange(text);
    });
  }
  // The parent is switched, not the button, so whatever else sits under that parent hides and
  // shows with it.
  if (ChangeNameButton && ChangeNameButton->Object().Parent()) ChangeNameButton->Object().Parent()->SetActive(false);
  RefreshHub();
  UpdatePanelCanvasStats();
  SetLevelsData();
}

// At level 3 with 250 points and 400 required, the labels read "3" and "250/400 RP". A null widget
// is skipped, so a caller may pass only those it has.
void PlayerProfilePanel::SetPlayerLevelInfo(rw::Text* level, rw::Text* expRequired, rw::Slider* bar) {
  LevelControll* levels = LevelControll::instance.Get();
  if (!levels) return;
  if (level) level->text = std::to_string(levels->Level);
  if (expRequired)
    expRequired->text =
        FloatText(levels->XPPoints) + "/" + std::to_string(levels->CalculateEXPRequired(levels->Level)) + " RP";
  ExpBarSet(bar);
}

void PlayerProfilePanel::ExpBarSet(rw::Slider* bar) {
  LevelControll* levels = LevelControll::instance.Get();
  if (!bar || !levels) return;
  bar->minValue = 0;
  bar->maxValue = static_cast<float>(levels->CalculateEXPRequired(levels->Level));
  bar->value = levels->XPPoints;
}

// The loop ends at maxLevel - 2: a maxLevel of 10 makes nine rows, Level0 to Level8. Earlier rows
// are not removed, so a second call on the same panel would add a second set.
void PlayerProfilePanel::SetLevelsData() {
  LevelControll* levels = LevelControll::instance.Get();
  if (!levels || prefab.empty()) return;
  // The rows themselves belong to the level rewards; each is told its level by name.
  for (int32_t level = 0; level < levels->maxLevel - 1; ++level)
    if (rw::SceneObject* row = rw::World::Current().InstantiateTemplate(prefab, prefabContent.Get()))
      row->SetName("Level" + std::to_string(level));
}

void PlayerProfilePanel::UpdatePanelCanvasStats() {
  if (GameHandler* player = GameHandler::instance.Get())
    if (CoinsShow) CoinsShow->text = std::to_string(player->Coins);
}

// Only remembers the candidate; nothing is paid or saved until ChangeName. Blank input leaves the
// former candidate and the button as they were.
void PlayerProfilePanel::NameChange(const std::string& newtext) {
  if (LoginPanel::IsBlank(newtext)) return;
  PlayernameEdited = newtext;
  if (ChangeNameButton && ChangeNameButton->Object().Parent()) ChangeNameButton->Object().Parent()->SetActive(true);
  rw::Log::Info("New Name: {}", newtext);
}

void PlayerProfilePanel::ChangeName() {
  GameHandler* player = GameHandler::instance.Get();
  // With 1000 coins the change is refused; with 1001 it goes through and leaves 1. A missing
  // player takes the same exit.
  if (!player || player->Coins <= NameChangePrice) {
    rw::Log::Info("Not Enough Coins");
    return;
  }
  player->PlayerName = PlayernameEdited;
  SaveKeys::PlayerName.Write(PlayernameEdited);
  // The price comes off before the refreshes below, so that the hub and the panel's coin label
  // show the reduced balance.
  player->Coins -= NameChangePrice;
  RefreshHub();
  if (UiSeams::SetHubPlayerName) UiSeams::SetHubPlayerName(PlayernameEdited);
  UpdatePanelCanvasStats();
  if (ChangeNameButton && ChangeNameButton->Object().Parent()) ChangeNameButton->Object().Parent()->SetActive(false);
}

void PlayerProfilePanel::SettingPanelButton() { UiSeams::Call(UiSeams::OpenSettings, "the settings panel"); }

void PlayerProfilePanel::Close() {
  UiSeams::Call(UiSeams::PlayInterfaceSound, "interface sound 0", 0);
  // Uses the saved name, not PlayernameEdited, so a name that was typed but not paid for never
  // reaches the hub.
  if (UiSeams::SetHubPlayerName) UiSeams::SetHubPlayerName(SaveKeys::PlayerName.Read("Name"));
  RefreshHub();
  PanelPattern::Close(*this);
}
