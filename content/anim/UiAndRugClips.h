#pragma once
// Ready-made clips for the templates: the rug's landing (it drops onto the floor and
// unrolls: position y and the bend angle of its BendDeformer, with the event "Landed"
// at the end) and the open and close moves of small panels such as the tool filter
// (scale y with a little overshoot; the close clip hides the panel at its end).
// State names stay with the templates ("ToolsFilterAnim", "FilterOptionCloseAnim").

#include "engine/anim/AnimationClip.h"

namespace content::clips {

constexpr float RugLandingSeconds = 1.8f;
// `rolledAngle`: degrees of bend when rolled up (540 is one and a half turns).
rw::AnimationClipPtr RugLanding(float dropHeight = 1.5f, float rolledAngle = 540);
rw::AnimationClipPtr PanelOpen(const std::string& path = "");
rw::AnimationClipPtr PanelClose(const std::string& path = "");

}  // namespace content::clips
