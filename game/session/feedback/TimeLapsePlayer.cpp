/*
 * Shows the recorded shot that fits the elapsed time on this object's image, and saves the
 * recording on request. Both paths find the recorder through TimeLapse::instance, and playback
 * starts over whenever the component is enabled.
 */
#include "game/session/feedback/TimeLapsePlayer.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/feedback/TimeLapse.h"

void TimeLapsePlayer::RemapReferences(const rw::CloneMap& map) { map.Remap(Status); }

void TimeLapsePlayer::Update() {
  TimeLapse* lapse = TimeLapse::instance.Get();
  auto* image = Object().GetComponent<rw::Image>();
  if (!lapse || !image) return;
  Time_ += rw::Time::UnscaledDeltaTime();
  // With no shots yet, the image keeps the texture it has.
  if (const TimeLapse::Shot* shot = lapse->ShotAt(Time_)) {
    if (image->texture != shot->Picture) image->texture = shot->Picture;
  }
}

void TimeLapsePlayer::SaveReplay() {
  TimeLapse* lapse = TimeLapse::instance.Get();
  rw::App* app = rw::App::Current();
  // Without a running app, the replays folder goes under the current directory.
  const std::string data = app ? app->DataDir() : std::string(".");
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char name[32];
  std::strftime(name, sizeof name, "%Y%m%d-%H%M%S", std::localtime(&now));
  Saved = lapse ? lapse->SaveReplay((std::filesystem::path(data) / "replays").string(), name) : std::string();
  // Saved is empty for a missing recorder as well as for a failed save.
  if (Status) Status->text = Saved.empty() ? "Nothing to save" : "Saved in replays/\n" + std::string(name);
}
