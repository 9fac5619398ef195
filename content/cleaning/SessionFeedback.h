#pragma once
// What the session tells the player while they work: dirt vision (the "DirtVision" key and
// the rug view's "Find dirt" button), the completion moment at a tool's 80 % mark, and the
// time-lapse recorded for the end panel (game/session/feedback/). Dump member `feedback`.

namespace rw {
class SceneObject;
}

namespace content {

// After the tool wall and the end panel are built (it uses the rug view's interface and
// the end panel's before-picture camera).
void AddSessionFeedback();
// The end card's time-lapse: the loop beside the before/after picture and its save button.
void AddTimeLapseToEndCard(rw::SceneObject& card);

}  // namespace content
