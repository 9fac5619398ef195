/*
 * Runs the interface on one shared State. At frame start Layout walks the canvas roots and fills
 * State.List with a record for each enabled graphic, in drawing order; ProcessEvents then ray
 * casts against that list and turns the mouse state into enter, exit, press, drag, click and
 * scroll calls. Later in the frame the list is rebuilt, and BuildDrawList turns it into triangles
 * when the renderer draws. Ray casts and drawing see only the last layout. Scene objects can go
 * away between these steps, so State refers to them through handles.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Layers.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/debug/DebugDump.h"
#include "engine/debug/ScreenLocator.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroupBase.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBehaviour.h"

namespace rw {
namespace {

// One graphic as the last layout placed it. The other values are copies, so they stay unchanged
// until the next Layout even if the graphic moves.
struct Drawn {
  Handle<Graphic> G;
  UIRect Rect;
  ClipRect Clip;
  float Scale;
  float Alpha;
  bool Blocks;
};

// What enclosing canvas groups say about a subtree.
struct Group {
  float Alpha = 1;
  bool Blocks = true;
  bool Interactable = true;
};

struct State {
  World* HookedWorld = nullptr;
  int FrameHook = 0;
  int DrawHook = 0;
  int Overlay = 0;
  int Locator = 0;
  bool Started = false;
  std::vector<Drawn> List;
  std::vector<Handle<SceneObject>> Hover;       // the hovered element and its parents
  std::vector<Handle<SceneObject>> PressChain;  // what was under the press
  Handle<SceneObject> PressTarget, DragTarget;
  glm::vec2 PressPos{0}, LastPos{0};
  bool Pressing = false, Dragging = false;
  Handle<InputField> Focused;
  UIGeometry Scratch;
};

State& S() {
  static State s;
  return s;
}

constexpr float DragThreshold = 10;  // pixels before a press becomes a drag

// Rounds outward to whole pixels, so a partly covered pixel is kept: X 10.4 with W 20 gives X 10
// and a right edge of 31, so W is 21. When `a` is enabled and the two do not overlap, a size
// becomes 0 and ClipContains then rejects every point.
ClipRect Intersect(const ClipRect& a, const UIRect& r) {
  ClipRect c;
  c.Enabled = true;
  c.X = static_cast<int>(std::floor(r.X));
  c.Y = static_cast<int>(std::floor(r.Y));
  c.W = static_cast<int>(std::ceil(r.X + r.W)) - c.X;
  c.H = static_cast<int>(std::ceil(r.Y + r.H)) - c.Y;
  if (a.Enabled) {
    int x1 = std::min(a.X + a.W, c.X + c.W), y1 = std::min(a.Y + a.H, c.Y + c.H);
    c.X = std::max(a.X, c.X);
    c.Y = std::max(a.Y, c.Y);
    c.W = std::max(0, x1 - c.X);
    c.H = std::max(0, y1 - c.Y);
  }
  return c;
}

bool ClipContains(const ClipRect& c, glm::vec2 p) {
  return !c.Enabled || (p.x >= static_cast<float>(c.X) && p.y >= static_cast<float>(c.Y) &&
                        p.x < static_cast<float>(c.X + c.W) && p.y < static_cast<float>(c.Y + c.H));
}

// Places `o`, lists its graphics, then recurses. `clip` and `group` are passed by value, so
// changes made here reach the subtree but not the siblings. A root takes the window rectangle as
// it is, and an object without a RectTransform passes its parent's rectangle on. Parents are
// listed before their children, so children draw on top.
void LayoutNode(SceneObject& o, const UIRect& parent, float scale, ClipRect clip, bool root, Group group) {
  if (!o.ActiveInHierarchy()) return;
  if (CanvasGroup* cg = o.GetComponent<CanvasGroup>(); cg && cg->Enabled()) {
    // Alphas multiply (0.5 inside 0.5 gives 0.25), while a nested group can only switch rays or
    // interaction off, not back on.
    group.Alpha *= std::clamp(cg->alpha, 0.0f, 1.0f);
    group.Blocks = group.Blocks && cg->blocksRaycasts;
    group.Interactable = group.Interactable && cg->interactable;
  }
  RectTransform* rt = o.GetComponent<RectTransform>();
  UIRect r = root || !rt ? parent : rt->Compute(parent, scale);
  // Stored before OnLayout so behaviours can read this pass's rectangle, and again further down
  // because a control or the layout group may have changed it.
  if (rt) rt->SetLaidOut(r, scale);
  for (UIBehaviour* b : o.GetComponents<UIBehaviour>())
    if (b->Enabled()) {
      if (auto* sel = dynamic_cast<Selectable*>(b)) sel->SetGroupAllows(group.Interactable);
      b->OnLayout();
    }
  if (rt && !root) r = rt->Compute(parent, scale);  // a control may have moved itself
  if (rt)
    if (LayoutGroup* lg = o.GetComponent<LayoutGroup>(); lg && lg->Enabled()) lg->Arrange(*rt, r, scale);
  if (rt) rt->SetLaidOut(r, scale);
  for (Graphic* g : o.GetComponents<Graphic>())
    if (g->Enabled()) S().List.push_back({Handle<Graphic>(g), r, clip, scale, group.Alpha, group.Blocks});
  // The clip narrows after this object's own graphics were listed, so a mask cuts its children but
  // not itself.
  if (RectMask* m = o.GetComponent<RectMask>(); m && m->Enabled()) clip = Intersect(clip, r);
  // Children may be added by handlers during the pass: walk a copy.
  std::vector<Transform*> kids = o.GetTransform().Children();
  for (Transform* t : kids) LayoutNode(t->Object(), r, scale, clip, false, group);
}

// Orders canvases of equal SortOrder: MainCanvas at the back, MainCanvas2 in front, others
// between.
int Rank(const SceneObject& o) {
  if (o.CompareTag("MainCanvas")) return 0;
  if (o.CompareTag("MainCanvas2")) return 2;
  return 1;
}

std::vector<SceneObject*> Chain(SceneObject* o) {
  std::vector<SceneObject*> out;
  for (; o; o = o->Parent()) out.push_back(o);
  return out;
}

// Offers an event from the innermost object outwards and returns the first object where a
// behaviour used it, or null. The other enabled behaviours on that object are still called.
// Handlers can destroy or hide objects, hence the test at each step.
template <typename F>
SceneObject* Bubble(const std::vector<SceneObject*>& chain, F f) {
  for (SceneObject* o : chain) {
    if (!o->IsAlive() || !o->ActiveInHierarchy()) continue;
    bool used = false;
    for (UIBehaviour* b : o->GetComponents<UIBehaviour>())
      if (b->Enabled() && f(*b)) used = true;
    if (used) return o;
  }
  return nullptr;
}

std::vector<SceneObject*> Live(const std::vector<Handle<SceneObject>>& hs) {
  std::vector<SceneObject*> out;
  for (auto& h : hs)
    if (SceneObject* o = h.Get()) out.push_back(o);
  return out;
}

void ProcessEvents() {
  State& s = S();
  glm::vec2 p = Input::MousePosition();
  PointerEvent ev;
  ev.Position = p;
  ev.Delta = p - s.LastPos;
  ev.PressPosition = s.PressPos;
  ev.ScrollDelta = Input::MouseScrollDelta();
  s.LastPos = p;
  auto hits = UI::RaycastAll(p);
  SceneObject* top = hits.empty() ? nullptr : hits.front().Object;
  ev.Hit = top;
  auto chain = Chain(top);

  // Enter and exit.
  auto old = Live(s.Hover);
  // Exit also goes to disabled behaviours, so one that was disabled while hovered still hears that
  // the pointer left; enter goes to enabled ones only.
  for (SceneObject* o : old)
    if (std::find(chain.begin(), chain.end(), o) == chain.end())
      for (UIBehaviour* b : o->GetComponents<UIBehaviour>()) b->OnPointerExit(ev);
  for (SceneObject* o : chain)
    if (std::find(old.begin(), old.end(), o) == old.end())
      for (UIBehaviour* b : o->GetComponents<UIBehaviour>())
        if (b->Enabled()) b->OnPointerEnter(ev);
  s.Hover.clear();
  for (SceneObject* o : chain) s.Hover.emplace_back(o);

  if (Input::GetMouseButtonDown(0)) {
    s.Pressing = true;
    s.Dragging = false;
    s.PressPos = p;
    ev.PressPosition = p;
    s.PressChain.clear();
    for (SceneObject* o : chain) s.PressChain.emplace_back(o);
    s.PressTarget.Reset(Bubble(chain, [&](UIBehaviour& b) { return b.OnPointerDown(ev); }));
    s.DragTarget.Reset();
    // A press anywhere else ends typing in the focused field.
    if (InputField* f = s.Focused.Get())
      if (std::find(chain.begin(), chain.end(), &f->Object()) == chain.end()) f->DeactivateInputField();
  }
  if (s.Pressing && Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) {
    // The distance must exceed the threshold: a move of (6, 8) is exactly 10 and is still a press.
    // The drag goes to the first taker in the chain saved at the press, which may be an outer
    // object, such as a scroll view around a button.
    if (!s.Dragging && glm::distance(p, s.PressPos) > DragThreshold) {
      s.Dragging = true;
      s.DragTarget.Reset(Bubble(Live(s.PressChain), [&](UIBehaviour& b) { return b.OnBeginDrag(ev); }));
    }
    if (s.Dragging)
      if (SceneObject* d = s.DragTarget.Get())
        for (UIBehaviour* b : d->GetComponents<UIBehaviour>()) b->OnDrag(ev);
  }
  // Also ends the press when the button is simply no longer held, in case the release itself was
  // not seen.
  if (s.Pressing && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) {
    s.Pressing = false;
    SceneObject* pressed = s.PressTarget.Get();
    if (pressed)
      for (UIBehaviour* b : pressed->GetComponents<UIBehaviour>()) b->OnPointerUp(ev);
    // A drag that nothing accepted does not count, so a press that wandered can still click if it
    // is released over the object that took it.
    bool dragged = s.Dragging && s.DragTarget;
    if (SceneObject* d = s.DragTarget.Get())
      for (UIBehaviour* b : d->GetComponents<UIBehaviour>()) b->OnEndDrag(ev);
    if (pressed && !dragged && std::find(chain.begin(), chain.end(), pressed) != chain.end())
      for (UIBehaviour* b : pressed->GetComponents<UIBehaviour>())
        if (b->Enabled()) b->OnPointerClick(ev);
    s.PressTarget.Reset();
    s.DragTarget.Reset();
    s.Dragging = false;
  }
  if (ev.ScrollDelta != glm::vec2(0)) Bubble(chain, [&](UIBehaviour& b) { return b.OnScroll(ev); });
  if (InputField* f = s.Focused.Get()) f->TakeTyping();
}

}  // namespace

namespace UI {

// Collects tagged objects and enabled Canvas components; a tagged object without a Canvas sorts as
// SortOrder 0. Objects inside another found one are dropped, because LayoutNode reaches them
// through it and they would be listed twice.
std::vector<SceneObject*> CanvasRoots() {
  std::vector<SceneObject*> roots;
  if (!World::HasCurrent()) return roots;
  World& w = World::Current();
  std::set<SceneObject*> found;
  for (const char* tag : {"MainCanvas", "MainCanvas2"})
    for (SceneObject* o : w.FindAllWithTag(tag)) found.insert(o);
  for (Canvas* c : w.FindObjectsOfType<Canvas>())
    if (c->Enabled()) found.insert(&c->Object());
  for (SceneObject* o : found) {
    bool nested = false;
    for (SceneObject* p = o->Parent(); p && !nested; p = p->Parent()) nested = found.count(p) > 0;
    if (!nested && o->ActiveInHierarchy()) roots.push_back(o);
  }
  auto key = [](SceneObject* o) {
    Canvas* c = o->GetComponent<Canvas>();
    return std::pair<int, int>(c ? c->SortOrder : 0, Rank(*o));
  };
  std::stable_sort(roots.begin(), roots.end(), [&](SceneObject* a, SceneObject* b) { return key(a) < key(b); });
  return roots;
}

namespace {
// Kept outside State, so Stop does not reset the player's choice.
float UserScale = 1;
}
void SetInterfaceScale(float scale) { UserScale = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f; }
float InterfaceScale() { return UserScale; }
// Example with canvas scale 1 and player scale 1.5: in a 1280 by 720 window fit is min(1.25,
// 1.06), so the result is about 1.06 instead of 1.5. In an 800 by 600 window fit is 0.78, and the
// outer max holds the result at the canvas scale of 1.
float EffectiveScale(float canvasScale, int width, int height) {
  const float wanted = canvasScale * UserScale;
  if (UserScale <= 1) return wanted;
  const float fit = std::min(static_cast<float>(width) / MinCanvasUnits.x, static_cast<float>(height) / MinCanvasUnits.y);
  return std::max(canvasScale, std::min(wanted, fit));
}

void Layout(int width, int height) {
  State& s = S();
  s.List.clear();
  Font::Get().BeginFrame();
  for (SceneObject* root : CanvasRoots()) {
    Canvas* c = root->GetComponent<Canvas>();
    float scale = EffectiveScale(c ? c->ScaleFor(width, height) : Canvas().ScaleFor(width, height), width, height);
    LayoutNode(*root, {0, 0, static_cast<float>(width), static_cast<float>(height)}, scale, {}, true, Group{});
  }
}

void BuildDrawList(DrawList2D& out) {
  State& s = S();
  for (Drawn& d : s.List) {
    Graphic* g = d.G.Get();
    if (!g) continue;
    s.Scratch.Clear();
    g->Populate(s.Scratch, d.Rect, d.Scale);
    if (s.Scratch.Indices.empty() || d.Alpha <= 0) continue;
    if (d.Alpha < 1)
      for (Vertex2D& v : s.Scratch.Vertices) {
        // Alpha sits in the top byte; adding 0.5 rounds to nearest, so 255 at half alpha becomes
        // 128.
        auto a = static_cast<uint32_t>(static_cast<float>(v.Color >> 24) * d.Alpha + 0.5f);
        v.Color = (v.Color & 0x00FFFFFFu) | (a << 24);
      }
    Texture* tex = g->MainTexture();
    auto base = static_cast<uint32_t>(out.Vertices.size());
    // Only the last command may be extended, since joining an earlier one would change the drawing
    // order.
    if (out.Commands.empty() || out.Commands.back().Tex != tex || !(out.Commands.back().Clip == d.Clip)) {
      DrawCommand2D cmd;
      cmd.Tex = tex;
      cmd.FirstIndex = static_cast<uint32_t>(out.Indices.size());
      cmd.Clip = d.Clip;
      out.Commands.push_back(cmd);
    }
    out.Vertices.insert(out.Vertices.end(), s.Scratch.Vertices.begin(), s.Scratch.Vertices.end());
    // A graphic's indices count from its own first vertex, so they are shifted past those already
    // in `out`.
    for (uint32_t i : s.Scratch.Indices) out.Indices.push_back(base + i);
    out.Commands.back().IndexCount += static_cast<uint32_t>(s.Scratch.Indices.size());
  }
}

std::vector<UIHit> RaycastAll(glm::vec2 p) {
  std::vector<UIHit> hits;
  State& s = S();
  // Walks the drawing list backwards so the topmost graphic comes first. Enabled and active are
  // tested again because handlers may have changed them since the layout. An object with two
  // graphics can appear twice.
  for (auto it = s.List.rbegin(); it != s.List.rend(); ++it) {
    Graphic* g = it->G.Get();
    if (!g || !it->Blocks || !g->raycastTarget || !g->Enabled() || !g->Object().ActiveInHierarchy()) continue;
    if (!it->Rect.Contains(p) || !ClipContains(it->Clip, p)) continue;
    hits.push_back({&g->Object(), g});
  }
  return hits;
}

bool IsPointerOverUI(glm::vec2 p) {
  auto hits = RaycastAll(p);
  int blockers = Layers::FromName("Blockers");
  for (const UIHit& h : hits)
    if (blockers >= 0 && h.Object->Layer() == blockers) return false;
  return !hits.empty();
}

bool IsPointerOverUI() { return IsPointerOverUI(Input::MousePosition()); }

SceneObject* HoveredObject() {
  auto& h = S().Hover;
  return h.empty() ? nullptr : h.front().Get();
}

InputField* FocusedField() { return S().Focused.Get(); }
void SetFocusedField(InputField* field) {
  State& s = S();
  InputField* old = s.Focused.Get();
  // The new field is stored before the old one is told to stop, so code run by
  // DeactivateInputField already sees the new focus.
  s.Focused.Reset(field);
  if (old && old != field) old->DeactivateInputField();
}

std::vector<std::string> OpenPanels() {
  std::vector<std::string> out;
  for (SceneObject* root : CanvasRoots())
    for (Transform* t : root->GetTransform().Children())
      if (t->Object().ActiveInHierarchy() && t->Object().GetComponent<RectTransform>())
        out.push_back(t->Object().Name());
  return out;
}

void Start(World& world) {
  State& s = S();
  if (s.Started) Stop();
  s.Started = true;
  s.HookedWorld = &world;
  s.FrameHook = world.AddPhaseHook(World::Phase::FrameStart, [] {
    Layout(Screen::Width(), Screen::Height());
    ProcessEvents();
  });
  // Without pictures, still lay out after the frame's changes, so scripts can click what
  // this frame opened.
  s.DrawHook = world.AddPhaseHook(World::Phase::Draw, [] {
    if (!Renderer::IsReady()) Layout(Screen::Width(), Screen::Height());
  });
  // The frame's game code may have changed the interface since FrameStart, so it is laid out again
  // just before drawing.
  s.Overlay = Renderer::AddOverlay(100, [](int w, int h, DrawList2D& out) {
    Layout(w, h);
    BuildDrawList(out);
  });
  s.Locator = ScreenLocator::Add([](SceneObject& o) -> std::optional<ScreenRect> {
    if (!o.ActiveInHierarchy()) return std::nullopt;
    RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    const UIRect& r = rt->ScreenRect();
    if (r.W <= 0 || r.H <= 0) return std::nullopt;
    return ScreenRect{r.X, r.Y, r.W, r.H};
  });
  DebugDump::AddSection("panels", [] { return std::optional<nlohmann::json>(OpenPanels()); });
}

void Stop() {
  State& s = S();
  if (!s.Started) return;
  // The stored world may already be gone, so its address is compared with the current world's
  // before it is used.
  if (s.HookedWorld && World::HasCurrent() && &World::Current() == s.HookedWorld) {
    s.HookedWorld->RemovePhaseHook(s.FrameHook);
    s.HookedWorld->RemovePhaseHook(s.DrawHook);
  }
  Renderer::RemoveOverlay(s.Overlay);
  ScreenLocator::Remove(s.Locator);
  DebugDump::RemoveSection("panels");
  s = State{};
}

bool IsStarted() { return S().Started; }

}  // namespace UI
}  // namespace rw
