#pragma once
// The session's time-lapse: a camera posed over the rug photographs it a few times a
// second into a ring of small thumbnails, and the end panel plays them back as a loop
// beside the before/after picture. The ring never grows past `Capacity`: when it is full
// every other thumbnail goes and the shots come half as often, so the frames kept always
// span the whole session at an even pace, in at most Capacity x ThumbWidth x ThumbHeight
// x 4 bytes. On request it is saved as a numbered PNG series in its own folder under the
// data folder's replays/.
//
// Without a renderer nothing is photographed (the null renderer's thumbnails are blank
// but count, so the ring's rules run the same in tests).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Camera;
class Texture;
}  // namespace rw

class TimeLapse : public rw::Component {
  RW_COMPONENT(TimeLapse)

  inline static rw::Handle<TimeLapse> instance;

  // Posed like the end view; its object stays inactive so it never becomes the main camera.
  rw::Handle<rw::Camera> Eye;
  int ThumbWidth = 160, ThumbHeight = 90;
  int Capacity = 48;  // even, so a thinned ring stays on its grid
  // Seconds between shots at the start (the pace halves each time the ring fills).
  float FirstInterval = 1;
  // Session seconds before the first shot: the rug has dropped and unrolled by then.
  float StartAt = 4.6f;
  float LoopSeconds = 5;

  struct Shot {
    std::shared_ptr<rw::Texture> Picture;
    float At = 0;  // session seconds
  };

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override;

  // One shot now (the recorder's own pace calls it).
  void Capture();
  void StopRecording() { Recording_ = false; }
  bool Recording() const { return Recording_; }
  const std::vector<Shot>& Shots() const { return Shots_; }
  float Interval() const { return Interval_; }
  size_t Bytes() const;
  // The shot to show `seconds` into the loop; null with no shots.
  const Shot* ShotAt(float seconds) const;

  // Writes the shots as frame_000.png ... into `folder`/<name>; returns the folder
  // written, or "" (with one log line) when there is nothing to save or a file fails.
  std::string SaveReplay(const std::string& folder, const std::string& name);

 private:
  void Thin();
  std::vector<Shot> Shots_;
  bool Recording_ = true;
  float Interval_ = 0;
  double Clock_ = 0, NextAt_ = 0;  // a session is long: seconds summed frame by frame
};
