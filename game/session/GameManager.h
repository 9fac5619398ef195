#pragma once
// The session driver: one per cleaning scene. It creates the session's rug, lists the
// tools the player may use, creates the picked tool and binds its catalogue record,
// keeps the required tool kinds still missing, runs the two progress bars and decides
// whether the player may end the session. The end itself (score, rewards, picture) is
// the end sequence's; which layers a tool may clean is the rug profile's.
//
// Also holds the instruction mode, a guided step-through that uses only its own fields.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "game/player/TType.h"
#include "game/player/ToolClen.h"

namespace rw {
class Image;
class Text;
class PaintDecal;
}  // namespace rw
class ATool;

class GameManager : public rw::Component {
  RW_COMPONENT(GameManager)

  inline static rw::Handle<GameManager> instance;

  // Instruction mode.
  rw::Handle<rw::SceneObject> StartButton;
  rw::Handle<rw::SceneObject> RestartButton;
  rw::Handle<rw::Text> Intruction;
  rw::Handle<rw::SceneObject> CompleteButton;
  rw::Handle<rw::SceneObject> PaintableFloor;
  rw::Handle<rw::SceneObject> Rug;
  std::vector<rw::Handle<rw::SceneObject>> Dirt;
  rw::Handle<rw::SceneObject> ToolsPanel;
  std::vector<rw::Handle<rw::SceneObject>> ToolsList;
  int32_t ToolIndex = 0;
  int32_t DirtIndex = 0;

  // Foam blobs whose colliders come back when a brush is put away.
  std::vector<rw::Handle<rw::SceneObject>> FoamParticles;
  std::vector<rw::LayerMask> DirtLayer;
  std::vector<rw::Handle<rw::PaintDecal>> ToolProperties;

  // Records of the player's catalogue (which outlives the session): a stock change made
  // through them is a change of the catalogue.
  std::vector<ToolClen*> AvailableTools;
  ToolClen* CurrentToolProperties = nullptr;
  rw::Handle<ATool> CurrentTool;
  rw::Handle<rw::SceneObject> ToolSpawnPos;
  int32_t LayersCleaning = 0;
  // The measured zones the current tool's coverage counts over.
  std::vector<rw::Handle<rw::SceneObject>> CarpetColliders;
  rw::Handle<rw::Image> fillImage2;
  rw::Handle<rw::Text> ProgressText;
  float maxValue = 0;
  float fillSpeed = 2;
  float targetFillAmount = 0;
  bool CheckToolAmount = false;
  // The tools on the wall of the tool-selection view.
  std::vector<rw::Handle<rw::SceneObject>> AllWallTools;
  int32_t TotalHintsUsed = 0;
  std::vector<TType> CarpetToolsRequirement;
  rw::Handle<rw::Image> fillImage;
  rw::Handle<rw::Text> CarpetCleantext;
  float smoothSpeed = 2;
  int32_t totalRequiredTools = 0;
  float targetFill = 0;
  int32_t TutorialHalfs = 0;
  std::vector<int32_t> HintsUsedNo;
  int32_t rewardMultiplyer = 1;
  int32_t EndWarning = 0;
  int32_t ExpGained = 0;
  std::string CoinsSprite;  // template name of the flying coin

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void SetAvailableTools();
  void SetAllWallTools();
  void SpawnThisTool(int32_t ToolID);
  void spawn(int i);
  void ToolShift();
  void UpdateFillAmount();
  void EndButton();
  void EndGameFunc();
  bool WasTargetToolUsedCorrectly() const;
  void TutorialEndButton();
  // The end panel's two buttons, also pressed by the gameplay tutorial; the end of the
  // session (game/session/end/SessionEnd) does the work.
  void RewardVideo();
  void EndGame();
  rw::Routine WaitNPerform(float time, std::function<void()> task);
  void TurnOnCollider();
  void StartGame();
  void Complete();

  // Removes the first occurrence of `kind` from the required list, if there is one.
  void StrikeRequired(TType kind);

  static bool IsSqueegee(TType k) { return k == TType::Wiper || k == TType::PlasticSqueegy || k == TType::MetalSqueegee; }
  static bool IsScent(TType k) { return k == TType::Deodorant || k == TType::VictoryMusk; }
};
