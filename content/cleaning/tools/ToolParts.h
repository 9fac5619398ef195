#pragma once
// The pieces every tool template is put together from, shared by the family files
// (Scrubbing, Water, Squeegee, Spray, Soap templates). A template is a tool object with its
// behaviour, sound source and clips, and a model that carries the mesh, the working
// collider (off while idle) with a kinematic body so the zones see it, the coverage probe
// and the paint decal that works while that collider is on.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "content/audio/ClipBanks.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/paint/PaintDecal.h"
#include "engine/render/Mesh.h"

namespace rw {
class ParticleSystem;
}

namespace content::tools {

// The model child: mesh, working collider, kinematic body, probe and decal.
rw::SceneObject* MakeModel(rw::SceneObject& tool, rw::MeshPtr mesh, glm::vec3 colliderSize,
                           const rw::PaintBrush& brush);

// Adds behaviour T and points its shared fields at the model, its decal, a new sound source
// and the named clips.
template <typename T>
T* Wire(rw::SceneObject& tool, rw::SceneObject* model, const std::vector<std::string>& clips) {
  auto* behaviour = tool.AddComponent<T>();
  behaviour->Model.Reset(model);
  behaviour->_qxPaint.Reset(model->GetComponent<rw::PaintDecal>());
  behaviour->SoundSource.Reset(tool.AddComponent<rw::AudioSource>());
  behaviour->Clip = GameClips().List(clips);
  return behaviour;
}

// A child with a particle system from one of the presets, inactive until the tool works.
rw::SceneObject* Effect(rw::SceneObject& parent, const std::string& name, void (*preset)(rw::ParticleSystem&));

// A tool kind's look: the mesh its template's model carries, also hung on the tool wall.
using MeshFn = rw::MeshPtr (*)();
// Registers the template under the catalogue's prefab name and remembers its mesh.
void RegisterTool(rw::World& world, const std::string& prefab, MeshFn mesh, rw::BuildFn build);

// Per family; each registers its kinds' templates.
void RegisterScrubbingTemplates(rw::World& world);
void RegisterWaterTemplates(rw::World& world);
void RegisterSqueegeeTemplates(rw::World& world);
void RegisterSprayTemplates(rw::World& world);
void RegisterSoapTemplates(rw::World& world);

}  // namespace content::tools
