#pragma once
// The city's screen: coins, gems, name, level and experience bar; the house information
// panel (the rug's story and the "Let's go" button) shown one camera blend after a house is
// selected; next and previous among the houses with a waiting job; back to the overview;
// back to the shop (the coin total goes to the backend first); the settings panel. When
// the screen starts, the next session is a city job, and during the tutorial the city
// tutorial opens (its panels decide what the player presses).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace rw {
class CameraRig;
class Slider;
class Text;
}  // namespace rw
class CityHouseInstance;
class TutorialHouseInstance;

class CitySceneCanvasManager : public rw::Component {
  RW_COMPONENT(CitySceneCanvasManager)

  inline static rw::Handle<CitySceneCanvasManager> Instance;

  rw::Handle<rw::SceneObject> MainCam;
  rw::Handle<rw::CameraRig> MainCamera;
  rw::Handle<rw::Text> Coins, Jems;
  rw::Handle<rw::SceneObject> InfoPanel;
  rw::Handle<rw::Text> CarpetDescrition;
  rw::Handle<rw::SceneObject> LetsGoButton;
  bool Inspecting = false;
  std::vector<rw::Handle<CityHouseInstance>> AllHouses;
  std::vector<rw::Handle<CityHouseInstance>> housesToClean;
  rw::Handle<CityHouseInstance> SelectedHouse;
  rw::Handle<rw::Text> PlayerCurrentLevel, PlayerExpRequired, Playername;
  rw::Handle<rw::Slider> Playerlevelbar;
  rw::Handle<TutorialHouseInstance> TutorialHouse;
  // The camera position and mark of the house being looked at (a city house or the
  // tutorial's), which back undoes.
  rw::Handle<rw::SceneObject> TempCam, TempExclaimationMark;
  // The buttons that step and go back (shown while a house is looked at), the way out and
  // the map's hint (shown over the map); the tutorial keeps them all hidden.
  rw::Handle<rw::SceneObject> HouseNavigation, LeaveButtons, MapHint;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void SetPlayerLevelInfo(rw::Text* PlayerCurrentLevel, rw::Text* PlayerExpRequired, rw::Slider* ExpBar);
  void ExpBarSet(rw::Slider* ExpBar);
  void NextOrPrevHouseButtons(int32_t a);
  rw::Routine NextOrPrevHouse(int32_t a);
  void BackToMainCam();
  void GoMainMenu();
  void SettingPanelFunc();
  void GoGameplay();
  void LetsGoButtonFunc();
  void LetsGoTutorialButton();

  // The camera rig's default blend time: how long a camera move takes.
  float BlendTime() const;
  // The information panel and its button, with this story.
  void ShowInfo(const std::string& story);

 private:
  void Show(const rw::Handle<rw::SceneObject>& o, bool on);
};
