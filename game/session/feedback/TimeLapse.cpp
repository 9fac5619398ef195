/*
 * Records thumbnails of the session at an even pace and hands them out for playback or saving.
 * Update advances a clock and calls Capture when a shot is due; Capture calls Thin once the store
 * reaches Capacity. When SessionEnd reports that it has started, one last shot is taken and
 * recording stops for good.
 */
#include "game/session/feedback/TimeLapse.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/session/end/SessionEnd.h"

void TimeLapse::Awake() {
  instance.Reset(this);
}

// The first shot is due at StartAt, and FirstInterval sets the spacing from there.
void TimeLapse::Start() {
  Interval_ = FirstInterval;
  NextAt_ = StartAt;
}

void TimeLapse::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void TimeLapse::RemapReferences(const rw::CloneMap& map) { map.Remap(Eye); }

size_t TimeLapse::Bytes() const {
  size_t n = 0;
  for (const Shot& s : Shots_)
    if (s.Picture) n += s.Picture->Pixels().size();
  return n;
}

void TimeLapse::Update() {
  if (!Recording_) return;
  // The end panel's picture is the session's last: nothing after it belongs to the lapse.
  if (SessionEnd::instance && SessionEnd::instance->Started) {
    Capture();
    Recording_ = false;
    return;
  }
  Clock_ += rw::Time::DeltaTime();
  if (Clock_ < NextAt_) return;
  // On a grid of the interval, so thinning to every other shot keeps the pace even.
  NextAt_ += Interval_;
  Capture();
}

void TimeLapse::Capture() {
  if (!Eye || rw::Renderer::Backend() == rw::RenderBackend::None) return;
  rw::TexturePtr picture = rw::Renderer::RenderToTexture(*Eye, ThumbWidth, ThumbHeight);
  // A failed render is skipped, so stored shots always have a picture, which SaveReplay relies on.
  if (!picture) return;
  Shots_.push_back({std::move(picture), static_cast<float>(Clock_)});
  if (static_cast<int>(Shots_.size()) >= Capacity) Thin();
}

void TimeLapse::Thin() {
  // Keep the first and every second one after it: an even pace over the whole session.
  std::vector<Shot> kept;
  kept.reserve(Shots_.size() / 2 + 1);
  for (size_t i = 0; i < Shots_.size(); i += 2) kept.push_back(std::move(Shots_[i]));
  Shots_ = std::move(kept);
  // 48 shots become 24, and the spacing doubles to match the gaps that are left.
  Interval_ *= 2;
}

const TimeLapse::Shot* TimeLapse::ShotAt(float seconds) const {
  if (Shots_.empty() || LoopSeconds <= 0) return nullptr;
  float t = std::fmod(seconds, LoopSeconds);
  if (t < 0) t += LoopSeconds;
  // With 10 shots and a 5 second loop, 12 seconds wraps to 2 and gives 2 / 5 * 10 = shot 4. The
  // min guards against rounding that puts t at the very end of the loop.
  const size_t i = std::min(Shots_.size() - 1, static_cast<size_t>(t / LoopSeconds * static_cast<float>(Shots_.size())));
  return &Shots_[i];
}

std::string TimeLapse::SaveReplay(const std::string& folder, const std::string& name) {
  if (Shots_.empty()) {
    rw::Log::Warning("timelapse: nothing recorded; no replay saved");
    return {};
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::path(folder) / name;
  fs::create_directories(dir, ec);
  if (ec) {
    rw::Log::Error("timelapse: cannot make '{}': {}", dir.string(), ec.message());
    return {};
  }
  // A failed write ends the save, and frames already written stay in the folder.
  for (size_t i = 0; i < Shots_.size(); ++i) {
    const rw::Texture& t = *Shots_[i].Picture;
    rw::FrameImage image;
    image.Width = t.Width();
    image.Height = t.Height();
    image.Rgb.resize(static_cast<size_t>(t.Width()) * t.Height() * 3);
    const int bpp = t.BytesPerPixel();
    // Copies the first three bytes of each pixel and steps by the texture's own pixel size, so an
    // alpha byte is dropped.
    for (size_t p = 0; p < static_cast<size_t>(t.Width()) * t.Height(); ++p)
      for (int c = 0; c < 3; ++c) image.Rgb[p * 3 + c] = t.Pixels()[p * bpp + c];
    char file[32];
    std::snprintf(file, sizeof file, "frame_%03zu.png", i);
    if (!rw::Renderer::WritePng(image, (dir / file).string())) {
      rw::Log::Error("timelapse: could not write '{}'", (dir / file).string());
      return {};
    }
  }
  rw::Log::Info("timelapse: {} frames saved in '{}'", Shots_.size(), dir.string());
  return dir.string();
}
