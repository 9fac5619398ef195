#pragma once
// The interface service: each frame it lays out the canvases (see Canvas and
// RectTransform), sends pointer events to the elements under the pointer (see
// UIBehaviour), feeds typing to the focused input field, and hands the renderer one
// batched list of triangles: everything that samples the atlas and shares a clip
// rectangle goes in one draw call.
//
// The interface ray cast lists every drawn element under a screen point, front to back;
// a graphic with raycastTarget false is skipped. IsPointerOverUI is the tools' guard:
// false as soon as a hit element lies on the "Blockers" layer, else true when anything
// was hit.

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace rw {

class World;
class SceneObject;
class Graphic;
class InputField;

struct UIHit {
  SceneObject* Object = nullptr;
  Graphic* Target = nullptr;
};

namespace UI {
// Hooks the interface into `world`'s frames, the renderer (when it runs), the script
// driver's `click` and the state dump's "panels".
void Start(World& world);
void Stop();
bool IsStarted();

// The canvases, in drawing order.
std::vector<SceneObject*> CanvasRoots();
// Lays out every canvas for a window of this size (done each frame; public for tests
// and benchmarks).
void Layout(int width, int height);
// The player's interface scale: 1 as designed, below 1 smaller, above 1 larger. A larger
// interface grows only until a canvas of MinCanvasUnits still fits the window, so the
// biggest panels (designed for that area) stay whole on screen.
inline constexpr glm::vec2 MinCanvasUnits{1024, 680};
void SetInterfaceScale(float scale);
float InterfaceScale();
// The canvas scale a window of this size gets, with the player's interface scale.
float EffectiveScale(float canvasScale, int width, int height);
// Batches the last layout into `out`.
void BuildDrawList(DrawList2D& out);

std::vector<UIHit> RaycastAll(glm::vec2 screen);
bool IsPointerOverUI(glm::vec2 screen);
bool IsPointerOverUI();  // at the pointer
// The element the pointer is over (first hit), or null.
SceneObject* HoveredObject();

InputField* FocusedField();
void SetFocusedField(InputField* field);

// Names of the shown elements directly under the canvases (the open panels).
std::vector<std::string> OpenPanels();
}  // namespace UI

}  // namespace rw
