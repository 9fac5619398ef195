/*
 * Fills one display stand from the rug handle in Rug and starts a new session with that rug.
 * SetDetails also looks up the rug's place in the player's list, and CleanCarpetAgain passes that
 * index on through the player object before it loads scene 1.
 */
#include "game/shop/CleanedCarModel.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/shop/ShopPictures.h"

void CleanedCarModel::Start() {
  Invoke("SetDetails", DetailsDelay, [this] { SetDetails(); });
}

void CleanedCarModel::SetDetails() {
  if (!Rug) return;
  const CarpetHandler* surface = Rug->Object().GetComponent<CarpetHandler>();
  if (surface && RugRenderer)
    if (rw::TexturePtr picture = ShopPictures::Cleaned(*surface)) {
      rw::Material& m = RugRenderer->OwnMaterial();
      m.MainTexture = picture;
      m.Color = glm::vec4(1);
    }
  if (RugName && surface) RugName->text = surface->CarpetName;
  if (RugScore) RugScore->text = "Score: " + std::to_string(Rug->ScoreGot) + "/10";
  // Matches by object identity; a rug that is not in the list leaves RugIndex at its previous
  // value.
  if (GameHandler* player = GameHandler::instance.Get())
    for (size_t i = 0; i < player->Rugs.size(); ++i)
      if (player->Rugs[i].Get() == Rug.Get()) RugIndex = static_cast<int32_t>(i);
}

void CleanedCarModel::CleanCarpetAgain() {
  if (GameHandler* player = GameHandler::instance.Get()) player->CarpetToinst = RugIndex;
  rw::World::Current().LoadScene(1);
}
