/*
 * Lights the room and lays its floor: one function writes ambient and fog values into the current
 * render settings and creates a new sun object on each call, the other appends boards to the
 * caller's mesh and returns it for chaining.
 */
#include "content/art/Workshop.h"

#include "content/art/Palette.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace content {

void WorkshopLight(const glm::vec3& sunEulerDegrees) {
  rw::RenderSettings& rs = rw::RenderSettings::Current();
  rs.AmbientSky = {0.72f, 0.76f, 0.84f};
  rs.AmbientGround = {0.58f, 0.44f, 0.30f};
  rs.AmbientIntensity = 0.5f;
  rs.FogColor = {0.90f, 0.86f, 0.80f};
  rs.FogStart = 10;
  rs.FogEnd = 40;
  rw::SceneObject* sun = rw::CreateObject("Sun");
  sun->GetTransform().SetEulerAngles(sunEulerDegrees);
  sun->AddComponent<rw::Light>()->ShadowDistance = 8;
}

rw::MeshBuilder& AddFloorBoards(rw::MeshBuilder& mesh, float length, float zCentre) {
  using palette::Honey;
  // Boards 0.48 wide at a 0.5 pitch leave gaps of 0.02.
  for (int i = -6; i <= 6; ++i)
    mesh.Cube({0.48f, 0.04f, length}, (i % 2) ? Honey : Honey * glm::vec4(0.94f, 0.93f, 0.92f, 1),
              rw::MeshBuilder::At({static_cast<float>(i) * 0.5f, -0.02f, zCentre}));
  return mesh;
}

}  // namespace content
