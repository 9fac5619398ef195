/*
 * Turns one rug record into an inactive object that later serves as a pattern for copies.
 * BuildRugTemplate splits the record between two components: texts, rewards and look go to the
 * CarpetHandler, while required tools, coins and results go to the profile that AddProfile picks
 * by name. Once both are filled, DressRugTemplate gets them together with the record to finish the
 * object.
 */
#include "content/RugTemplates.h"

#include <functional>
#include <map>

#include "content/cleaning/RugDressing.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/session/CarpetHandler.h"
#include "game/session/profiles/AbandonedWarehouse.h"
#include "game/session/profiles/AntiqueShopScript.h"
#include "game/session/profiles/DesignerStudioScript.h"
#include "game/session/profiles/DogKennelCarpetScript.h"
#include "game/session/profiles/FamilyAtticCarpetScript.h"
#include "game/session/profiles/ForestClearing.h"
#include "game/session/profiles/LocalPubScript.h"
#include "game/session/profiles/MountainCabin.h"
#include "game/session/profiles/RecordingStudioScript.h"
#include "game/session/profiles/TutorialRugScript.h"
#include "game/session/profiles/WrestlingArenaLockerRoom.h"

namespace content {

CarpetToolLayerHandlers* AddProfile(rw::SceneObject& o, const std::string& profile) {
  using Maker = std::function<CarpetToolLayerHandlers*(rw::SceneObject&)>;
  // Built once, on the first call. A new profile class needs an entry here, under the exact name
  // the data uses, or its rugs end up without a profile.
  static const std::map<std::string, Maker> makers = {
      {"AbandonedWarehouse", [](rw::SceneObject& x) { return x.AddComponent<AbandonedWarehouse>(); }},
      {"AntiqueShopScript", [](rw::SceneObject& x) { return x.AddComponent<AntiqueShopScript>(); }},
      {"DesignerStudioScript", [](rw::SceneObject& x) { return x.AddComponent<DesignerStudioScript>(); }},
      {"DogKennelCarpetScript", [](rw::SceneObject& x) { return x.AddComponent<DogKennelCarpetScript>(); }},
      {"FamilyAtticCarpetScript", [](rw::SceneObject& x) { return x.AddComponent<FamilyAtticCarpetScript>(); }},
      {"ForestClearing", [](rw::SceneObject& x) { return x.AddComponent<ForestClearing>(); }},
      {"MountainCabin", [](rw::SceneObject& x) { return x.AddComponent<MountainCabin>(); }},
      {"RecordingStudioScript", [](rw::SceneObject& x) { return x.AddComponent<RecordingStudioScript>(); }},
      {"WrestlingArenaLockerRoom", [](rw::SceneObject& x) { return x.AddComponent<WrestlingArenaLockerRoom>(); }},
      {"LocalPubScript", [](rw::SceneObject& x) { return x.AddComponent<LocalPubScript>(); }},
      {"TutorialRugScript", [](rw::SceneObject& x) { return x.AddComponent<TutorialRugScript>(); }},
  };
  auto it = makers.find(profile);
  if (it == makers.end()) {
    rw::Log::Error("content: no rug profile named '{}'", profile);
    return nullptr;
  }
  return it->second(o);
}

CarpetToolLayerHandlers* BuildRugTemplate(const RugData& rug, rw::SceneObject* parent, const std::string& name) {
  // Set inside the creation callback and returned after it; it stays null when the profile name is
  // unknown.
  CarpetToolLayerHandlers* profile = nullptr;
  rw::CreateObject(name, parent, [&](rw::SceneObject& o) {
    // Templates never run: only their copies in the cleaning scene wake up.
    o.SetActive(false);
    o.SetTag("Dirt");
    auto* surface = o.AddComponent<CarpetHandler>();
    surface->CarpetName = rug.CarpetName;
    surface->CarpetStory = rug.CarpetStory;
    surface->CarpetDefectDescription = rug.CarpetDefectDescription;
    surface->ThisCarpetHints = rug.ThisCarpetHints;
    surface->DirtyRugImage = rug.DirtyRugImage;
    // Both image fields start from the same picture in the data.
    surface->DirtyCarpetImage = rug.DirtyRugImage;
    // Makes one image name per required tool, in the same order and with repeats kept: a tool kind
    // with the value 3 gives "tool_kind_3".
    for (TType k : rug.ALLToolRequiredToCleanCarpet)
      surface->ThisCarpetHintsImages.push_back(std::string("tool_kind_") + std::to_string(static_cast<int>(k)));
    surface->ExpGainedFromCity = rug.ExpGainedFromCity;
    surface->ExpGainedFromCustomers = rug.ExpGainedFromCustomers;
    surface->CoinsGainedFromCity = rug.CoinsGainedFromCity;
    surface->CoinsGainedFromCustomers = rug.CoinsGainedFromCustomers;
    surface->Look = rug.Look;
    profile = AddProfile(o, rug.Profile);
    // The object already exists at this point, so an unknown profile leaves it under the parent
    // with only its surface filled in, and the caller gets null.
    if (!profile) return;
    profile->ALLToolRequiredToCleanCarpet = rug.ALLToolRequiredToCleanCarpet;
    profile->coins = rug.coins;
    profile->WaterLitersRequired = rug.WaterLitersRequired;
    profile->CarpetLVL = rug.CarpetLVL;
    profile->perfectHint = rug.perfectHint;
    profile->otherHint = rug.otherHint;
    profile->texture = "rug_" + rug.Profile;
    // The last argument is a number derived from the object's name, so rugs with different names
    // normally get different ones. Masking to 31 bits keeps it non-negative as an int. The
    // standard does not fix std::hash results, so the number may differ between library
    // implementations.
    DressRugTemplate(o, *surface, *profile, rug, static_cast<int>(std::hash<std::string>{}(name) & 0x7fffffff));
  });
  return profile;
}

}  // namespace content
