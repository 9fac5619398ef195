/*
 * Moves the panel's handles onto the copies when its object tree is cloned, so the opened panel
 * drives its own labels and buttons.
 */
#include "game/session/end/EndGamePanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void EndGamePanel::RemapReferences(const rw::CloneMap& map) {
  map.Remap(displayImage);
  map.Remap(DirtydisplayImage);
  map.Remap(marksObtained);
  map.Remap(CoinsGained);
  map.Remap(ExpGained);
  map.Remap(TotalCoins);
  map.Remap(Title);
  map.Remap(VideoReward);
  map.Remap(VideoButton);
  map.Remap(CollectButton);
  map.Remap(CoinsPos1);
  map.Remap(CoinsPos2);
}
