#pragma once
// Builds the city's town: ground, streets, lawns, trees and props, the houses with their
// marks, colliders and close-up camera positions, the tutorial house, and the fenced
// districts not open yet (CityBoundry). Returns what the city screen is wired to.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class CityHouseInstance;
class TutorialHouseInstance;

namespace content {

struct CityTownParts {
  std::vector<rw::Handle<CityHouseInstance>> Houses;  // in house-number order
  rw::Handle<TutorialHouseInstance> TutorialHouse;
};

// `camera` is what the marks turn to face.
CityTownParts BuildCityTown(rw::SceneObject* camera);

}  // namespace content
