/*
 * Matches rows to the current rug's hints by index each time the panel is enabled; with no rug,
 * every row that is set gets switched off.
 */
#include "game/session/screen/HintRows.h"

#include "engine/ui/Text.h"
#include "game/session/CarpetHandler.h"

void HintRows::OnEnable() {
  CarpetHandler* rug = CarpetHandler::instance.Get();
  for (size_t i = 0; i < Rows.size(); ++i) {
    if (!Rows[i]) continue;
    const bool has = rug && i < rug->ThisCarpetHints.size();
    Rows[i]->SetActive(has);
    if (!has) continue;
    rw::Transform& row = Rows[i]->GetTransform();
    if (row.ChildCount() < 2) continue;
    if (auto* text = row.Child(1)->Object().GetComponent<rw::Text>()) text->text = rug->ThisCarpetHints[i];
  }
}
