#include "content/cleaning/WaterEffects.h"

#include <memory>

#include "content/fx/EffectPresets.h"
#include "content/fx/MeshDeformation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/fx/ContortAlong.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Spline.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/water/DestroyAnimCallback.h"
#include "game/water/WaterBall.h"
#include "game/water/WaterBendingControll.h"

namespace content {
namespace {
using rw::MeshBuilder;

constexpr glm::vec4 WaterBlue{0.62f, 0.82f, 0.98f, 0.78f};
constexpr glm::vec4 WaterDeep{0.45f, 0.70f, 0.95f, 0.85f};

// Opaque with a little glow: a blended tube would show its own far side through itself in
// bands, since one mesh's triangles are not sorted.
rw::MaterialPtr WaterMaterial(const char* name, glm::vec4 color) {
  auto m = rw::Material::MakeLit(glm::vec4(glm::vec3(color), 1), name);
  m->Emission = 0.3f;
  return m;
}

// Removes an effect object once it has played out: a clip whose only content is the
// event at its end.
void PlaysOutIn(rw::SceneObject& o, float seconds) {
  auto clip = std::make_shared<rw::AnimationClip>("PlayOut", seconds);
  clip->Event(seconds, "AnimationCallback_Destroy");
  o.AddComponent<rw::Animator>()->AddState("PlayOut", clip);
  o.AddComponent<DestroyAnimCallback>();
}

rw::ParticleSystem* Particles(rw::SceneObject& parent, const char* name, void (*preset)(rw::ParticleSystem&)) {
  rw::SceneObject* o = rw::CreateObject(name, &parent);
  auto* ps = o->AddComponent<rw::ParticleSystem>();
  preset(*ps);
  return ps;
}

// ---- the bending stream ------------------------------------------------------------------

void Puddle(rw::ParticleSystem& ps) {
  ps.Looping = true;
  ps.PlayOnAwake = false;
  ps.Shape = rw::EmitShape::Hemisphere;
  ps.ShapeRadius = 0.12f;
  ps.StartSpeed = {0.3f, 0.8f};
  ps.StartSize = {0.03f, 0.06f};
  ps.StartLifetime = {0.3f, 0.5f};
  ps.RateOverTime = 60;
  ps.GravityModifier = 0.8f;
  ps.StartColor = {0.80f, 0.90f, 1.0f, 0.85f};
  ps.MaxParticles = 80;
}

void StreamSplash(rw::ParticleSystem& ps) {
  effects::WaterSplash(ps);
  ps.PlayOnAwake = false;
  ps.Bursts = {{0, 45, 1, 0}};
  ps.StartSpeed = {1.2f, 2.6f};
}

void BuildStream(rw::SceneObject& o) {
  auto* bend = o.AddComponent<WaterBendingControll>();
  bend->_PointCount = 4;
  bend->_Radius = 0.32f;
  bend->_HeightDelta = 0.22f;
  bend->_Scale = {1, 1, 1};
  bend->_SpeedDelta = 7;
  bend->_AnimSpeed = 3;
  bend->_SplashActivationOffset = -0.35f;
  bend->_PuddleScaleSpeed = 3;

  // The stream mesh: a tube along +x, its head forming at the source first.
  rw::SceneObject* spline = rw::CreateObject("Spline", &o);
  static const rw::MeshPtr tube = MeshBuilder().Tube(0.045f, 0.4f, 10, 48).Build("WaterStreamTube");
  static const rw::MaterialPtr water = WaterMaterial("WaterStream", WaterBlue);
  spline->AddComponent<rw::MeshRenderer>(tube, water)->CastShadows = false;
  auto* path = spline->AddComponent<rw::Spline>();
  // The two nodes every stream keeps: straight up out of the puddle.
  path->SetNodes({{{0, 0, 0}, {0, 0.2f, 0}}, {{0, 0.2f, 0}, {0, 0.4f, 0}}});
  MakeDeformable(*spline);
  auto* contort = spline->AddComponent<rw::ContortAlong>();
  contort->Path.Reset(path);
  bend->_Spline.Reset(path);
  bend->_ContortAlong.Reset(contort);

  bend->_PuddleParticle.Reset(Particles(o, "Puddle", Puddle));
  bend->_SplashParticle.Reset(Particles(o, "Splash", StreamSplash));
}

// ---- balls and gushes ----------------------------------------------------------------------

void BallDrops(rw::ParticleSystem& ps) {
  ps.Shape = rw::EmitShape::Sphere;
  ps.ShapeRadius = 0.08f;
  ps.StartSpeed = {0.05f, 0.2f};
  ps.StartSize = {0.02f, 0.04f};
  ps.StartLifetime = {0.3f, 0.6f};
  ps.RateOverTime = 40;
  ps.GravityModifier = 0.6f;
  ps.StartColor = {0.80f, 0.90f, 1.0f, 0.8f};
  ps.MaxParticles = 60;
}

void BuildBall(rw::SceneObject& o) {
  auto* ball = o.AddComponent<WaterBall>();
  static const rw::MeshPtr mesh = MeshBuilder().Sphere(0.09f, 16, 10).Build("WaterBall");
  static const rw::MaterialPtr water = WaterMaterial("WaterBall", WaterDeep);
  o.AddComponent<rw::MeshRenderer>(mesh, water)->CastShadows = false;
  ball->_WaterBallParticleSystem.Reset(Particles(o, "Drops", BallDrops));
  // Quick off the hand, slowing as it arrives.
  ball->_SpeedCurve = rw::AnimationCurve::Line(0, 0, 1, 1, rw::Ease::OutQuad);
  ball->_Speed = 1.6f;
  ball->_SplashPrefab = "Water/BallSplash";
  ball->_SpillPrefab = "Water/BallSpill";
}

void BuildBallSplash(rw::SceneObject& o) {
  rw::ParticleSystem* ps = Particles(o, "Splash", effects::WaterSplash);
  ps->Bursts = {{0, 60, 1, 0}};
  ps->StartSpeed = {1.5f, 3.2f};
  PlaysOutIn(o, 1.2f);
}

// What runs on along the floor after a ball came in from the side: low and forward.
void Spill(rw::ParticleSystem& ps) {
  effects::WaterSplash(ps);
  ps.Shape = rw::EmitShape::Cone;
  ps.ShapeAngle = 35;
  ps.Bursts = {{0, 40, 1, 0}};
  ps.StartSpeed = {1.2f, 2.4f};
  ps.GravityModifier = 2;
}

void BuildBallSpill(rw::SceneObject& o) {
  rw::SceneObject* spill = Particles(o, "Spill", Spill)->ObjectPtr();
  // Along the floor, a little up, the way the ball was going.
  spill->GetTransform().LocalRotation = glm::quat(glm::radians(glm::vec3(-15, 0, 0)));
  PlaysOutIn(o, 1.2f);
}

// A gush poured from the bucket: a tube that shoots out level, then thins away; its clip
// removes it at the end.
rw::AnimationClipPtr GushClip() {
  auto c = std::make_shared<rw::AnimationClip>("Gush", 0.9f);
  c->Track("Tube", rw::AnimChannel::ScaleZ, {{0, 0}, {0.3f, 1, rw::Ease::OutQuad}});
  c->Track("Tube", rw::AnimChannel::ScaleX, {{0, 1}, {0.45f, 1}, {0.9f, 0}});
  c->Track("Tube", rw::AnimChannel::ScaleY, {{0, 1}, {0.45f, 1}, {0.9f, 0}});
  c->Event(0.9f, "AnimationCallback_Destroy");
  return c;
}

void BuildTube(rw::SceneObject& o) {
  rw::SceneObject* gush = rw::CreateObject("Tube", &o);
  // Along +z (the way the tube was turned), falling a little over its length.
  gush->GetTransform().LocalRotation = glm::quat(glm::radians(glm::vec3(14, 0, 0)));
  static const rw::MeshPtr mesh =
      MeshBuilder().Tube(0.05f, 0.8f, 12, 6, glm::vec4(1), MeshBuilder::At({0, 0, 0}, {0, -90, 0})).Build("WaterGush");
  static const rw::MaterialPtr water = WaterMaterial("WaterGush", WaterBlue);
  gush->AddComponent<rw::MeshRenderer>(mesh, water)->CastShadows = false;
  rw::ParticleSystem* drops = Particles(*gush, "Drops", effects::WaterStream);
  drops->RateOverTime = 90;
  drops->StartSpeed = {2, 3};
  drops->ShapeAngle = 10;
  static const rw::AnimationClipPtr clip = GushClip();
  o.AddComponent<rw::Animator>()->AddState("Gush", clip);
  o.AddComponent<DestroyAnimCallback>();
}

}  // namespace

void RegisterWaterEffectTemplates(rw::World& world) {
  world.RegisterTemplate("Water/Stream", BuildStream);
  world.RegisterTemplate("Water/Ball", BuildBall);
  world.RegisterTemplate("Water/BallSplash", BuildBallSplash);
  world.RegisterTemplate("Water/BallSpill", BuildBallSpill);
  world.RegisterTemplate("Water/Tube", BuildTube);
}

}  // namespace content
