/*
 * Builds keyframe clips in code, each on a fresh AnimationClip whose track times are in seconds
 * and end within the clip's length.
 */
#include "content/anim/UiAndRugClips.h"

namespace content::clips {

rw::AnimationClipPtr RugLanding(float dropHeight, float rolledAngle) {
  auto c = std::make_shared<rw::AnimationClip>("RugLanding", RugLandingSeconds);
  c->Track("", rw::AnimChannel::PositionY, {{0, dropHeight, rw::Ease::OutBounce}, {0.9f, 0}});
  // The rug stays rolled for 0.35 s of the fall, then is flat at 1.6 s, 0.2 s before "Landed"
  // fires.
  c->FloatTrack("", "Angle", {{0, rolledAngle}, {0.35f, rolledAngle, rw::Ease::InOutSine}, {1.6f, 0}});
  c->Event(RugLandingSeconds, "Landed");
  return c;
}

rw::AnimationClipPtr PanelOpen(const std::string& path) {
  auto c = std::make_shared<rw::AnimationClip>("PanelOpen", 0.25f);
  // Switches the panel on first, since PanelClose leaves it inactive.
  c->Track(path, rw::AnimChannel::Active, {{0, 1}});
  c->Track(path, rw::AnimChannel::ScaleY, {{0, 0, rw::Ease::OutBack}, {0.25f, 1}});
  return c;
}

rw::AnimationClipPtr PanelClose(const std::string& path) {
  auto c = std::make_shared<rw::AnimationClip>("PanelClose", 0.2f);
  c->Track(path, rw::AnimChannel::ScaleY, {{0, 1, rw::Ease::InBack}, {0.2f, 0}});
  c->Track(path, rw::AnimChannel::Active, {{0, 1}, {0.2f, 0}});
  return c;
}

}  // namespace content::clips
