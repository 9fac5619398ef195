/*
 * Shows a single caption and hides it when its time runs out. The first Show builds the box and
 * label and keeps them in `instance`; while that line exists, later calls swap the text and
 * restart the countdown that Update runs.
 */
#include "game/ui/SubtitleLine.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

bool SubtitleLine::Show(const std::string& text) {
  SubtitleLine* line = instance.Get();
  if (!line) {
    rw::SceneObject* canvas = rw::FindWithTag("MainCanvas2");
    if (!canvas) canvas = rw::FindWithTag("MainCanvas");
    if (!canvas) return false;
    rw::Image* back = rw::UIFactory::ImageBox(canvas, "Subtitle", {0.5f, 1}, {0, -150}, {900, 52},
                                              {0.08f, 0.06f, 0.05f, 0.82f}, "Button");
    // The box lies over the interface and must not catch taps meant for what is beneath it.
    back->raycastTarget = false;
    rw::Text* t = rw::UIFactory::Label(&back->Object(), "Text", "", rw::UIStyle::BodySize, rw::UIStyle::Cream);
    line = back->Object().AddComponent<SubtitleLine>();
    line->Label.Reset(t);
    instance.Reset(line);
  }
  if (line->Label) line->Label->text = text;
  line->Remaining = ShowSeconds;
  // Update leaves an expired line inactive but alive, so a reused one has to be switched on again.
  line->Object().SetActive(true);
  return true;
}

void SubtitleLine::Update() {
  Remaining -= rw::Time::UnscaledDeltaTime();
  if (Remaining <= 0) Object().SetActive(false);
}
