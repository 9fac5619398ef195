/*
 * Assembles the city scene from its parts and sets its light, fog and cameras. The order in
 * BuildCityScene matters: the town needs the main camera for its signs, the house list and the
 * screen need the finished town, and the screen also needs the overview and the rig. The panel
 * templates are registered separately, through RegisterCityTemplates.
 */
#include "content/city/CityScene.h"

#include "content/GameData.h"
#include "content/city/CityCanvas.h"
#include "content/city/CityJobPanel.h"
#include "content/city/CityPlan.h"
#include "content/city/CityTown.h"
#include "content/city/CityTutorialPanels.h"
#include "content/shop/ShopRugPictures.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/CameraMovementCity.h"
#include "game/city/CityDebug.h"
#include "game/city/HosueHandler.h"

namespace content {
namespace {
using namespace rw;
namespace plan = cityplan;

void CityLight() {
  RenderSettings& rs = RenderSettings::Current();
  rs.AmbientSky = {0.70f, 0.80f, 0.92f};
  rs.AmbientGround = {0.45f, 0.55f, 0.35f};
  rs.AmbientIntensity = 0.55f;
  rs.FogColor = {0.80f, 0.88f, 0.95f};
  // From the starting height of 26 at a pitch of 52 degrees, the centre of the view meets the
  // ground about 33 units away, just short of where the fog begins.
  rs.FogStart = 35;
  rs.FogEnd = 90;
  SceneObject* sun = CreateObject("Sun");
  sun->GetTransform().SetEulerAngles({55, 25, 0});
  sun->AddComponent<Light>()->ShadowDistance = 45;
}

void Houses(const CityTownParts& town) {
  CreateObject("HosueHandler", nullptr, [&](SceneObject& o) {
    auto* handler = o.AddComponent<HosueHandler>();
    // The conditional yields a temporary copy, which the reference keeps alive to the end of the
    // callback. With no data loaded the list is empty, so the warning is logged and the handler
    // gets no houses.
    const std::vector<HouseData>& list = HasLoaded() ? Loaded().Houses : std::vector<HouseData>{};
    if (list.size() != town.Houses.size())
      Log::Warning("city: the house list has {} houses and the town {} lots; the extra ones stay empty", list.size(),
                   town.Houses.size());
    // Houses and lots are paired by position and the shorter list decides: 12 houses on 10 lots
    // give 10 entries, 8 houses give 8. HouseIndex comes from the data, not from the position.
    for (size_t p = 0; p < list.size() && p < town.Houses.size(); ++p) {
      HousesData h;
      h.HouseName = list[p].HouseName;
      h.HouseIndex = list[p].HouseIndex;
      h.RequiredLevel = list[p].RequiredLevel;
      h.CityHouse = town.Houses[p];
      handler->houses.push_back(h);
    }
  });
}

}  // namespace

void RegisterCityTemplates(World& world) {
  RegisterCityJobPanel(world);
  RegisterCityTutorialPanels(world);
  CityDebug::Register();
}

void BuildCityScene() {
  // The rug pictures are painted once a run; a run that starts in the city paints them here.
  PaintShopRugPictures();
  CityLight();
  SceneObject* cam = CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->BackgroundColor = {0.74f, 0.86f, 0.96f, 1};
  auto* rig = cam->AddComponent<CameraRig>();
  rig->DefaultBlendTime = 1.4f;
  SceneObject* overview = CreateObject("MainCam", nullptr, [](SceneObject& o) {
    // The view's centre lands about 26 / tan(52°) = 20 units north of the camera, near z = 6 and
    // so close to the middle street.
    o.GetTransform().SetPosition(plan::OverviewStart);
    o.GetTransform().SetEulerAngles({plan::OverviewPitch, 0, 0});
    o.AddComponent<VirtualCamera>()->FieldOfView = 50;
    auto* move = o.AddComponent<CameraMovementCity>();
    move->xLimitL = plan::CamMinX;
    move->xLimitR = plan::CamMaxX;
    move->zLimitB = plan::CamMinZ;
    move->zLimitF = plan::CamMaxZ;
    move->zoomedOutY = plan::ZoomedOutY;
    move->zoomedInY = plan::ZoomedInY;
    // A whole screen's drag moves the map by about what the screen shows.
    move->dragSpeed = 24;
  });
  const CityTownParts town = BuildCityTown(cam);
  Houses(town);
  BuildCityCanvas(town, overview, rig);
  // Comes last, when the overview and the inactive house cameras all exist.
  rig->Snap();
}

}  // namespace content
