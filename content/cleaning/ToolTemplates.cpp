/*
 * Keeps a table from prefab name to model mesh and registers the tools as world templates.
 * RegisterTool stores the mesh function and wraps the tool's build function; ToolModelMesh later
 * builds the mesh on first request, so a tool must be registered before its mesh is asked for.
 * MakeModel and Effect assemble parts inside such build functions.
 */
#include "content/cleaning/ToolTemplates.h"

#include <map>

#include "content/cleaning/tools/ToolParts.h"
#include "content/cleaning/tools/ToolTags.h"
#include "content/fx/EffectPresets.h"
#include "engine/core/Layers.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/session/ToolCleanCarpetRatio.h"

namespace content {
namespace {
struct ModelEntry {
  tools::MeshFn Make = nullptr;
  rw::MeshPtr Built;
};
// A local static is created on first use, so the table exists whenever the first registration
// comes.
std::map<std::string, ModelEntry>& Models() {
  static std::map<std::string, ModelEntry> models;
  return models;
}
}  // namespace

namespace tools {

// Tools never catch the pointer's ray, so the model sits on the layer rays ignore.
rw::SceneObject* MakeModel(rw::SceneObject& tool, rw::MeshPtr mesh, glm::vec3 colliderSize,
                           const rw::PaintBrush& brush) {
  rw::SceneObject* model = rw::CreateObject("Model", &tool);
  model->SetLayer(rw::Layers::FromName("IgnoreRaycast"));
  model->AddComponent<rw::MeshRenderer>(std::move(mesh), rw::Material::MakeLit(glm::vec4(1)));
  auto* collider = model->AddComponent<rw::BoxCollider>();
  collider->Size = colliderSize;
  // Starts switched off; the decal below refers to this same collider through PaintWhileOn, so the
  // two belong together.
  collider->SetEnabled(false);
  auto* body = model->AddComponent<rw::Rigidbody>();
  // Kinematic and without gravity, so the physics step neither drops the model nor pushes it away.
  body->IsKinematic = true;
  body->UseGravity = false;
  auto* probe = model->AddComponent<ToolCleanCarpetRatio>();
  probe->StainsThreshold = 0.6f;
  auto* decal = model->AddComponent<rw::PaintDecal>();
  decal->Brush = brush;
  decal->PaintWhileOn.Reset(collider);
  return model;
}

rw::SceneObject* Effect(rw::SceneObject& parent, const std::string& name, void (*preset)(rw::ParticleSystem&)) {
  rw::SceneObject* o = rw::CreateObject(name, &parent);
  preset(*o->AddComponent<rw::ParticleSystem>());
  o->SetActive(false);
  return o;
}

void RegisterTool(rw::World& world, const std::string& prefab, MeshFn mesh, rw::BuildFn build) {
  Models()[prefab].Make = mesh;
  // The template runs long after this call, so the lambda owns its copies of the name and build
  // function. Tagging comes after build because the parts must exist first.
  world.RegisterTemplate(prefab, [prefab, build = std::move(build)](rw::SceneObject& o) {
    build(o);
    TagToolParts(prefab, o);
  });
}

}  // namespace tools

void RegisterToolTemplates(rw::World& world) {
  tools::RegisterScrubbingTemplates(world);
  tools::RegisterWaterTemplates(world);
  tools::RegisterSqueegeeTemplates(world);
  tools::RegisterSprayTemplates(world);
  tools::RegisterSoapTemplates(world);
}

rw::MeshPtr ToolModelMesh(const std::string& prefab) {
  auto it = Models().find(prefab);
  // Uses find rather than indexing, so asking for an unknown name returns null without adding an
  // empty entry.
  if (it == Models().end() || !it->second.Make) return nullptr;
  // Built once and shared: the wall and every template copy draw the same mesh.
  if (!it->second.Built) it->second.Built = it->second.Make();
  return it->second.Built;
}

}  // namespace content
