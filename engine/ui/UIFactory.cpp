/*
 * Assembles interface parts from scene objects: each builder creates the objects, gives them a
 * RectTransform, adds the visible components and returns the root or the main component. Most
 * start from Element, which sets parent, layer and placement, then add graphics through AddImage,
 * ImageBox or Label. The slider, toggle, input field and scroll view add their control component
 * after its parts, so its handles can point at components that already exist. Nothing is
 * remembered between calls.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace rw::UIFactory {
namespace {
// A null `sprite` skips the atlas lookup, which the builders use for plain or transparent fills.
Image* AddImage(SceneObject* o, glm::vec4 color, const char* sprite, bool sliced) {
  auto* img = o->AddComponent<Image>();
  img->color = color;
  if (sprite) img->sprite = UIAtlas::Get().FindSprite(sprite);
  if (sliced) img->type = ImageType::Sliced;
  return img;
}
}  // namespace

// The tag doubles as the object's name. The component is written `rw::Canvas` because inside this
// namespace the function hides the class name.
SceneObject* Canvas(const std::string& tag, int sortOrder) {
  SceneObject* o = CreateObject(tag);
  o->SetTag(tag);
  o->SetLayer(5);  // "UI"
  o->AddComponent<rw::Canvas>()->SortOrder = sortOrder;
  o->AddComponent<RectTransform>()->Fill();
  return o;
}

// The layer is copied from the parent once, at creation, so moving the parent to another layer
// later does not update the element from here. Without a parent the object keeps the layer it was
// created with.
SceneObject* Element(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
  SceneObject* o = CreateObject(name, parent);
  if (parent) o->SetLayer(parent->Layer());
  o->AddComponent<RectTransform>()->Place(anchor, position, size);
  return o;
}

SceneObject* Panel(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   glm::vec4 color) {
  SceneObject* o = Element(parent, name, anchor, position, size);
  AddImage(o, color, "Panel", true);
  return o;
}

Image* ImageBox(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                glm::vec4 color, const std::string& sprite) {
  SceneObject* o = Element(parent, name, anchor, position, size);
  Image* img = AddImage(o, color, nullptr, false);
  if (!sprite.empty()) {
    img->SetSprite(sprite);
    // Slices only when the sprite was found and has a border; otherwise the image keeps its
    // default type.
    if (img->sprite && img->sprite->Border != glm::vec4(0)) img->type = ImageType::Sliced;
  }
  return img;
}

// Builds its object directly, not through Element, since it stretches over the parent and needs no
// anchor or size. Callers that want margins adjust the rectangle afterwards, as MakeToggle does.
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, float size, glm::vec4 color) {
  SceneObject* o = CreateObject(name, parent);
  if (parent) o->SetLayer(parent->Layer());
  o->AddComponent<RectTransform>()->Fill();
  auto* t = o->AddComponent<Text>(text, size);
  t->color = color;
  return t;
}

Button* TextButton(SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 color) {
  SceneObject* o = Element(parent, name, anchor, position, size);
  AddImage(o, color, "Button", true);
  auto* b = o->AddComponent<Button>();
  Text* t = Label(o, "Text", label, UIStyle::BodySize, glm::vec4(1));
  t->bold = true;
  return b;
}

Image* Bar(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
           float amount, glm::vec4 color) {
  SceneObject* o = Element(parent, name, anchor, position, size);
  AddImage(o, UIStyle::CreamDark, "Pill", true);
  SceneObject* fill = CreateObject("Fill", o);
  // Parts made with CreateObject instead of Element need the layer copied by hand.
  fill->SetLayer(o->Layer());
  auto* rt = fill->AddComponent<RectTransform>();
  rt->Fill();
  // On a stretched rectangle a negative size is an inset: 8 units less in each dimension, 4 per
  // side, so a 200 by 30 bar gets a 192 by 22 fill.
  rt->SizeDelta = {-8, -8};
  Image* img = AddImage(fill, color, nullptr, false);
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Horizontal;
  img->fillAmount = amount;
  return img;
}

Slider* MakeSlider(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  SceneObject* o = Element(parent, name, anchor, position, size);
  // The track is thinner than the slider's hit area.
  Image* track = ImageBox(o, "Background", {0.5f, 0.5f}, {0, 0}, {0, 16}, UIStyle::CreamDark, "Pill");
  // ImageBox pinned the track to the centre. Spreading the anchors from 0 to 1 across turns its
  // width of 0 into "as wide as the slider", while the height stays 16.
  auto* trt = track->Object().GetComponent<RectTransform>();
  trt->AnchorMin = {0, 0.5f};
  trt->AnchorMax = {1, 0.5f};
  SceneObject* fillArea = Element(o, "Fill Area", {0.5f, 0.5f}, {0, 0}, {0, 16});
  auto* frt = fillArea->GetComponent<RectTransform>();
  frt->AnchorMin = {0, 0.5f};
  frt->AnchorMax = {1, 0.5f};
  Image* fill = ImageBox(fillArea, "Fill", {0, 0}, {0, 0}, {0, 0}, UIStyle::Teal, "Pill");
  auto* fillRt = fill->Object().GetComponent<RectTransform>();
  fillRt->Pivot = {0, 0.5f};
  SceneObject* area = Element(o, "Handle Slide Area", {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* art = area->GetComponent<RectTransform>();
  art->Fill();
  Image* handle = ImageBox(area, "Handle", {0, 0}, {0, 0}, {size.y, 0}, glm::vec4(1), "Ring");
  auto* s = o->AddComponent<Slider>();
  s->fillRect.Reset(fillRt);
  s->handleRect.Reset(handle->Object().GetComponent<RectTransform>());
  s->targetGraphic.Reset(handle);
  return s;
}

Toggle* MakeToggle(SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                   glm::vec2 position, bool on) {
  SceneObject* o = Element(parent, name, anchor, position, {320, 56});
  Image* box = ImageBox(o, "Background", {0, 0.5f}, {0, 0}, {52, 52}, glm::vec4(1), "Button");
  Image* check = ImageBox(&box->Object(), "Checkmark", {0.5f, 0.5f}, {0, 0}, {40, 40}, UIStyle::Teal, "Check");
  Text* t = Label(o, "Label", label, UIStyle::BodySize);
  auto* lrt = t->Object().GetComponent<RectTransform>();
  lrt->AnchorMin = {0, 0};
  lrt->AnchorMax = {1, 1};
  // In a row 320 wide the label gets 320 - 68 = 252 units, and the shift of 34 makes it span 68 to
  // 320, clear of the 52 wide box.
  lrt->SizeDelta = {-68, 0};
  lrt->AnchoredPosition = {34, 0};
  t->alignment = TextAnchor::MiddleLeft;
  // The image is fully transparent, but RaycastAll tests rectangles and not color, so it still
  // catches presses beside the box.
  AddImage(o, glm::vec4(0), nullptr, false);  // the whole row takes the tap
  auto* tg = o->AddComponent<Toggle>();
  tg->targetGraphic.Reset(box);
  tg->graphic.Reset(check);
  tg->SetIsOnWithoutNotify(on);
  return tg;
}

InputField* MakeInputField(SceneObject* parent, const std::string& name, const std::string& placeholder,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  SceneObject* o = Element(parent, name, anchor, position, size);
  AddImage(o, glm::vec4(1), "Button", true);
  Text* ph = Label(o, "Placeholder", placeholder, UIStyle::BodySize, glm::vec4(0.55f, 0.5f, 0.45f, 1));
  ph->alignment = TextAnchor::MiddleLeft;
  // The hint and the typed text get the same inset, 16 units per side, so typing starts where the
  // hint stood.
  ph->Object().GetComponent<RectTransform>()->SizeDelta = {-32, 0};
  Text* t = Label(o, "Text", "", UIStyle::BodySize);
  t->alignment = TextAnchor::MiddleLeft;
  t->wrap = false;
  t->Object().GetComponent<RectTransform>()->SizeDelta = {-32, 0};
  auto* f = o->AddComponent<InputField>();
  f->textComponent.Reset(t);
  f->placeholder.Reset(ph);
  return f;
}

ScrollRect* MakeScrollView(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, float rowSpacing) {
  SceneObject* o = Element(parent, name, anchor, position, size);
  AddImage(o, UIStyle::CreamDark, "PanelFlat", true);
  SceneObject* vp = CreateObject("Viewport", o);
  vp->SetLayer(o->Layer());
  auto* vrt = vp->AddComponent<RectTransform>();
  vrt->Fill();
  vrt->SizeDelta = {-16, -16};
  vp->AddComponent<RectMask>();
  SceneObject* content = CreateObject("Content", vp);
  content->SetLayer(o->Layer());
  auto* crt = content->AddComponent<RectTransform>();
  // Anchors and pivot all have y 0, so the content stays attached to that edge of the viewport and
  // grows away from it as the layout group fits its height to the rows. The anchors span 0 to 1
  // across and the width is 0, which keeps it as wide as the viewport.
  crt->AnchorMin = {0, 0};
  crt->AnchorMax = {1, 0};
  crt->Pivot = {0.5f, 0};
  crt->SizeDelta = {0, 0};
  auto* v = content->AddComponent<VerticalLayoutGroup>();
  v->spacing = rowSpacing;
  v->fitContent = true;
  auto* s = o->AddComponent<ScrollRect>();
  s->content.Reset(crt);
  s->viewport.Reset(vrt);
  return s;
}

}  // namespace rw::UIFactory
