/*
 * Builds the shop's customers out of simple coloured shapes and registers one world template for
 * each row of a table of looks. When a template is instantiated, its callback adds the body parts,
 * the rolled rug, the animator, the navigation agent and the collider, then hands three of these
 * to Consumer. The animation clips find body parts by object name, so the names given while
 * building must match the track names. All templates share the same two clips, made once on the
 * first registration.
 */
#include "content/shop/CustomerFigures.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/shop/Consumer.h"
#include "game/shop/Customer.h"

namespace content {
namespace {
using rw::MeshBuilder;

// Height scales the hip, shoulder and arm measures, and Build the widths across the body.
// HairStyle also feeds the walking speed set at registration.
struct Look {
  glm::vec4 Skin, Hair, Top, Legs, Shoes;
  float Height;     // metres
  float Build;      // shoulder width factor
  int HairStyle;    // 0 short, 1 long, 2 bun, 3 cap
};

// The row index becomes the number in the template name, so reordering rows changes which figure a
// name gives. A new row gets its own template with no other edit.
const Look Looks[] = {
    {{0.94f, 0.78f, 0.64f, 1}, {0.35f, 0.22f, 0.12f, 1}, {0.85f, 0.42f, 0.30f, 1}, {0.25f, 0.30f, 0.45f, 1}, {0.2f, 0.15f, 0.1f, 1}, 1.74f, 1.05f, 0},
    {{0.72f, 0.52f, 0.38f, 1}, {0.10f, 0.08f, 0.07f, 1}, {0.20f, 0.55f, 0.52f, 1}, {0.40f, 0.32f, 0.25f, 1}, {0.15f, 0.15f, 0.15f, 1}, 1.66f, 0.95f, 1},
    {{0.98f, 0.86f, 0.76f, 1}, {0.85f, 0.68f, 0.35f, 1}, {0.62f, 0.45f, 0.78f, 1}, {0.22f, 0.22f, 0.25f, 1}, {0.55f, 0.20f, 0.20f, 1}, 1.62f, 0.9f, 2},
    {{0.50f, 0.34f, 0.24f, 1}, {0.12f, 0.10f, 0.10f, 1}, {0.95f, 0.78f, 0.30f, 1}, {0.30f, 0.40f, 0.30f, 1}, {0.9f, 0.9f, 0.88f, 1}, 1.80f, 1.1f, 3},
    {{0.88f, 0.70f, 0.56f, 1}, {0.55f, 0.25f, 0.12f, 1}, {0.40f, 0.60f, 0.85f, 1}, {0.70f, 0.62f, 0.50f, 1}, {0.3f, 0.2f, 0.15f, 1}, 1.70f, 1.0f, 1},
    {{0.80f, 0.62f, 0.48f, 1}, {0.60f, 0.60f, 0.62f, 1}, {0.55f, 0.65f, 0.35f, 1}, {0.35f, 0.25f, 0.40f, 1}, {0.2f, 0.2f, 0.2f, 1}, 1.68f, 1.0f, 0},
};
constexpr int FigureCount = static_cast<int>(std::size(Looks));

// Colours are carried by the mesh, so the material is plain white. The name serves the object and
// its mesh, and is what animation tracks refer to.
rw::SceneObject* Part(rw::SceneObject* parent, const std::string& name, glm::vec3 at, MeshBuilder& mesh) {
  rw::SceneObject* o = rw::CreateObject(name, parent);
  o->GetTransform().LocalPosition = at;
  o->AddComponent<rw::MeshRenderer>(mesh.FlatShade().Build(name), rw::Material::MakeLit(glm::vec4(1)));
  return o;
}

// A body, from the hips up; the legs swing from the hips.
void BuildFigure(rw::SceneObject& root, const Look& k) {
  // The proportions are laid out for a height of 1.72 m. The first look, 1.74 m tall, gets s of
  // about 1.012, which puts its hip at 0.87 and its shoulder at 1.44.
  const float s = k.Height / 1.72f;
  const float hip = 0.86f * s, shoulder = 1.42f * s, w = 0.42f * k.Build;
  // Legs pivot at the hip, so a rotation about X swings them.
  for (int side = 0; side < 2; ++side) {
    const float x = (side == 0 ? -1 : 1) * 0.1f * k.Build;
    MeshBuilder leg;
    // Shapes are placed relative to the hip, so they hang at negative Y. The shoe is 0.07 high and
    // centred 0.035 above -hip, which puts its sole exactly at the root's ground level. The leg
    // ends 0.06 above the ground, overlapping the shoe by 0.01 so no gap shows.
    leg.Cube({0.14f, hip - 0.06f, 0.16f}, k.Legs, MeshBuilder::At({0, -(hip - 0.06f) / 2, 0}))
        .Cube({0.15f, 0.07f, 0.26f}, k.Shoes, MeshBuilder::At({0, -hip + 0.035f, 0.04f}));
    Part(&root, side == 0 ? "LegL" : "LegR", {x, hip, 0}, leg);
  }
  MeshBuilder torso;
  // The darker collar ends flush with the shoulder line. It is 0.01 deeper than the torso, so its
  // faces stand clear instead of coinciding.
  torso.Cube({w, shoulder - hip, 0.24f}, k.Top, MeshBuilder::At({0, (shoulder - hip) / 2, 0}))
      .Cube({w * 0.5f, 0.06f, 0.25f}, k.Top * glm::vec4(0.85f, 0.85f, 0.85f, 1), MeshBuilder::At({0, shoulder - hip - 0.03f, 0}));
  Part(&root, "Torso", {0, hip, 0}, torso);
  for (int side = 0; side < 2; ++side) {
    // The arm is 0.1 wide, so an offset of 0.06 from the torso's side leaves a gap of 0.01 between
    // them.
    const float x = (side == 0 ? -1 : 1) * (w / 2 + 0.06f);
    MeshBuilder arm;
    arm.Cube({0.1f, 0.56f * s, 0.12f}, k.Top, MeshBuilder::At({0, -0.28f * s, 0}))
        .Cube({0.09f, 0.09f, 0.1f}, k.Skin, MeshBuilder::At({0, -0.6f * s, 0}));
    Part(&root, side == 0 ? "ArmL" : "ArmR", {x, shoulder - 0.04f, 0}, arm);
  }
  // Head measures are not scaled by s, so all figures have the same head size. The skull's lowest
  // point is at 0.06, inside the neck that reaches 0.08.
  MeshBuilder head;
  head.Cube({0.09f, 0.08f, 0.09f}, k.Skin, MeshBuilder::At({0, 0.04f, 0}))
      .Sphere(0.13f, 10, 7, k.Skin, MeshBuilder::At({0, 0.19f, 0}));
  // Hair spheres are slightly larger than the 0.13 skull and shifted back, which keeps the face
  // free. Any style other than 0, 1 or 2 gets the cap.
  switch (k.HairStyle) {
    case 0: head.Sphere(0.135f, 10, 7, k.Hair, MeshBuilder::At({0, 0.23f, -0.02f}, {0, 0, 0}, {1, 0.7f, 1})); break;
    case 1:
      head.Sphere(0.14f, 10, 7, k.Hair, MeshBuilder::At({0, 0.22f, -0.03f}, {0, 0, 0}, {1, 0.8f, 1}))
          .Cube({0.26f, 0.26f, 0.08f}, k.Hair, MeshBuilder::At({0, 0.1f, -0.1f}));
      break;
    case 2:
      head.Sphere(0.135f, 10, 7, k.Hair, MeshBuilder::At({0, 0.23f, -0.02f}, {0, 0, 0}, {1, 0.7f, 1}))
          .Sphere(0.07f, 8, 6, k.Hair, MeshBuilder::At({0, 0.33f, -0.08f}));
      break;
    default:
      head.Cylinder(0.14f, 0.08f, 12, k.Hair, MeshBuilder::At({0, 0.29f, 0}))
          .Cube({0.2f, 0.02f, 0.12f}, k.Hair, MeshBuilder::At({0, 0.26f, 0.15f}));
  }
  // The eyes span 0.12 to 0.13 in Z, where the skull's surface lies at about 0.12, so they just
  // stand out. They also mark +Z as the figure's front.
  head.Cube({0.03f, 0.03f, 0.01f}, {0.1f, 0.1f, 0.1f, 1}, MeshBuilder::At({-0.045f, 0.21f, 0.125f}))
      .Cube({0.03f, 0.03f, 0.01f}, {0.1f, 0.1f, 0.1f, 1}, MeshBuilder::At({0.045f, 0.21f, 0.125f}));
  Part(&root, "Head", {0, shoulder, 0}, head);
}

// Walking: legs and arms swing in opposition, the body bobs; waiting: a slow sway.
rw::AnimationClipPtr WalkClip() {
  // First and last keys are equal in each track, so the 0.8 second loop repeats without a jump.
  auto c = std::make_shared<rw::AnimationClip>("Walk1", 0.8f, true);
  c->Track("LegL", rw::AnimChannel::RotationX, {{0, 25}, {0.4f, -25}, {0.8f, 25}});
  c->Track("LegR", rw::AnimChannel::RotationX, {{0, -25}, {0.4f, 25}, {0.8f, -25}});
  c->Track("ArmL", rw::AnimChannel::RotationX, {{0, -20}, {0.4f, 20}, {0.8f, -20}});
  c->Track("ArmR", rw::AnimChannel::RotationX, {{0, 0}, {0.8f, 0}});  // holds the rug
  // The parts are siblings under the root, so this roll does not carry the head or arms along.
  c->Track("Torso", rw::AnimChannel::RotationZ, {{0, 2}, {0.4f, -2}, {0.8f, 2}});
  return c;
}
// The zero tracks hold the legs and left arm straight while waiting. The right arm needs none
// here, as the walk keeps it at zero too.
rw::AnimationClipPtr WaitClip() {
  auto c = std::make_shared<rw::AnimationClip>("Waiting", 3.0f, true);
  c->Track("LegL", rw::AnimChannel::RotationX, {{0, 0}, {3, 0}});
  c->Track("LegR", rw::AnimChannel::RotationX, {{0, 0}, {3, 0}});
  c->Track("ArmL", rw::AnimChannel::RotationX, {{0, 0}, {3, 0}});
  c->Track("Torso", rw::AnimChannel::RotationZ, {{0, 0}, {1.5f, 2, rw::Ease::InOutSine}, {3, 0, rw::Ease::InOutSine}});
  c->Track("Head", rw::AnimChannel::RotationY, {{0, -8}, {1.5f, 8, rw::Ease::InOutSine}, {3, -8, rw::Ease::InOutSine}});
  return c;
}

}  // namespace

// Built once and kept for the whole run, so the returned reference stays valid. The order matches
// the table of looks.
const std::vector<std::string>& CustomerFigureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int i = 0; i < FigureCount; ++i) n.push_back("Shop/Customer" + std::to_string(i));
    return n;
  }();
  return names;
}

void RegisterCustomerFigures(rw::World& world) {
  static const rw::AnimationClipPtr walk = WalkClip(), wait = WaitClip();
  for (int i = 0; i < FigureCount; ++i) {
    // Copied, and captured by value below, because the callback runs after this loop variable is
    // gone.
    const Look k = Looks[i];
    world.RegisterTemplate(CustomerFigureNames()[static_cast<size_t>(i)], [k](rw::SceneObject& o) {
      o.SetTag("Customer");
      o.AddComponent<Customer>();
      BuildFigure(o, k);
      // The rolled rug under the right arm, its dirty side out.
      rw::SceneObject* rug = rw::CreateObject("RolledRug", &o);
      // The same scale as in BuildFigure keeps the rug level with the arm. The rug hangs from the
      // root, not from the arm, and stays in place because the right arm does not swing.
      const float s = k.Height / 1.72f;
      rug->GetTransform().LocalPosition = {0.3f * k.Build, 1.1f * s, 0.05f};
      rug->GetTransform().SetLocalEulerAngles({0, 0, 75});
      auto* rr = rug->AddComponent<rw::MeshRenderer>(MeshBuilder().Cylinder(0.09f, 1.2f, 16).Build("RolledRug"),
                                                     rw::Material::MakeLit({0.7f, 0.5f, 0.4f, 1}));
      auto* anim = o.AddComponent<rw::Animator>();
      anim->AddState("Walk1", walk);
      anim->AddState("Waiting", wait);
      anim->SetDefaultState("Waiting");
      auto* agent = o.AddComponent<rw::NavMeshAgent>();
      // Gives a little variety in pace: style 0 walks at 1.3 and style 3 at 1.45.
      agent->Speed = 1.3f + 0.05f * static_cast<float>(k.HairStyle);
      agent->Radius = 0.3f;
      agent->StoppingDistance = 0.1f;
      // Kinematic, so forces and gravity do not compete with the agent for the figure's position.
      o.AddComponent<rw::Rigidbody>()->IsKinematic = true;
      auto* box = o.AddComponent<rw::BoxCollider>();
      box->Size = {0.5f, k.Height, 0.4f};
      // Half the height puts the bottom of the box at the feet: for 1.74 m it is centred at 0.87
      // and spans 0 to 1.74.
      box->Center = {0, k.Height / 2, 0};
      // Added after the parts it refers to, so its handles can be set at once to this figure's own
      // animator, agent and rug renderer.
      auto* c = o.AddComponent<Consumer>();
      c->animator.Reset(anim);
      c->agent.Reset(agent);
      c->rugRenderer.Reset(rr);
    });
  }
}

}  // namespace content
