/*
 * Builds the settings panel, the "More settings" accordion and the exit dialog out of shared
 * helpers for boxes, rows, toggles and choosers. Two kinds of control result: those of the display
 * page write straight into DesktopSettings through Change, while sliders, tabs and most buttons
 * call a method of the panel component through a Handle that is tested first. The builders also
 * store widgets in the component's fields, where the component can reach them. Positions are fixed
 * numbers inside a box of SettingsBox size, so a changed width or height usually means checking
 * its neighbours.
 */
#include "content/settings/SettingsTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/ui/PanelLook.h"
#include "engine/core/World.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/settings/DesktopSettings.h"
#include "game/settings/ExitPannelUI.h"
#include "game/settings/SettingPanel.h"
#include "game/settings/SettingsPannelUI.h"
#include "game/ui/MeaningColor.h"
#include "game/ui/SliderValueText.h"

namespace content {
namespace {
using namespace rw;

constexpr glm::vec4 Dim{0.12f, 0.09f, 0.07f, 0.55f};

// Returns the box, to which callers add their content. The dim layer is created first so that the
// box lies over it.
SceneObject* DimmedBox(SceneObject& root, glm::vec2 size) {
  look::MakeOverlayRoot(root);
  Image* dim = UIFactory::ImageBox(&root, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}, Dim);
  // Created with no size, then stretched over the whole overlay.
  dim->Object().GetComponent<RectTransform>()->Fill();
  return UIFactory::Panel(&root, "Box", {0.5f, 0.5f}, {0, 0}, size);
}

Text* Title(SceneObject* box, const std::string& text, float width) {
  Text* t = UIFactory::Label(box, "Title", text, UIStyle::TitleSize);
  t->bold = true;
  // Leaves 32 units free on either side: a box of 920 gives a title of 856.
  t->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 20}, {width - 64, 56});
  return t;
}

Button* SecondaryButton(SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size) {
  Button* b = UIFactory::TextButton(parent, name, label, anchor, position, size, UIStyle::CreamDark);
  // The button face is light here, so the label is switched to the dark ink colour to stay
  // readable.
  if (auto* t = b->Object().GetComponentInChildren<Text>()) t->color = UIStyle::Ink;
  return b;
}

// A labelled row: the label on the left, the slider, and its value as a percentage.
Slider* SliderRow(SceneObject* parent, const std::string& name, const std::string& label, float y,
                  std::function<void()> changed, float max = 1) {
  // The row is called name + "Row" because the slider inside takes the plain name; a lookup for
  // "MusicSlider" finds the slider and not its row.
  SceneObject* row = UIFactory::Element(parent, name + "Row", {0.5f, 0}, {0, y}, {820, 60});
  Text* t = UIFactory::Label(row, "Label", label, UIStyle::BodySize);
  t->alignment = TextAnchor::MiddleLeft;
  t->Object().GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {290, 56});
  // The columns of the 820 wide row: label 0 to 290, slider 300 to 670, value 710 to 820.
  Slider* s = UIFactory::MakeSlider(row, name, {0, 0.5f}, {300, 0}, {370, 48});
  s->maxValue = max;
  Text* value = UIFactory::Label(row, "Value", "", UIStyle::BodySize);
  value->alignment = TextAnchor::MiddleRight;
  value->wrap = false;
  value->Object().GetComponent<RectTransform>()->Place({1, 0.5f}, {0, 0}, {110, 56});
  auto* shown = row->AddComponent<SliderValueText>();
  shown->Source.Reset(s);
  shown->Label.Reset(value);
  // The new value is not passed on; the callback takes no argument and has to read the slider
  // itself. An empty callback is allowed.
  s->onValueChanged.AddListener([changed](float) {
    if (changed) changed();
  });
  return s;
}

// Both settings panels use this size, and so does the delete confirmation, which has to cover its
// box exactly.
constexpr glm::vec2 SettingsBox{920, 640};

// "<  value  >": a setting with a few choices.
void Chooser(SceneObject* page, const std::string& name, const std::string& label, float y,
             std::function<std::string()> shown, std::function<void(int step)> step) {
  // The parts sit side by side in 820 units: label to 330, "<" from 340 to 412, value from 420 to
  // 720, ">" from 728 to 800.
  SceneObject* row = UIFactory::Element(page, name, {0.5f, 0}, {0, y}, {820, 60});
  Text* t = UIFactory::Label(row, "Label", label, UIStyle::BodySize);
  t->alignment = TextAnchor::MiddleLeft;
  t->Object().GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {330, 56});
  Text* value = UIFactory::Label(row, "Value", shown(), UIStyle::BodySize);
  value->Object().GetComponent<RectTransform>()->Place({0, 0.5f}, {420, 0}, {300, 56});
  Handle<Text> v(value);
  SecondaryButton(row, "Previous", "<", {0, 0.5f}, {340, 0}, {72, 56})->onClick.AddListener([v, shown, step] {
    // The text is read back from `shown` after the step and not worked out here, so a step that
    // was stopped at the end of a list shows the value that really holds. The label is tested
    // after the step, as it may be gone by then.
    step(-1);
    if (v) v->text = shown();
  });
  SecondaryButton(row, "Next", ">", {0, 0.5f}, {728, 0}, {72, 56})->onClick.AddListener([v, shown, step] {
    step(1);
    if (v) v->text = shown();
  });
}

Toggle* SettingToggle(SceneObject* page, const std::string& name, const std::string& label, glm::vec2 at, bool on,
                      std::function<void(DesktopPrefs&, bool)> set) {
  // The starting state is given before the listener is added, so building the page does not write
  // settings back.
  Toggle* tg = UIFactory::MakeToggle(page, name, label, {0, 0}, at, on);
  tg->Object().GetComponent<RectTransform>()->SizeDelta = {400, 56};
  // The inner lambda refers to `set` and `v` on this call's stack, so it relies on Change running
  // it before returning.
  tg->onValueChanged.AddListener([set](bool v) { DesktopSettings::Change([&](DesktopPrefs& p) { set(p, v); }); });
  return tg;
}

// Position of the first exact match, or -1. Callers must handle -1, which a settings file with a
// value outside the list can cause.
template <typename T>
int IndexOf(const std::vector<T>& list, const T& v) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == v) return static_cast<int>(i);
  return -1;
}

SceneObject* BuildDisplayPage(SceneObject* box) {
  SceneObject* page = UIFactory::Element(box, "DisplayPage", {0.5f, 0}, {0, 164}, {880, 460});
  // Refers to the list in DesktopSettings and not to a local copy, so the button callbacks may use
  // it long after this function has returned.
  const auto& sizes = DesktopSettings::WindowSizes;
  Chooser(
      page, "WindowSize", "Window size", 10,
      [] {
        const DesktopPrefs& p = DesktopSettings::Current();
        return std::to_string(p.WindowWidth) + " x " + std::to_string(p.WindowHeight);
      },
      [&sizes](int d) {
        DesktopSettings::Change([&](DesktopPrefs& p) {
          int i = IndexOf(sizes, std::make_pair(p.WindowWidth, p.WindowHeight));
          // The ends do not wrap round: on the last of four sizes, 3 + 1 is clamped back to 3. A
          // size that is not in the list goes to the first entry, whichever button was pressed.
          i = std::clamp(i < 0 ? 0 : i + d, 0, static_cast<int>(sizes.size()) - 1);
          p.WindowWidth = sizes[static_cast<size_t>(i)].first;
          p.WindowHeight = sizes[static_cast<size_t>(i)].second;
        });
      });
  const auto& scales = DesktopSettings::InterfaceScales;
  Chooser(
      page, "InterfaceScale", "Interface scale", 80,
      [] {
        // Rounded and not cut off: a product of 124.99 shows as 125, where a plain cast would give
        // 124.
        return std::to_string(static_cast<int>(std::lround(DesktopSettings::Current().InterfaceScale * 100))) + " %";
      },
      [&scales](int d) {
        DesktopSettings::Change([&](DesktopPrefs& p) {
          int i = IndexOf(scales, p.InterfaceScale);
          // As for the window size, but a scale that is not in the list goes to the second entry;
          // the clamp keeps that valid if the list has just one.
          i = std::clamp(i < 0 ? 1 : i + d, 0, static_cast<int>(scales.size()) - 1);
          p.InterfaceScale = scales[static_cast<size_t>(i)];
        });
      });
  const DesktopPrefs& p = DesktopSettings::Current();
  // Two columns of toggles, each 400 wide: 30 to 430 and 450 to 850 on a page of 880. The current
  // settings are read once, for the starting states.
  SettingToggle(page, "Fullscreen", "Fullscreen", {30, 160}, p.Fullscreen,
                [](DesktopPrefs& q, bool v) { q.Fullscreen = v; });
  SettingToggle(page, "Vsync", "Vsync", {450, 160}, p.Vsync, [](DesktopPrefs& q, bool v) { q.Vsync = v; });
  SettingToggle(page, "ColourBlindPalette", "Colour-blind-safe colours", {30, 230}, p.ColourBlindPalette,
                [](DesktopPrefs& q, bool v) { q.ColourBlindPalette = v; });
  SettingToggle(page, "Subtitles", "Subtitles for sounds", {450, 230}, p.Subtitles,
                [](DesktopPrefs& q, bool v) { q.Subtitles = v; });
  SettingToggle(page, "BannerAds", "Workshop banner", {30, 300}, p.BannerAds,
                [](DesktopPrefs& q, bool v) { q.BannerAds = v; });
  // A sample of every colour that carries meaning, so the choice can be judged here.
  SceneObject* swatches = UIFactory::Element(page, "Swatches", {0.5f, 0}, {0, 380}, {820, 56});
  const std::pair<const char*, Meaning> samples[] = {{"Progress", Meaning::Progress},
                                                     {"Tool", Meaning::ToolProgress},
                                                     {"Done", Meaning::Good},
                                                     {"Warning", Meaning::Warning},
                                                     {"Dirt", Meaning::DirtHighlight}};
  // The count has to match `samples`. Five swatches fill the row exactly: the last starts at 4 *
  // 166 = 664 and ends at 664 + 156 = 820.
  for (int i = 0; i < 5; ++i) {
    Image* sw = UIFactory::ImageBox(swatches, samples[i].first, {0, 0.5f}, {static_cast<float>(i) * 166.0f, 0},
                                    {156, 52}, glm::vec4(1), "Button");
    // The colour is tied to its meaning and not written as a number, so the sample shows what the
    // chosen palette gives. White is just the starting value.
    MeaningColor::On(*sw, samples[i].second);
    UIFactory::Label(&sw->Object(), "Label", samples[i].first, UIStyle::SmallSize, UIStyle::Cream)->bold = true;
  }
  // Starts hidden, since the game page is the one shown first; the tabs reach this page through
  // the panel's Pages.
  page->SetActive(false);
  return page;
}

SceneObject* BuildKeysPage(SceneObject* box, Handle<SettingPanel> h) {
  SceneObject* page = UIFactory::Element(box, "KeysPage", {0.5f, 0}, {0, 164}, {880, 460});
  float y = 0;
  // Makes a row for each action known at this moment; one defined after the panel is built gets no
  // row. Rows are 52 high and 54 apart. The controller text starts at 460 - 6 - 70 = 384, so seven
  // rows fit above it (the seventh ends at 376) and an eighth would run into it.
  for (const rw::KeyBindings::Action& a : rw::KeyBindings::All()) {
    SceneObject* row = UIFactory::Element(page, a.Name, {0.5f, 0}, {0, y}, {820, 52});
    Text* t = UIFactory::Label(row, "Label", a.Label, UIStyle::BodySize);
    t->alignment = TextAnchor::MiddleLeft;
    t->Object().GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {480, 50});
    Button* b = SecondaryButton(row, "KeyButton", "", {1, 0.5f}, {0, 0}, {300, 50});
    Text* key = b->Object().GetComponentInChildren<Text>();
    // Renamed so that the label showing the key can be told from the row's own "Label".
    key->Object().SetName("Key");
    key->text = a.Key;
    Handle<Text> k(key);
    // Copied because the callback outlives the loop and must not depend on a reference into the
    // list of actions.
    const std::string action = a.Name;
    b->onClick.AddListener([h, k, action] {
      if (h) h->ListenForKey(action, k.Get());
    });
    y += 54;
  }
  Text* pad = UIFactory::Label(page, "Controller",
                               "Game controller: the left stick moves the pointer, A presses, the shoulder "
                               "buttons move through lists, Start opens these settings.",
                               UIStyle::SmallSize);
  pad->Object().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -6}, {820, 70});
  page->SetActive(false);
  return page;
}

void BuildSettingPanel(SceneObject& root) {
  auto* panel = root.AddComponent<SettingPanel>();
  Handle<SettingPanel> h(panel);
  SceneObject* box = DimmedBox(root, SettingsBox);
  Title(box, "Settings", SettingsBox.x);
  SecondaryButton(box, "CloseButton", "Close", {1, 0}, {-20, 20}, {180, 64})->onClick.AddListener([h] {
    if (h) h->Close();
  });
  const char* tabs[] = {"Sound and camera", "Display", "Keys and pad"};
  // Sized first, because the loop assigns by index.
  panel->TabLabels.resize(3);
  for (int i = 0; i < 3; ++i) {
    // The tabs stand at -290, 0 and 290 from the middle; at 280 wide they leave gaps of 10.
    Button* tab = SecondaryButton(box, "Tab" + std::to_string(i), tabs[i], {0.5f, 0},
                                  {static_cast<float>(i - 1) * 290.0f, 92}, {280, 60});
    tab->onClick.AddListener([h, i] {
      if (h) h->ShowPage(i);
    });
    Text* label = tab->Object().GetComponentInChildren<Text>();
    label->fontSize = UIStyle::SmallSize + 2;  // room for the chosen tab's bold label
    panel->TabLabels[static_cast<size_t>(i)].Reset(label);
  }
  SceneObject* page = UIFactory::Element(box, "GamePage", {0.5f, 0}, {0, 164}, {880, 460});
  SceneObject* display = BuildDisplayPage(box);
  SceneObject* keys = BuildKeysPage(box, h);
  // Same order as `tabs`: a tab passes its index to ShowPage, so a new page needs its tab at the
  // same place.
  panel->Pages = {Handle<SceneObject>(page), Handle<SceneObject>(display), Handle<SceneObject>(keys)};
  // Go by the captions here, not the names: SoundsSlider is the row shown as "Music", and
  // MusicSlider below is the one shown as "Interface sounds". Each is still paired with the method
  // of its own name.
  panel->SoundsSlider.Reset(SliderRow(page, "SoundsSlider", "Music", 20, [h] {
    if (h) h->SetSoundsVolume();
  }));
  panel->MusicSlider.Reset(SliderRow(page, "MusicSlider", "Interface sounds", 90, [h] {
    if (h) h->SetMusicVolume();
  }));
  panel->ToolsSlider.Reset(SliderRow(page, "ToolsSlider", "Tools and effects", 160, [h] {
    if (h) h->SetToolsVolume();
  }));
  Toggle* invert = UIFactory::MakeToggle(page, "CameraToggle", "Invert the camera", {0, 0}, {30, 230}, false);
  invert->Object().GetComponent<RectTransform>()->SizeDelta = {520, 56};
  invert->onValueChanged.AddListener([h](bool) {
    if (h) h->InvertCameraMov();
  });
  panel->CameraToggle.Reset(invert);
  SecondaryButton(page, "MoreOptionsButton", "More options", {0, 1}, {30, -20}, {360, 84})->onClick.AddListener([] {
    SettingsPannelUI::ShowUI();
  });
  Button* del = UIFactory::TextButton(page, "DeleteAllButton", "Delete all data", {1, 1}, {-30, -20}, {360, 84},
                                      UIStyle::Warning);
  // Deletes nothing yet; it opens the question, and the deletion itself hangs on DeleteButton
  // there.
  del->onClick.AddListener([h] {
    if (h) h->ShowAreYouSurePanel();
  });
  // Lets the background follow the palette's warning colour, so the button stays recognisable when
  // the colour-blind-safe colours are chosen.
  MeaningColor::On(*del->Object().GetComponent<Image>(), Meaning::Warning);

  // The confirmation covers the whole box, so nothing else can be pressed by mistake.
  SceneObject* sure = UIFactory::Panel(box, "AreyouSurePanel", {0.5f, 0.5f}, {0, 0}, SettingsBox);
  Text* q = UIFactory::Label(sure, "Title", "Delete all data?", UIStyle::TitleSize);
  q->bold = true;
  q->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 90}, {800, 60});
  Text* body = UIFactory::Label(sure, "Text",
                                "Every coin, gem, tool, rug result and setting of this workshop is deleted "
                                "and the game closes. The next start is a first start.",
                                UIStyle::BodySize);
  body->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 180}, {780, 160});
  UIFactory::TextButton(sure, "DeleteButton", "Delete everything", {0.5f, 1}, {-200, -80}, {360, 88}, UIStyle::Warning)
      ->onClick.AddListener([h] {
        if (h) h->DeleateAllData();
      });
  // Calls the same method as DeleteAllButton, so ShowAreYouSurePanel has to work both ways, for
  // opening and for closing.
  SecondaryButton(sure, "KeepButton", "Keep my data", {0.5f, 1}, {200, -80}, {360, 88})->onClick.AddListener([h] {
    if (h) h->ShowAreYouSurePanel();
  });
  // Unlike the display and keys pages, this is still active when the builder ends; the panel gets
  // the reference with which it can be switched.
  panel->AreyouSurePanel.Reset(sure);
}

// One heading of the accordion and the section it opens.
SceneObject* Section(SettingsPannelUI& panel, SceneObject* list, int index, const std::string& heading, float height) {
  Handle<SettingsPannelUI> h(&panel);
  // Position zero is enough for heading and section, since the layout group on the list stacks
  // them in the order they are created.
  Button* b =
      UIFactory::TextButton(list, "Heading" + std::to_string(index), heading, {0, 0}, {0, 0}, {840, 64}, UIStyle::Ink);
  Text* t = b->Object().GetComponentInChildren<Text>();
  b->onClick.AddListener([h, index] {
    if (h) h->SelectOptions(index);
  });
  SceneObject* section = UIFactory::Element(list, "Option" + std::to_string(index), {0, 0}, {0, 0}, {840, height});
  // Appended and not placed by `index`, so sections must be created in the order 0, 1, 2;
  // otherwise a heading would pass the number of another section.
  panel.Options.emplace_back(section);
  panel.OptionsDisplay.emplace_back(t);
  return section;
}

Toggle* MuteToggle(SceneObject* section, const std::string& name, float y, std::function<void()> changed) {
  Toggle* tg = UIFactory::MakeToggle(section, name, "Mute", {1, 0}, {-10, y}, false);
  tg->Object().GetComponent<RectTransform>()->SizeDelta = {150, 56};
  // Called without a test, so unlike in SliderRow an empty callback is not allowed here.
  tg->onValueChanged.AddListener([changed](bool) { changed(); });
  return tg;
}

void BuildSettingsPannel(SceneObject& root) {
  auto* panel = root.AddComponent<SettingsPannelUI>();
  Handle<SettingsPannelUI> h(panel);
  SceneObject* box = DimmedBox(root, SettingsBox);
  Title(box, "More settings", SettingsBox.x);
  SecondaryButton(box, "BackButton", "Back", {1, 0}, {-20, 20}, {180, 64})->onClick.AddListener([h] {
    if (h) h->GoBack();
  });
  SceneObject* list = UIFactory::Element(box, "Sections", {0.5f, 0}, {0, 96}, {840, 520});
  // Stacks headings and sections with gaps of 8. The three headings take 192; with the tallest
  // section (220) and three gaps that makes 436 of the 520 available. All three sections at once
  // would need 692, so they cannot all be open together.
  auto* column = list->AddComponent<VerticalLayoutGroup>();
  column->spacing = 8;

  // Turns a method of the panel into a callback without arguments. The result holds its own copies
  // of the handle and the method pointer, so it stays valid after the builder returns, and it does
  // nothing once the panel is gone.
  auto call = [h](void (SettingsPannelUI::*fn)()) {
    return [h, fn] {
      if (h) (h.Get()->*fn)();
    };
  };
  SceneObject* sound = Section(*panel, list, 0, "Sound", 220);
  // The sliders end short of the mute toggles on the right.
  auto soundRow = [&](const char* name, const char* label, float y, void (SettingsPannelUI::*fn)()) {
    Slider* s = SliderRow(sound, name, label, y, call(fn));
    // Shortens the standard row to make room for the mute toggle: slider 300 to 530, value 550 to
    // 660. The centred row starts 10 in, so the value ends at 670 and the toggle begins at 840 -
    // 10 - 150 = 680.
    s->Object().GetComponent<RectTransform>()->SizeDelta = {230, 48};
    // Relies on SliderRow putting the slider and a label named "Value" in the same parent;
    // renaming that label there would make this a null dereference.
    auto* value = s->Object().Parent()->FindChild("Value")->GetComponent<RectTransform>();
    value->Place({0, 0.5f}, {550, 0}, {110, 56});
    return s;
  };
  panel->BGMusicVol.Reset(soundRow("BGMusicVol", "Music", 8, &SettingsPannelUI::SetBGVol));
  panel->UISoundVol.Reset(soundRow("UISoundVol", "Interface sounds", 78, &SettingsPannelUI::SetUIVol));
  panel->SFXSoundVol.Reset(soundRow("SFXSoundVol", "Tools and effects", 148, &SettingsPannelUI::SetSFXVol));
  // The toggles start 2 lower than their rows so that the centres meet: 10 + 56 / 2 = 38 and 8 +
  // 60 / 2 = 38.
  panel->BGMusicToggle.Reset(MuteToggle(sound, "BGMusicToggle", 10, call(&SettingsPannelUI::MuteBG)));
  panel->UISoundToggle.Reset(MuteToggle(sound, "UISoundToggle", 80, call(&SettingsPannelUI::MuteUI)));
  panel->SFXSoundToggle.Reset(MuteToggle(sound, "SFXSoundToggle", 150, call(&SettingsPannelUI::MuteSFX)));

  SceneObject* camera = Section(*panel, list, 1, "Camera", 140);
  Toggle* move = UIFactory::MakeToggle(camera, "CameraMovementToggle", "Camera movement", {0, 0}, {10, 8}, true);
  move->Object().GetComponent<RectTransform>()->SizeDelta = {520, 56};
  // The toggle passes its new state, but the panel's method takes none, so this wrapper drops it.
  move->onValueChanged.AddListener([f = call(&SettingsPannelUI::EnableCameraMovement)](bool) { f(); });
  panel->CameraMovementToggle.Reset(move);
  Slider* sens =
      SliderRow(camera, "CameraSenstivity", "Sensitivity", 72, call(&SettingsPannelUI::SetCameraSenstivity), 200);
  // With the maximum of 200 passed to SliderRow, sensitivity runs from 10 to 200, whereas the
  // volume sliders keep the default maximum of 1.
  sens->minValue = 10;
  panel->CameraSenstivity.Reset(sens);

  SceneObject* game = Section(*panel, list, 2, "Game", 100);
  SecondaryButton(game, "ControlsButton", "Controls", {0, 0}, {10, 8}, {300, 84})
      ->onClick.AddListener(call(&SettingsPannelUI::SetControls));
  UIFactory::TextButton(game, "ExitButton", "Quit the game", {1, 0}, {-10, 8}, {300, 84}, UIStyle::Warning)
      ->onClick.AddListener(call(&SettingsPannelUI::ExitGame));
}

// Uses the shared dialog look in place of DimmedBox, so the title, text and both buttons are
// described in one call; what remains here is linking each button to the component.
void BuildExitPannel(SceneObject& root) {
  look::MakeOverlayRoot(root);
  auto* panel = root.AddComponent<ExitPannelUI>();
  Handle<ExitPannelUI> h(panel);
  look::Dialog(&root, "Panel", "Leave the workshop?", "Your coins, tools and rugs are saved as you leave.",
               {look::ButtonSpec{"StayButton", "Stay",
                                 [h] {
                                   if (h) h->GoBack();
                                 },
                                 true},
                look::ButtonSpec{"QuitButton", "Quit", [h] {
                                   if (h) h->ExitGame();
                                 }}});
}

}  // namespace

// Nothing is built yet: the world gets the builder functions under the names by which the panels
// are asked for.
void RegisterSettingsTemplates(World& world) {
  world.RegisterTemplate(SettingPanel::TemplateName, BuildSettingPanel);
  world.RegisterTemplate(SettingsPannelUI::TemplateName, BuildSettingsPannel);
  world.RegisterTemplate(ExitPannelUI::TemplateName, BuildExitPannel);
}

}  // namespace content
