/*
 * Drives the shop hub by switching scene objects on and off, a view being a camera object plus the
 * buttons and bars that go with it. Start fills the labels from the player and level objects; the
 * button handlers then set up views and record the pressed button in ActiveButton, which lets a
 * second press on several of them lead back. GoBackMainCamBTN resets all the views without asking
 * which was open, so whatever a new view shows or hides has to be restored there too. T, the index
 * of the close-up fan camera, and the catalogue's CurrentRugDisplayed tell it which further
 * cameras to switch off.
 */
#include "game/shop/Canvasmanager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/SessionSeams.h"
#include "game/shop/CleanedCarModel.h"
#include "game/shop/CleanedCarpetCatalogue.h"
#include "game/shop/CustomerRugInfoPanel.h"
#include "game/shop/CustomerSpawnner.h"
#include "game/ui/DeveloperPanelScript.h"
#include "game/ui/ErrorMessagePOP.h"
#include "game/ui/UiSeams.h"

namespace {
// Empty handles are ignored, so the handlers can switch views and buttons that a scene does not
// have without checking each one.
void Show(const rw::Handle<rw::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void Canvasmanager::SetCamera(const rw::Handle<rw::SceneObject>& view, bool on) { Show(view, on); }

// Without a camera rig the waits that depend on this last 2 seconds.
float Canvasmanager::BlendTime() const { return MainCam ? MainCam->DefaultBlend() : 2.0f; }

void Canvasmanager::Start() {
  Instance.Reset(this);
  UpdateMainCanvasStats();
  SetPlayerLevelInfo(PlayerCurrentLevel.Get(), PlayerExpReqired.Get(), ExpBar.Get());
  if (PlayerName) PlayerName->text = rw::Prefs::GetString("PlayerName", "Name");
  GameHandler* player = GameHandler::instance.Get();
  if (player) player->CitySelected = false;
  SessionSeams::PlayBackgroundMusic(0);
  // Applies once the first rug has been cleaned. The first such start shows message 5 and stores
  // the flag; later starts find the flag and make the leaderboard button pressable.
  if (player && !player->Rugs.empty() && player->Rugs[0] && player->Rugs[0]->carpetCleaned == 1 &&
      BottomButtons.size() > 4 && BottomButtons[4]) {
    if (rw::Prefs::GetInt("LeaderbaordFirstDispaly", 0) != 0) {
      BottomButtons[4]->interactable = true;
    } else {
      ErrorMessagePOP::ShowUI(5);
      rw::Prefs::SetInt("LeaderbaordFirstDispaly", 1);
    }
  }
  Invoke("CheckForNextLevel", LevelCheckDelay, [this] { CheckForNextLevel(); });
}

void Canvasmanager::OnDestroy() {
  // Another hub may have put itself into Instance in its own Start by now; clearing it regardless
  // would lose that one.
  if (Instance.Get() == this) Instance.Reset(nullptr);
}

// The labels hold copies, so a change to Coins or Gems shows only after another call.
void Canvasmanager::UpdateMainCanvasStats() {
  GameHandler* player = GameHandler::instance.Get();
  if (!player) return;
  if (CoinsShow) CoinsShow->text = std::to_string(player->Coins);
  if (JemsShow) JemsShow->text = std::to_string(player->Gems);
}

std::string Canvasmanager::FormatExperience(float xp) {
  // Shortest form that reads back as the same float: 40 shows "40", 12.5 shows "12.5".
  return fmt::format("{}", xp);
}

// The widgets are passed in, and each may be null; without a LevelControll they keep what they
// showed.
void Canvasmanager::SetPlayerLevelInfo(rw::Text* level, rw::Text* expRequired, rw::Slider* bar) {
  LevelControll* lc = LevelControll::instance.Get();
  if (!lc) return;
  if (level) level->text = std::to_string(lc->Level);
  if (expRequired)
    expRequired->text = FormatExperience(lc->XPPoints) + "/" + std::to_string(lc->CalculateEXPRequired(lc->Level)) + " RP";
  ExpBarSet(bar);
}

void Canvasmanager::ExpBarSet(rw::Slider* bar) {
  LevelControll* lc = LevelControll::instance.Get();
  if (!lc || !bar) return;
  // The bar runs from 0 to the present level's requirement, so its value is the raw points and not
  // a fraction. The maximum has to be set anew when the level changes.
  bar->minValue = 0;
  bar->maxValue = static_cast<float>(lc->CalculateEXPRequired(lc->Level));
  bar->value = lc->XPPoints;
}

void Canvasmanager::PlainBottomButtons() {
  for (auto& b : BottomButtons) {
    if (!b) continue;
    rw::Transform& t = b->GetTransform();
    // The parts of a button are found by position: children 0 and 3 belong to the selected look,
    // child 1 to the plain one, and child 2 is left alone. Reordering a button's children breaks
    // both this and BottomRowButtons. Missing children give null and are skipped.
    auto child = [&](int k) -> rw::SceneObject* {
      return k < static_cast<int>(t.Children().size()) ? &t.Child(k)->Object() : nullptr;
    };
    if (auto* c = child(0)) c->SetActive(false);
    if (auto* c = child(1)) c->SetActive(true);
    if (auto* c = child(3)) c->SetActive(false);
    if (auto* r = b->Object().GetComponent<rw::RectTransform>()) r->SizeDelta.x = PlainWidth;
  }
}

void Canvasmanager::BottomRowButtons(int32_t i) {
  // A bad index or an empty slot is turned away before the row's look changes.
  if (i < 0 || i >= static_cast<int32_t>(BottomButtons.size()) || !BottomButtons[static_cast<size_t>(i)]) return;
  // All buttons go back to the plain look first, so that just the pressed one ends up selected.
  PlainBottomButtons();
  rw::Button* b = BottomButtons[static_cast<size_t>(i)].Get();
  rw::Transform& t = b->GetTransform();
  const auto& kids = t.Children();
  if (kids.size() > 0) kids[0]->Object().SetActive(true);
  if (kids.size() > 1) kids[1]->Object().SetActive(false);
  if (kids.size() > 3) kids[3]->Object().SetActive(true);
  if (auto* r = b->Object().GetComponent<rw::RectTransform>()) r->SizeDelta.x = SelectedWidth;
  // The row lays itself out anew when switched off and on.
  if (rw::Transform* row = t.Parent()) {
    row->Object().SetActive(false);
    row->Object().SetActive(true);
  }
  switch (i) {
    // The currency shop opens over the present view: neither the cameras nor ActiveButton change.
    case 0:
      UiSeams::PlayInterfaceSound(6);
      UiSeams::OpenCurrencyShop();
      break;
    case 1:
      // ActiveButton still naming this button means its view is open, so the second press goes
      // back.
      if (ActiveButton.Get() == b) {
        GoBackMainCamBTN();
        break;
      }
      UiSeams::PlayInterfaceSound(6);
      ActiveButton.Reset(b);
      Show(baseUiOff, false);
      SetCamera(PlayerCamera, false);
      SetCamera(WalkInShopCam, true);
      Show(ToolsBackButton, true);
      Show(LowerBar, false);
      UiSeams::OpenWalkInShop();
      break;
    case 2:
      if (ActiveButton.Get() == b) {
        GoBackMainCamBTN();
        break;
      }
      UiSeams::PlayInterfaceSound(6);
      ActiveButton.Reset(b);
      if (rw::World::Current().Scenes().count(2) == 0) {
        // The city arrives with later work; say so instead of loading nothing.
        rw::Log::Warning("shop: the city is not in this build yet");
        // Cleared so that the next press tries the city again instead of being taken for a second
        // press and going back.
        ActiveButton.Reset(nullptr);
        break;
      }
      rw::World::Current().LoadScene(2);
      break;
    case 3:
      // There is no second-press check here: each press opens the task panel.
      UiSeams::PlayInterfaceSound(6);
      UiSeams::OpenTaskPanel();
      ActiveButton.Reset(b);
      break;
    case 4:
      if (ActiveButton.Get() == b) {
        GoBackMainCamBTN();
        break;
      }
      UiSeams::PlayInterfaceSound(6);
      ActiveButton.Reset(b);
      // The leaderboard can be reached from the top fans view, so that camera is switched off as
      // well as the main one.
      SetCamera(TopFanCam, false);
      SetCamera(PlayerCamera, false);
      SetCamera(LeaderBoardCam, true);
      Show(GoBackMainCamButton, true);
      Show(CustomerButton, false);
      Show(LowerBar, false);
      break;
  }
}

void Canvasmanager::GoBackMainCamBTN() {
  UiSeams::PlayInterfaceSound(0);
  for (auto& b : BottomButtons) {
    if (!b) continue;
    b->GetTransform().LocalScale = glm::vec3(1);
    if (auto* img = b->Object().GetComponent<rw::Image>()) img->SetSprite(NotSelectedSprite);
  }
  // This has to come before T is reset, since T is the one record of which close-up camera is on.
  if (T != NoFan && T >= 0 && T < static_cast<int32_t>(TopFanCams.size())) SetCamera(TopFanCams[static_cast<size_t>(T)], false);
  T = NoFan;
  ActiveButton.Reset(nullptr);
  SetCamera(TopFanCam, false);
  SetCamera(LeaderBoardCam, false);
  SetCamera(PlayerCamera, true);
  Show(GoBackMainCamButton, false);
  Show(ToolsBackButton, false);
  Show(LowerBar, true);
  Show(baseUiOff, true);
  // The rug's camera is reached through CurrentRugDisplayed, so it is switched off before that
  // handle is cleared.
  if (CleanedCarpetCatalogue* cat = CleanedCarpetCatalogue::instance.Get(); cat && cat->CurrentRugDisplayed) {
    SetCamera(cat->CurrentRugDisplayed->RugCam, false);
    Show(CarpetCatlogueUI, false);
    cat->CurrentRugDisplayed.Reset(nullptr);
  }
  SetCamera(WalkInShopCam, false);
  // The hook may be unset. When set, it runs on every way back, whichever view was open.
  if (UiSeams::WalkInShopBack) UiSeams::WalkInShopBack();
  // Either routine brings the customer button back after the blend; the first also removes the
  // customer queue.
  if (CustomerSpawnner::Instance)
    StartRoutine(CloseCustomerSpawner());
  else
    StartRoutine(CustomerButtomOn());
  if (CustomerRugInfoPanel* panel = CustomerRugInfoPanel::instance.Get()) panel->Destroy();
}

rw::Routine Canvasmanager::CloseCustomerSpawner() {
  CustomerSpawnner* queue = CustomerSpawnner::Instance.Get();
  if (queue) Show(queue->CustomerCamPos, false);
  // The queue is kept as a handle across the wait, because something else may destroy it
  // meanwhile; it is tested again before Destroy. Its camera goes off at once, but its object
  // stays until the blend away from it has had its time.
  rw::Handle<CustomerSpawnner> q(queue);
  co_await rw::WaitSeconds(BlendTime());
  Show(CustomerButton, true);
  if (q) rw::Destroy(&q->Object());
}

rw::Routine Canvasmanager::CustomerButtomOn() {
  co_await rw::WaitSeconds(BlendTime());
  Show(CustomerButton, true);
}

void Canvasmanager::CustomerCall() {
  CustomerCallB = true;
  GameHandler* player = GameHandler::instance.Get();
  // One house marked 1 is enough, and a missing player counts as none. For entries 0, 1, 0 the
  // count is 1 and the queue opens; for 0, 0 message 0 is shown and the view stays as it was.
  const bool anyDone = player && std::count(player->HousesCleaned.begin(), player->HousesCleaned.end(), 1) > 0;
  if (!anyDone) {
    UiSeams::PlayInterfaceSound(7);
    ErrorMessagePOP::ShowUI(0);
    rw::Log::Info("NotEnoughCustomers");
    return;
  }
  UiSeams::PlayInterfaceSound(6);
  // GoBackMainCamBTN finds the queue to remove through CustomerSpawnner::Instance, not through
  // Cus.
  Cus.Reset(rw::Instantiate(CustomerManager));
  Show(baseUiOff, false);
  Show(GoBackMainCamButton, true);
  Show(CustomerButton, false);
}

void Canvasmanager::TopFanBTN() {
  PlainBottomButtons();
  // The button itself is tested first: with no TopFanButton and no ActiveButton the two null
  // pointers would be equal and look like a second press.
  if (TopFanButton && ActiveButton.Get() == TopFanButton.Get()) {
    GoBackMainCamBTN();
    return;
  }
  UiSeams::PlayInterfaceSound(6);
  ActiveButton = TopFanButton;
  SetCamera(TopFanCam, true);
  SetCamera(PlayerCamera, false);
  SetCamera(LeaderBoardCam, false);
  Show(GoBackMainCamButton, true);
  Show(CustomerButton, false);
  Show(LowerBar, false);
}

// Moves between the fans' overview and their close-ups. From T = 99, pressing 2 turns close-up 2
// on and the overview off; pressing 4 then swaps 2 for 4; pressing 4 again returns to the overview
// and sets T back to 99.
void Canvasmanager::TopFansCloseUp(int32_t a) {
  UiSeams::PlayInterfaceSound(8);
  auto cam = [this](int32_t k) -> rw::Handle<rw::SceneObject> {
    return k >= 0 && k < static_cast<int32_t>(TopFanCams.size()) ? TopFanCams[static_cast<size_t>(k)]
                                                                 : rw::Handle<rw::SceneObject>();
  };
  if (a == T) {
    SetCamera(TopFanCam, true);
    SetCamera(cam(T), false);
    T = NoFan;
    return;
  }
  if (T != NoFan) SetCamera(cam(T), false);
  SetCamera(cam(a), true);
  SetCamera(TopFanCam, false);
  T = a;
}

void Canvasmanager::Catalouge() {
  PlainBottomButtons();
  if (CatalougeButton && ActiveButton.Get() == CatalougeButton.Get()) {
    GoBackMainCamBTN();
    return;
  }
  CleanedCarpetCatalogue* cat = CleanedCarpetCatalogue::instance.Get();
  // The catalogue opens on model 0, so that model has to exist as well as a cleaned rug. The check
  // comes before any camera or ActiveButton change, so a refusal leaves the present view in place.
  if (!cat || cat->CleanedRugs.empty() || cat->DisplayModels.empty() || !cat->DisplayModels[0]) {
    UiSeams::PlayInterfaceSound(7);
    ErrorMessagePOP::ShowUI(3);
    return;
  }
  ActiveButton = CatalougeButton;
  UiSeams::PlayInterfaceSound(6);
  SetCamera(TopFanCam, false);
  SetCamera(PlayerCamera, false);
  SetCamera(LeaderBoardCam, false);
  Show(GoBackMainCamButton, true);
  Show(CustomerButton, false);
  Show(CarpetCatlogueUI, true);
  SetCamera(cat->DisplayModels[0]->RugCam, true);
  // Recorded so that GoBackMainCamBTN knows which RugCam to switch off.
  cat->CurrentRugDisplayed = cat->DisplayModels[0];
}

void Canvasmanager::DisplayCarpetsNextOrPrev(int32_t a) {
  if (CleanedCarpetCatalogue* cat = CleanedCarpetCatalogue::instance.Get()) cat->NextOrPrevCarpet(a);
}

void Canvasmanager::PlayerProfileButton() {
  UiSeams::PlayInterfaceSound(6);
  UiSeams::OpenProfilePanel();
}

void Canvasmanager::SettingPanelButton() {
  UiSeams::PlayInterfaceSound(6);
  UiSeams::OpenSettings();
}

void Canvasmanager::QuitGame() {
  if (rw::App* app = rw::App::Current()) app->RequestQuit();
}

void Canvasmanager::CheckForNextLevel() {
  LevelControll* lc = LevelControll::instance.Get();
  GameHandler* player = GameHandler::instance.Get();
  if (!lc || !player) return;
  // PlayerLevelChecker holds the level last announced, and level 10 is the first that counts. At
  // level 12 with 10 recorded, one notice covers both new levels and 12 is recorded, so the next
  // check stays quiet until level 13.
  if (lc->Level > 9 && player->PlayerLevelChecker < lc->Level) {
    if (DeveloperPanelScript* notice = DeveloperPanelScript::ShowUI(); notice && notice->NotificationDetails)
      notice->NotificationDetails->text = "New Houses Unlock in the City.";
    player->PlayerLevelChecker = lc->Level;
  }
}

void Canvasmanager::CloseDeveloperMsgPage() {
  Show(DeveloperMsgPage, false);
  // The flag is set before the tutorial opens, so code run by the opening already finds it true.
  if (GameHandler* player = GameHandler::instance.Get()) player->Tutorial = true;
  UiSeams::OpenIntroTutorial();
}

void Canvasmanager::CloseNoCarpetCleaned() { Show(NoCarpetCleaned, false); }
