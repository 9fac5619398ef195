/*
 * Puts the player's completely cleaned rugs on the display stands and steps the view from stand to
 * stand by switching their camera objects. The fill runs by a delayed call from Start and shrinks
 * DisplayModels to the stands that hold a rug, so the stepping afterwards needs no check for empty
 * ones.
 */
#include "game/shop/CleanedCarpetCatalogue.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/shop/CleanedCarModel.h"
#include "game/ui/UiSeams.h"

void CleanedCarpetCatalogue::Awake() { instance.Reset(this); }

void CleanedCarpetCatalogue::OnDestroy() {
  // A catalogue that has since taken over the handle keeps it.
  if (instance.Get() == this) instance.Reset(nullptr);
}

void CleanedCarpetCatalogue::Start() {
  Invoke("InitializeCleanedCarpets", FillDelay, [this] { InitializeCleanedCarpets(); });
}

void CleanedCarpetCatalogue::InitializeCleanedCarpets() {
  CleanedRugs.clear();
  if (GameHandler* player = GameHandler::instance.Get())
    for (const auto& rug : player->Rugs)
      if (rug && rug->carpetCompletelyCleaned == 1) CleanedRugs.push_back(rug);
  for (size_t i = 0; i < CleanedRugs.size() && i < DisplayModels.size(); ++i)
    if (DisplayModels[i]) DisplayModels[i]->Rug = CleanedRugs[i];
  // Runs backwards so that an erase shifts only entries already looked at.
  for (size_t i = DisplayModels.size(); i-- > 0;) {
    CleanedCarModel* stand = DisplayModels[i].Get();
    if (stand && stand->Rug) continue;
    if (stand) stand->Object().SetActive(false);
    DisplayModels.erase(DisplayModels.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void CleanedCarpetCatalogue::NextOrPrevCarpet(int32_t a) {
  UiSeams::PlayInterfaceSound(0);
  if (DisplayModels.empty()) return;
  auto it = std::find_if(DisplayModels.begin(), DisplayModels.end(),
                         [this](const rw::Handle<CleanedCarModel>& h) { return h && h.Get() == CurrentRugDisplayed.Get(); });
  if (!CurrentRugDisplayed || it == DisplayModels.end()) return;
  const size_t n = DisplayModels.size();
  const size_t at = static_cast<size_t>(it - DisplayModels.begin());
  size_t next;
  // With three stands, next from 2 gives 0 and previous from 0 gives (0 + 3 - 1) % 3 = 2; adding n
  // first keeps the unsigned value from wrapping.
  if (a == 1)
    next = (at + 1) % n;
  else if (a == 0)
    next = (at + n - 1) % n;
  else
    return;
  if (CurrentRugDisplayed->RugCam) CurrentRugDisplayed->RugCam->SetActive(false);
  CurrentRugDisplayed = DisplayModels[next];
  if (CurrentRugDisplayed->RugCam) CurrentRugDisplayed->RugCam->SetActive(true);
}
