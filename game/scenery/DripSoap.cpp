/*
 * Disables the linked texture on enable; nothing here re-enables it.
 */
#include "game/scenery/DripSoap.h"

#include "engine/paint/PaintableTexture.h"

void DripSoap::OnEnable() {
  if (Fade) Fade->SetEnabled(false);
}
