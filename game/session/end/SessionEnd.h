#pragma once
// The end of a cleaning session, beside the session driver: the end camera, the score,
// coins and experience, the rug's saved results, the task counters, the soap used up,
// the before/after picture (EndPicture), the end panel's two buttons (coins plainly, or
// doubled for a rewarded video), the coin flight and the way back to "MainMenu".
//
// The session driver starts it through SessionSeams::EndGameSequence, which the cleaning
// scene's set-up points here. It runs once per session: a second request while it runs,
// or a second collect (the video's reward arriving after the collect button), is refused
// with a log line, so coins are never paid twice.
//
// Needs the player state, the session driver and the rug surface of the running session;
// the end panel (EndGamePanel) opens from its template when the end starts. The backend,
// the ad service and the music channel are reached through seams; the assistant directly.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class AudioSource;
class Button;
class Text;
}  // namespace rw
class EndPicture;

class SessionEnd : public rw::Component {
  RW_COMPONENT(SessionEnd)

  inline static rw::Handle<SessionEnd> instance;

  static constexpr int EndCoinsFlying = 50;
  static constexpr float CameraSettleSeconds = 1.5f;

  // The session screen's end-panel members, taken from the end panel when it opens.
  rw::Handle<rw::Text> marksObtained;
  rw::Handle<rw::Text> CoinsGained;  // the job's gain (without a VideoButton, its parent is the video button)
  rw::Handle<rw::Text> ExpGained;
  rw::Handle<rw::Text> TotalCoins;
  rw::Handle<rw::Text> Title;
  rw::Handle<rw::Text> VideoReward;
  rw::Handle<rw::Button> VideoButton;
  rw::Handle<rw::Button> CollectButton;
  rw::Handle<rw::SceneObject> MainCanvass;  // parent of the flying coins
  rw::Handle<rw::SceneObject> CoinsPos1, CoinsPos2;
  int32_t tempCOinsgained = 0;  // also written to the session screen's
  rw::Handle<rw::SceneObject> GameEndCamera;
  rw::Handle<rw::SceneObject> CarpetCleaningCamera;
  rw::Handle<EndPicture> Picture;
  // Set-up sound: the coins' jingle when they are collected (the end music is the music
  // channel's track 2).
  rw::Handle<rw::AudioSource> CoinSound;

  // What the end computed, for the dump and the tests.
  bool Started = false;
  bool Collected = false;
  bool VideoRequested = false;
  float ClampedScore = 0;  // CalculateScore's result
  float FinalScore = 0;    // after the hint deduction
  int32_t Marks = 0;       // shown score
  int32_t Experience = 0;

  void Awake() override;
  // Opens the end panel hidden, so the session screen knows it from the first frame.
  void Start() override;
  void OnDestroy() override;
  void RemapReferences(const rw::CloneMap& map) override;

  // Starts EndGameSequence unless it has started already.
  void BeginEnd();
  // Opens the end panel (hidden) and takes its parts; shares them with the session screen.
  // False, with a log line, when the panel cannot open: the results are still written.
  bool OpenPanel();
  rw::Routine EndGameSequence();
  // The results of steps 4 to 14, without the camera and the picture (also for tests).
  void ApplyResults();
  int32_t GainedAfterCleaning(float clampedScore);
  void UseUpTools();
  // The session screen's RemainingHints (3 without a screen): the deduction is 3 minus it.
  static int32_t RemainingHints();

  // The end panel's buttons.
  void RewardVideo();
  void EndGame();
  rw::Routine CollectCoinsGameEnd(int32_t a);
  rw::Button* RewardButton() const;
  // The panel's title for a shown score out of 10: only a clean rug is called cleaned.
  static const char* TitleFor(int32_t marks);
};
