#pragma once
// The city's house list: when the city starts it gives every house its rug and its state
// from the player state (locked below its required level or while the tutorial runs, open
// with a job while its job is not done, otherwise done), shows each house's marks, and
// gives the city screen the houses with a waiting job, in the screen's order. The states
// are computed once per visit; a job is done in the cleaning scene.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/city/HousesData.h"

class HosueHandler : public rw::Component {
  RW_COMPONENT(HosueHandler)

  inline static rw::Handle<HosueHandler> instance;

  std::vector<HousesData> houses;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapReferences(const rw::CloneMap& map) override;

  // The record whose house is `house`, or null.
  const HousesData* RecordOf(const CityHouseInstance* house) const;
  void SetUpHouses();
};
